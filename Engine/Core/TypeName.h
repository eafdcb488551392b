#pragma once
#include <string>
#include <typeinfo>

namespace Engine {

// A type's name as written in C++ ("Engine::Ref<Engine::Transform>"), for messages; the compiler's own
// name when it cannot be read back.
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace Engine
