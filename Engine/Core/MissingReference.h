#pragma once
#include <stdexcept>
#include <string>

namespace Engine {

// Thrown when a Ref that reads as none (never set, or its target destroyed) is used.
class MissingReference : public std::logic_error {
public:
    explicit MissingReference(const std::string& what) : std::logic_error(what) {}
};

}  // namespace Engine
