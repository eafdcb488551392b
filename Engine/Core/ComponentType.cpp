/*
 * Numbers classes through one process-wide map keyed by exact type.
 */
#include "Engine/Core/ComponentType.h"

#include <typeindex>
#include <unordered_map>

namespace Engine {

std::uint32_t ComponentType::Of(const std::type_info& exact) {
    static std::unordered_map<std::type_index, std::uint32_t> numbers;
    // The size is read before the insertion, so the first class gets 1, the next 2; a known class
    // keeps its number.
    const auto [entry, added] =
        numbers.try_emplace(std::type_index(exact), static_cast<std::uint32_t>(numbers.size() + 1));
    return entry->second;
}

}  // namespace Engine
