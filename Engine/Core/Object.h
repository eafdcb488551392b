#pragma once
#include <cstddef>
#include <new>
#include <string>

#include "Engine/Core/ObjectMemory.h"
#include "Engine/Core/ObjectTable.h"

namespace Engine {

// Base of everything the engine can destroy: scene objects, components and data assets.
// Hold one through Ref<T>; a destroyed object reads as none there.
class Object {
public:
    explicit Object(std::string name = {});
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Objects come and go with every instantiated template: their memory is recycled per size.
    static void* operator new(std::size_t size) { return ObjectMemory::Allocate(size); }
    static void operator delete(void* memory, std::size_t size) noexcept {
        ObjectMemory::Release(memory, size);
    }
    // Over-aligned classes keep the heap's aligned blocks.
    static void* operator new(std::size_t size, std::align_val_t alignment) {
        return ::operator new(size, alignment);
    }
    static void operator delete(void* memory, std::size_t, std::align_val_t alignment) noexcept {
        ::operator delete(memory, alignment);
    }

    const std::string& Name() const { return name; }
    void SetName(std::string newName) { name = std::move(newName); }
    ObjectId Id() const { return id; }
    // False once the object has been destroyed (its memory may live until the end of the frame).
    bool IsAlive() const { return ObjectTable::Resolve(id) == this; }

private:
    friend class Runtime;
    // Called when the object is destroyed: from here on every Ref to it reads as none.
    void Unregister();

    std::string name;
    ObjectId id;
};

}  // namespace Engine
