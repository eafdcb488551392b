#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "Engine/Core/Random.h"
#include "Engine/Core/SeededRandom.h"

// Picking and shuffling shared by ListExtensions and ArrayExtensions, written once over any sequence with
// std::size and an indexer, and over either generator.
namespace Velnor::Base::Runtime::Extensions::Detail {

// The index draws take 32-bit bounds, so a longer sequence cannot be addressed by them.
inline std::int32_t Count(std::size_t size) {
    if (size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw std::length_error("Random selection needs a sequence of at most 2^31 - 1 elements, got " +
                                std::to_string(size));
    }
    return static_cast<std::int32_t>(size);
}

// An index in [min, max) from the global generator.
struct GlobalIndex {
    std::int32_t operator()(std::int32_t min, std::int32_t max) const {
        return Engine::Random::Range(min, max);
    }
};

// An index in [min, max) from a generator the caller supplies.
struct SuppliedIndex {
    Engine::SeededRandom& random;
    std::int32_t operator()(std::int32_t min, std::int32_t max) const { return random.Next(min, max); }
};

// Checked so that a generator drawing outside its range throws instead of reading past the end.
template <class Sequence>
decltype(auto) At(Sequence& sequence, std::int32_t index) {
    if (index < 0 || index >= Count(std::size(sequence))) {
        throw std::out_of_range("Random index " + std::to_string(index) + " is outside a sequence of " +
                                std::to_string(std::size(sequence)) + " elements");
    }
    return sequence[static_cast<std::size_t>(index)];
}

// One element at a drawn index; the default value and no draw when the sequence is empty.
template <class Value, class Sequence, class DrawIndex>
Value Pick(const Sequence& sequence, DrawIndex drawIndex) {
    const std::int32_t n = Count(std::size(sequence));
    if (n < 1)
        return Value{};
    return At(sequence, drawIndex(0, n));
}

// Forward Fisher-Yates: one draw in [i, n) for every i, the last one always drawing n - 1.
template <class Sequence, class DrawIndex>
void Shuffle(Sequence& sequence, DrawIndex drawIndex) {
    for (std::int32_t i = 0; i < Count(std::size(sequence)); ++i) {
        const std::int32_t j = drawIndex(i, Count(std::size(sequence)));
        // Swapping an element with itself is skipped: self-move of some types leaves them unspecified.
        if (j != i) {
            using std::swap;
            swap(At(sequence, i), At(sequence, j));
        }
    }
}

}  // namespace Velnor::Base::Runtime::Extensions::Detail
