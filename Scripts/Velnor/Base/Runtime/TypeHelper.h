#pragma once
#include <string>
#include <typeinfo>

namespace Velnor::Base {

// Readable class names from run-time type information, for names of created objects and log messages.
class TypeHelper {
public:
    // The namespace-qualified name as written in source, e.g. "Velnor::Base::Foo<int>".
    static std::string Demangle(const std::type_info& type);
    // The class name without namespaces, enclosing classes or template arguments, e.g. "Foo".
    static std::string SimpleName(const std::type_info& type);
};

}  // namespace Velnor::Base
