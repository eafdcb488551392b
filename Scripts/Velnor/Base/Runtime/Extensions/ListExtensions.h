#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "Engine/Core/Random.h"
#include "Engine/Core/SeededRandom.h"
#include "Velnor/Base/Extensions/RandomSequence.h"

namespace Velnor::Base::Runtime::Extensions {

// Random picks, random subsets and shuffles of a list (std::vector). Each operation exists for the global
// generator and for a generator the caller supplies, and makes exactly the draws its comment names.
class ListExtensions {
public:
    // A pointer, because here an absent list is an answer rather than an error.
    template <class T>
    static bool IsNullOrEmpty(const std::vector<T>* list) {
        return list == nullptr || list->empty();
    }
    template <class T>
    static bool IsNullOrEmpty(const std::vector<T>& list) {
        return list.empty();
    }

    // One draw of integer range(0, count) picks the element; an empty list gives T{} and draws nothing.
    template <class T>
    static T GetRandom(const std::vector<T>& list) {
        return Detail::Pick<T>(list, Detail::GlobalIndex{});
    }
    // As above with random.Next(0, count).
    template <class T>
    static T GetRandom(const std::vector<T>& list, Engine::SeededRandom& random) {
        return Detail::Pick<T>(list, Detail::SuppliedIndex{random});
    }

    // Whether the list held an element; result is the pick, or T{} for an empty list.
    template <class T>
    static bool TryGetRandom(const std::vector<T>& list, std::type_identity_t<T>& result) {
        const bool any = !list.empty();
        result = GetRandom(list);
        return any;
    }
    template <class T>
    static bool TryGetRandom(const std::vector<T>& list, Engine::SeededRandom& random,
                             std::type_identity_t<T>& result) {
        const bool any = !list.empty();
        result = GetRandom(list, random);
        return any;
    }

    // Up to count elements at distinct positions, in random order; the list is left as it is. Unless
    // count <= 0 (no draw), every element draws one key in list order (a global value), whatever count is,
    // and the elements are taken in ascending key order, ties in list order.
    template <class T>
    static std::vector<T> GetRandomItems(const std::vector<T>& list, std::int32_t count) {
        return TakeByKey(list, count, [] { return Engine::Random::Value(); });
    }
    // As above with random.Next() as the key.
    template <class T>
    static std::vector<T> GetRandomItems(const std::vector<T>& list, Engine::SeededRandom& random,
                                         std::int32_t count) {
        return TakeByKey(list, count, [&random] { return random.Next(); });
    }

    // Permutes in place with draws integer range(i, count) for i = 0 .. count - 1, in that order.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        Detail::Shuffle(list, Detail::GlobalIndex{});
    }
    // As above with random.Next(i, count).
    template <class T>
    static void Shuffle(std::vector<T>& list, Engine::SeededRandom& random) {
        Detail::Shuffle(list, Detail::SuppliedIndex{random});
    }

private:
    template <class T, class DrawKey>
    static std::vector<T> TakeByKey(const std::vector<T>& list, std::int32_t count, DrawKey drawKey) {
        if (count <= 0)
            return {};
        using Key = decltype(drawKey());
        std::vector<std::pair<Key, std::size_t>> keyed;
        keyed.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i)
            keyed.emplace_back(drawKey(), i);
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& left, const auto& right) { return left.first < right.first; });
        const std::size_t taken = std::min(static_cast<std::size_t>(count), keyed.size());
        std::vector<T> result;
        result.reserve(taken);
        for (std::size_t k = 0; k < taken; ++k)
            result.push_back(list[keyed[k].second]);
        return result;
    }
};

}  // namespace Velnor::Base::Runtime::Extensions
