/*
 * Answers questions about a described class by walking from it through its chain of bases, nearest
 * first, so a derived class's field or method hides a base's of the same name.
 */
#include "Engine/Content/TypeInfo.h"

namespace Engine {

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* walk = this; walk; walk = walk->base) {
        // Comparing addresses is enough because the registry keeps one TypeInfo per class.
        if (walk == &other)
            return true;
    }
    return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName, const TypeInfo** owner) const {
    for (const TypeInfo* walk = this; walk; walk = walk->base) {
        for (const FieldInfo& field : walk->fields) {
            if (field.name == fieldName) {
                // The field's read function casts its instance pointer to the declaring class, so
                // the caller needs to know which class that is. On a miss, owner is left
                // untouched.
                if (owner)
                    *owner = walk;
                return &field;
            }
        }
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName, const TypeInfo** owner) const {
    for (const TypeInfo* walk = this; walk; walk = walk->base) {
        for (const MethodInfo& method : walk->methods) {
            if (method.name == methodName) {
                if (owner)
                    *owner = walk;
                return &method;
            }
        }
    }
    return nullptr;
}

}  // namespace Engine
