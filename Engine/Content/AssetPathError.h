#pragma once
#include <stdexcept>
#include <string>

namespace Engine {

// A path to content that cannot be used: it would leave Assets/, or names no readable file.
class AssetPathError : public std::invalid_argument {
public:
    explicit AssetPathError(const std::string& what) : std::invalid_argument(what) {}
};

}  // namespace Engine
