#include "Scripts/Velnor/Base/Runtime/TypeHelper.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>

namespace Velnor::Base {

std::string TypeHelper::Demangle(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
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
