#pragma once
#include <compare>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace Velnor::Base {

// A text identifier typed by its owner T, so that identifiers of different kinds cannot be mixed up.
// Concrete identifiers derive from it (`class ItemId : public VelnorId<Item>`). Equality, ordering and
// hashing look at the text only: identifiers of two derived classes of one VelnorId<T> with the same
// text are equal. The text may be absent; a missing identifier is a null pointer.
template <class T>
class VelnorId {
public:
    using OwnerType = T;

    const std::optional<std::string>& Id() const { return id; }

    // Texts compared character by character; two absent texts are equal.
    bool Equals(const VelnorId& other) const { return id == other.id; }
    // False when other is missing.
    bool Equals(const VelnorId* other) const { return other != nullptr && Equals(*other); }
    // Anything that is not a VelnorId<T>, a plain text included, is never equal.
    template <class U>
    bool Equals(const U&) const requires(!std::is_convertible_v<const U*, const VelnorId*> &&
                                         !std::is_convertible_v<U, const VelnorId*>) {
        return false;
    }

    // Equality of two possibly missing identifiers: a missing one equals only another missing one.
    static bool Equals(const VelnorId* left, const VelnorId* right) {
        return left == nullptr ? right == nullptr : left->Equals(right);
    }

    friend bool operator==(const VelnorId& left, const VelnorId& right) { return left.Equals(right); }

    // Ordinal order of the texts; an absent text orders before a present one.
    int CompareTo(const VelnorId& other) const {
        if (!id || !other.id)
            return static_cast<int>(id.has_value()) - static_cast<int>(other.id.has_value());
        const int order = id->compare(*other.id);
        return (order > 0) - (order < 0);
    }

    friend std::strong_ordering operator<=>(const VelnorId& left, const VelnorId& right) {
        return left.CompareTo(right) <=> 0;
    }

    // True when the text is absent or empty.
    bool IsEmpty() const { return !id || id->empty(); }
    static bool IsNullOrEmpty(const VelnorId* identifier) {
        return identifier == nullptr || identifier->IsEmpty();
    }
    static bool IsNullOrEmpty(const VelnorId& identifier) { return identifier.IsEmpty(); }

    // An absent text hashes to a fixed value, so that every identifier can be a key.
    std::size_t GetHashCode() const { return std::hash<std::optional<std::string>>{}(id); }

    // The text, or the empty text when it is absent.
    std::string ToString() const { return id.value_or(std::string{}); }

    operator const std::optional<std::string>&() const { return id; }

    // A new D made by Empty<D>(), then given the text.
    template <class D>
    static D Create(std::optional<std::string> text) {
        D made = Empty<D>();
        made.id = std::move(text);
        return made;
    }

    // A new D made with its constructor without arguments, so with the empty text.
    template <class D>
    static D Empty() {
        static_assert(std::is_base_of_v<VelnorId, D> && std::is_default_constructible_v<D>,
                      "D must derive from this VelnorId and have a constructor without arguments");
        return D();
    }

protected:
    VelnorId() : id(std::string{}) {}
    explicit VelnorId(std::optional<std::string> text) : id(std::move(text)) {}
    VelnorId(const VelnorId&) = default;
    VelnorId(VelnorId&&) noexcept = default;
    VelnorId& operator=(const VelnorId&) = default;
    VelnorId& operator=(VelnorId&&) noexcept = default;
    ~VelnorId() = default;

private:
    std::optional<std::string> id;  // stored
};

}  // namespace Velnor::Base

namespace std {

// Hashes VelnorId<T> and every class derived from it by the text.
template <class D>
requires is_base_of_v<Velnor::Base::VelnorId<typename D::OwnerType>, D>
struct hash<D> {
    size_t operator()(const D& identifier) const { return identifier.GetHashCode(); }
};

}  // namespace std
