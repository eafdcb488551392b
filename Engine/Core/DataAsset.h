#pragma once
#include "Engine/Core/Object.h"
#include "Engine/Core/ObjectMemory.h"

namespace Engine {

// An object that lives outside any scene (value assets, settings). The Runtime's asset store owns the
// ones it creates and calls OnLoad once they are ready.
class DataAsset : public Object {
public:
    using Object::Object;

    // Called by content loading once the authored fields are read, before the asset is shared: throwing
    // (a std::exception naming the problem) reports the file as bad content and nothing is kept.
    virtual void Validate() {}
    // Called by the content check (`zandor --validate-content`) only: content the game loads but cannot
    // play with, such as an empty list it must pick from. Throws a std::exception naming the problem.
    virtual void CheckPlayable() const {}
    // Called for each reference to it in a template as the template loads, since each copy of the template
    // may make one holder of it: adds the object memory that a holder sizes by this asset (its bound lists)
    // to `counts`, which the template stocks.
    virtual void CountHolderMemory(ObjectMemory::BlockCounts& /*counts*/) const {}

protected:
    virtual void OnLoad() {}

private:
    friend class Runtime;
};

}  // namespace Engine
