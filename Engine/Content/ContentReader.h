#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "Engine/Core/Delegate.h"

namespace Engine {

class ContentNode;
class ContentFile;
class DataAsset;
class Object;
struct TypeInfo;

// What field readers need from the file being read. While checking (Validating), nothing is built: reference
// readers only check that their target exists and has the right type.
class ContentReader {
public:
    virtual ~ContentReader() = default;

    virtual bool Validating() const = 0;
    // The object or component of this file with the id in `node` ({"ref": id}) that is a `type`; for an
    // object id and a component type, that object's first component of the type. nullptr while validating.
    virtual Object* ResolveReference(const ContentNode& node, const TypeInfo& type) = 0;
    // The shared data asset at the path in `node` (relative to Assets/), which must be a `type`.
    virtual DataAsset* LoadAsset(const ContentNode& node, const TypeInfo& type);
    // The parsed template at the path in `node`, whose single root must carry a `rootType`.
    virtual std::shared_ptr<const ContentFile> LoadTemplate(const ContentNode& node,
                                                            const TypeInfo& rootType);
    // An authored call ({"target": {"ref": id}, "method": name, "argument": value}) bound to its target;
    // an empty delegate while validating.
    virtual Delegate<void()> ReadCall(const ContentNode& node) = 0;
};

}  // namespace Engine
