#pragma once
#include <array>
#include <cstddef>
#include <iterator>
#include <span>
#include <type_traits>
#include <utility>

#include "Engine/Core/SeededRandom.h"
#include "Velnor/Base/Extensions/RandomSequence.h"

namespace Velnor::Base::Runtime::Extensions {

namespace Detail {

template <class A>
struct IsFixedArray : std::is_bounded_array<A> {};
template <class T, std::size_t N>
struct IsFixedArray<std::array<T, N>> : std::true_type {};
template <class T, std::size_t Extent>
struct IsFixedArray<std::span<T, Extent>> : std::true_type {};

// std::array, C arrays and spans (a span over a vector's storage is an array view). A std::vector itself
// is a list and belongs to ListExtensions, so that no call on one can mean either.
template <class A>
concept FixedArray = IsFixedArray<std::remove_cvref_t<A>>::value;

template <class A>
using ArrayElement = std::remove_cvref_t<decltype(*std::data(std::declval<A&>()))>;

}  // namespace Detail

// Random picks and shuffles of a fixed-length array. Each operation exists for the global generator and
// for a generator the caller supplies, and makes the same draws as its ListExtensions namesake.
class ArrayExtensions {
public:
    // One draw of integer range(0, length) picks the element; an empty array gives T{} and draws nothing.
    template <Detail::FixedArray A>
    static Detail::ArrayElement<A> GetRandom(A&& array) {
        return Detail::Pick<Detail::ArrayElement<A>>(array, Detail::GlobalIndex{});
    }
    // As above with random.Next(0, length).
    template <Detail::FixedArray A>
    static Detail::ArrayElement<A> GetRandom(A&& array, Engine::SeededRandom& random) {
        return Detail::Pick<Detail::ArrayElement<A>>(array, Detail::SuppliedIndex{random});
    }

    // Whether the array has elements; result is the pick, or T{} for an empty array.
    template <Detail::FixedArray A>
    static bool TryGetRandom(A&& array, Detail::ArrayElement<A>& result) {
        result = GetRandom(array);
        return std::size(array) != 0;
    }
    template <Detail::FixedArray A>
    static bool TryGetRandom(A&& array, Engine::SeededRandom& random, Detail::ArrayElement<A>& result) {
        result = GetRandom(array, random);
        return std::size(array) != 0;
    }

    // Permutes in place with draws integer range(i, length) for i = 0 .. length - 1, in that order.
    template <Detail::FixedArray A>
    static void Shuffle(A&& list) {
        Detail::Shuffle(list, Detail::GlobalIndex{});
    }
    // As above with random.Next(i, length).
    template <Detail::FixedArray A>
    static void Shuffle(A&& list, Engine::SeededRandom& random) {
        Detail::Shuffle(list, Detail::SuppliedIndex{random});
    }
};

}  // namespace Velnor::Base::Runtime::Extensions
