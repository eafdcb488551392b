#include "Velnor/Base/TypeHelper.h"

#include "Engine/Core/TypeName.h"

namespace Velnor::Base {

std::string TypeHelper::Demangle(const std::type_info& type) {
    return Engine::TypeName(type);
}

std::string TypeHelper::SimpleName(const std::type_info& type) {
    const std::string full = Demangle(type);
    // Template arguments may hold "::" of their own, so drop them before looking for the last scope.
    std::string outer;
    int depth = 0;
    for (char c : full) {
        if (c == '<') {
            ++depth;
        } else if (c == '>') {
            --depth;
        } else if (depth == 0) {
            outer += c;
        }
    }
    const std::size_t scope = outer.rfind("::");
    return scope == std::string::npos ? outer : outer.substr(scope + 2);
}

}  // namespace Velnor::Base
