/*
 * Checks a text identifier through construction, equality, ordering, hashing and conversion to
 * text. The text is optional: equality and ordering keep an absent text apart from an empty one,
 * while IsNullOrEmpty and ToString treat the two alike. Classes derived from the same base are
 * compared by text, whatever their own type. Hashing has to follow the same rule, or equal
 * identifiers could be missed in a hash set.
 */
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>

#include <gtest/gtest.h>

#include "Velnor/Base/VelnorId.h"

using Velnor::Base::VelnorId;

namespace {

// An empty tag that is never constructed; it only serves as the template argument shared by both
// identifier classes below.
struct Item {};

class ItemId : public VelnorId<Item> {
public:
    ItemId() = default;
    // Being explicit, this constructor keeps a plain text from silently turning into an
    // identifier.
    explicit ItemId(std::optional<std::string> text) : VelnorId(std::move(text)) {}
};

// A second kind of item identifier: equal to an ItemId with the same text.
class LootId : public VelnorId<Item> {
public:
    LootId() = default;
    explicit LootId(std::optional<std::string> text) : VelnorId(std::move(text)) {}
};

using Id = VelnorId<Item>;

}  // namespace

TEST(VelnorId, ConstructorsSetTheText) {
    // A default identifier holds an empty text, not an absent one.
    EXPECT_EQ(ItemId().Id(), std::optional<std::string>(""));
    EXPECT_EQ(ItemId("sword").Id(), std::optional<std::string>("sword"));
    EXPECT_EQ(ItemId(std::nullopt).Id(), std::nullopt);
    const ItemId original("shield");
    const ItemId copy(original);
    EXPECT_EQ(copy.Id(), original.Id());
}

TEST(VelnorId, CreateFromTheSameTextIsEqual) {
    struct Case {
        std::optional<std::string> left;
        std::optional<std::string> right;
        bool equal;
    };
    // Letter case matters, two absent texts are equal, and an absent text differs from an empty
    // one.
    const Case cases[] = {
        {"sword", "sword", true}, {"sword", "shield", false},         {"sword", "Sword", false},
        {"", "", true},           {std::nullopt, std::nullopt, true}, {std::nullopt, "", false},
    };
    for (const Case& c : cases) {
        // The placeholder lets a failure message tell an absent text from an empty one.
        SCOPED_TRACE(c.left.value_or("<none>") + " vs " + c.right.value_or("<none>"));
        // Create is given the derived type, so the result is an ItemId and not the common base.
        const ItemId left = Id::Create<ItemId>(c.left);
        const ItemId right = Id::Create<ItemId>(c.right);
        // Both operators and the reference and pointer forms of Equals must agree on every pair.
        EXPECT_EQ(left == right, c.equal);
        EXPECT_EQ(left != right, !c.equal);
        EXPECT_EQ(left.Equals(right), c.equal);
        EXPECT_EQ(left.Equals(&right), c.equal);
    }
}

TEST(VelnorId, IdentifiersOfTwoDerivedClassesWithTheSameTextAreEqual) {
    const ItemId item("gem");
    const LootId loot("gem");
    EXPECT_TRUE(item == loot);
    EXPECT_TRUE(item.Equals(loot));
    EXPECT_TRUE(item.Equals(&loot));
}

TEST(VelnorId, IsNeverEqualToAPlainTextOrAMissingIdentifier) {
    const ItemId item("sword");
    // The same text as a string, a literal or an optional is still not an identifier, so none of
    // them match.
    EXPECT_FALSE(item.Equals(std::string("sword")));
    EXPECT_FALSE(item.Equals("sword"));
    EXPECT_FALSE(item.Equals(std::optional<std::string>("sword")));
    EXPECT_FALSE(item.Equals(nullptr));
    EXPECT_FALSE(item.Equals(static_cast<const ItemId*>(nullptr)));
}

TEST(VelnorId, EqualityOfPossiblyMissingIdentifiers) {
    const ItemId sword("sword");
    const ItemId otherSword("sword");
    const ItemId shield("shield");
    // The static form allows either side to be missing, which a member call cannot do for its left
    // side. Two missing identifiers are equal; one missing and one present are not.
    EXPECT_TRUE(Id::Equals(nullptr, nullptr));
    EXPECT_FALSE(Id::Equals(nullptr, &sword));
    EXPECT_FALSE(Id::Equals(&sword, nullptr));
    EXPECT_TRUE(Id::Equals(&sword, &otherSword));
    EXPECT_FALSE(Id::Equals(&sword, &shield));
}

TEST(VelnorId, EmptyAndIsNullOrEmpty) {
    EXPECT_TRUE(Id::Empty<ItemId>().IsEmpty());
    EXPECT_TRUE(Id::IsNullOrEmpty(nullptr));
    EXPECT_TRUE(Id::IsNullOrEmpty(static_cast<const ItemId*>(nullptr)));
    // A missing identifier, an absent text and an empty text all count as empty here.
    EXPECT_TRUE(Id::IsNullOrEmpty(ItemId(std::nullopt)));
    EXPECT_TRUE(Id::IsNullOrEmpty(ItemId("")));
    const ItemId sword("sword");
    EXPECT_FALSE(Id::IsNullOrEmpty(&sword));
    EXPECT_FALSE(sword.IsEmpty());
}

TEST(VelnorId, CompareToOrdersByTextWithAbsentFirst) {
    struct Case {
        std::optional<std::string> left;
        std::optional<std::string> right;
        int order;
    };
    // A prefix sorts before the longer text, as "a" before "ab", and an absent text sorts even
    // before an empty one.
    const Case cases[] = {
        {"a", "b", -1},
        {"b", "a", 1},
        {"a", "a", 0},
        {"a", "ab", -1},
        {std::nullopt, "", -1},
        {"", std::nullopt, 1},
        {std::nullopt, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left.value_or("<none>") + " vs " + c.right.value_or("<none>"));
        const ItemId left(c.left);
        const ItemId right(c.right);
        // The result is compared with exactly -1, 0 or 1, so the sign alone would not be enough.
        EXPECT_EQ(left.CompareTo(right), c.order);
        // For equal texts the order is 0 and this expects false, as sorted containers require of a
        // strict ordering.
        EXPECT_EQ(left < right, c.order < 0);
    }
}

TEST(VelnorId, HashesByTheText) {
    EXPECT_EQ(ItemId("sword").GetHashCode(), std::hash<std::string>{}("sword"));
    // An absent text has no prescribed hash value; it only has to be the same for two such
    // identifiers.
    EXPECT_EQ(ItemId(std::nullopt).GetHashCode(), ItemId(std::nullopt).GetHashCode());

    std::unordered_set<ItemId> ids{ItemId("sword"), ItemId("shield")};
    EXPECT_TRUE(ids.contains(ItemId("sword")));
    EXPECT_FALSE(ids.contains(ItemId("bow")));
    // An ItemId and a LootId with the same text are equal, so their hashes must match as well.
    EXPECT_EQ(std::hash<LootId>{}(LootId("sword")), std::hash<ItemId>{}(ItemId("sword")));
}

TEST(VelnorId, ConvertsToItsText) {
    const ItemId sword("sword");
    // The implicit conversion keeps the optional, whereas ToString has no absent state and returns
    // an empty string for it.
    const std::optional<std::string>& text = sword;
    EXPECT_EQ(text, std::optional<std::string>("sword"));
    EXPECT_EQ(sword.ToString(), "sword");
    EXPECT_EQ(ItemId(std::nullopt).ToString(), "");
}
