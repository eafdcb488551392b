/*
 * Keeps a table slot for an object's lifetime; a second Unregister finds a stale id and does
 * nothing.
 */
#include "Engine/Core/Object.h"

namespace Engine {

Object::Object(std::string objectName) : name(std::move(objectName)), id(ObjectTable::Register(this)) {}
Object::~Object() {
    ObjectTable::Unregister(id);
}
void Object::Unregister() {
    ObjectTable::Unregister(id);
}

}  // namespace Engine
