/*
 * Checks a list that may be changed while it is being walked, including by nested walks. Removals
 * hold at once for walks in progress, while additions wait for the next walk by default. Under the
 * AfterCursor policy, insertions at or after the current place join the same walk. Removed entries
 * are cleared out once no walk is in progress, so most tests walk once with changes and then again
 * without any, to see the list that remains.
 */
#include "Engine/Core/WalkedList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Visits = std::vector<std::string>;
using List = Engine::WalkedList<std::string>;
using CursorList = Engine::WalkedList<std::string, Engine::WalkAdditions::AfterCursor>;

// Walks the list once, calling `during` after recording each visited entry; a nested walk records its
// visits in brackets.
template <class L>
Visits WalkOnce(L& list, const std::function<void(L&, const std::string&, Visits&)>& during) {
    Visits visits;
    list.Walk([&](const std::string& entry) {
        visits.push_back(entry);
        // An empty function gives a plain walk, which is how the second walks read the final
        // contents.
        if (during)
            during(list, entry, visits);
    });
    return visits;
}

template <class L>
void Fill(L& list) {
    for (const char* name : {"a", "b", "c"})
        list.Add(name);
}

// One scripted change and the entries expected from the walk that makes it and from the plain walk
// after it.
template <class L>
struct Case {
    const char* name;
    std::function<void(L&, const std::string&, Visits&)> during;
    Visits firstWalk;
    Visits secondWalk;
};

}  // namespace

TEST(WalkedList, ChangesDuringAWalkTakeEffectAtTheirDefinedPoint) {
    const Case<List> cases[] = {
        {"a later entry removed is not visited",
         [](List& l, const std::string& e, Visits&) {
             if (e == "a")
                 l.Remove("c");
         },
         {"a", "b"},
         {"a", "b"}},
        {"an entry removing itself is not visited again",
         [](List& l, const std::string& e, Visits&) {
             if (e == "b")
                 l.Remove("b");
         },
         {"a", "b", "c"},
         {"a", "c"}},
        {"an addition is visited from the next walk",
         [](List& l, const std::string& e, Visits&) {
             if (e == "a")
                 l.Add("d");
         },
         {"a", "b", "c"},
         {"a", "b", "c", "d"}},
        {"an entry removed and added again moves to the end",
         [](List& l, const std::string& e, Visits&) {
             if (e == "a") {
                 // The old place is given up and the new one counts as an addition, so this walk
                 // misses the entry altogether.
                 l.Remove("b");
                 l.Add("b");
             }
         },
         {"a", "c"},
         {"a", "c", "b"}},
        {"an earlier entry removed is kept out",
         [](List& l, const std::string& e, Visits&) {
             if (e == "c")
                 l.Remove("a");
         },
         {"a", "b", "c"},
         {"b", "c"}},
        {"a nested walk sees the same entries and its removals hold for the outer walk",
         [](List& l, const std::string& e, Visits& outer) {
             if (e != "a")
                 return;
             // The inner walk starts from the beginning whatever the outer one has reached. It
             // removes "c" at "b", so neither walk gets to it.
             l.Walk([&](const std::string& inner) {
                 outer.push_back("[" + inner + "]");
                 if (inner == "b")
                     l.Remove("c");
             });
         },
         {"a", "[a]", "[b]", "b"},
         {"a", "b"}},
        {"clearing during a walk ends it",
         [](List& l, const std::string&, Visits&) { l.Clear(); },
         {"a"},
         {}},
    };
    for (const Case<List>& c : cases) {
        SCOPED_TRACE(c.name);
        List list;
        Fill(list);
        EXPECT_EQ(WalkOnce<List>(list, c.during), c.firstWalk);
        // Slots include places whose entries were removed; equal counts mean none are left over.
        EXPECT_EQ(list.SlotCount(), list.Count()) << "compacted when the walk ended";
        EXPECT_EQ(WalkOnce<List>(list, nullptr), c.secondWalk);
    }
}

TEST(WalkedList, UnderTheCursorPolicyAnInsertionAtOrAfterTheCursorIsVisitedBySameWalk) {
    CursorList list;
    Fill(list);
    const Visits first = WalkOnce<CursorList>(list, [](CursorList& l, const std::string& e, Visits&) {
        if (e == "b") {
            l.Insert(0, "before");  // behind the cursor: next walk
            // The insertion above has already made the list longer, so the slot count is read
            // again here to reach the new end.
            l.Insert(l.SlotCount(), "after");
        }
    });
    EXPECT_EQ(first, (Visits{"a", "b", "c", "after"}));
    EXPECT_EQ(WalkOnce<CursorList>(list, nullptr), (Visits{"before", "a", "b", "c", "after"}));
}

// A cursor walk reads the list back only once it has grown; each case grows it a different way.
TEST(WalkedList, UnderTheCursorPolicyInsertionsTakeEffectAtTheirDefinedPointHoweverTheListGrows) {
    // Captures by value, since the returned function is stored in a case and runs after this call
    // has returned.
    const auto insertAt = [](std::size_t place, const char* entry) {
        return [=](CursorList& l, const std::string&, Visits&) { l.Insert(place, entry); };
    };
    // Limits the change to the visit of one entry; otherwise each visit would insert again.
    const auto when = [](const char* visited,
                         std::function<void(CursorList&, const std::string&, Visits&)> then) {
        return [=](CursorList& l, const std::string& e, Visits& v) {
            if (e == visited)
                then(l, e, v);
        };
    };
    const Case<CursorList> cases[] = {
        {"an insertion at the end during the last visit is visited by the same walk",
         when("c", insertAt(3, "d")),
         {"a", "b", "c", "d"},
         {"a", "b", "c", "d"}},
        {"an insertion at the cursor is visited by the same walk",
         when("a", insertAt(1, "x")),
         {"a", "x", "b", "c"},
         {"a", "x", "b", "c"}},
        {"insertions before the cursor that move the storage skip nothing and repeat nothing",
         when("b",
              [](CursorList& l, const std::string&, Visits&) {
                  // Each insertion at the front shifts the entry being visited, so the cursor has
                  // to move on twice for "c" to come next. The later insertion ends up first: z,
                  // y, a, b, c.
                  l.Insert(0, "y");
                  l.Insert(0, "z");
              }),
         {"a", "b", "c"},
         {"z", "y", "a", "b", "c"}},
        {"an entry inserted by an entry inserted in the same walk is visited too",
         [](CursorList& l, const std::string& e, Visits&) {
             if (e == "c")
                 l.Insert(l.SlotCount(), "d");
             // The end of the walk cannot be fixed at its start: "d" exists only since the visit
             // of "c", and its own visit adds "e".
             if (e == "d")
                 l.Insert(l.SlotCount(), "e");
         },
         {"a", "b", "c", "d", "e"},
         {"a", "b", "c", "d", "e"}},
        {"an insertion before the cursor once the list has grown moves the cursor on",
         [](CursorList& l, const std::string& e, Visits&) {
             if (e == "a")
                 l.Insert(l.SlotCount(), "d");
             // The list has already grown by "d" here, so the cursor must be adjusted in the
             // longer list too, or "c" would be visited twice.
             if (e == "c")
                 l.Insert(0, "z");
         },
         {"a", "b", "c", "d"},
         {"z", "a", "b", "c", "d"}},
        {"an entry removed before an insertion is not visited",
         when("a",
              [](CursorList& l, const std::string&, Visits&) {
                  // The removal must still hold after the insertion makes the list grow, or "b"
                  // would come back into the walk.
                  l.Remove("b");
                  l.Insert(l.SlotCount(), "d");
              }),
         {"a", "c", "d"},
         {"a", "c", "d"}},
    };
    for (const Case<CursorList>& c : cases) {
        SCOPED_TRACE(c.name);
        CursorList list;
        Fill(list);
        EXPECT_EQ(WalkOnce<CursorList>(list, c.during), c.firstWalk);
        EXPECT_EQ(WalkOnce<CursorList>(list, nullptr), c.secondWalk);
    }
}

TEST(WalkedList, AnInsertionBehindNestedCursorWalksMovesEveryCursorPastIt) {
    CursorList list;
    Fill(list);
    Visits visits;
    // Lets only one nested walk run. If the outer cursor failed to move, "b" would be visited
    // again, and the flag keeps that from nesting and inserting once more.
    bool inserted = false;
    list.Walk([&](const std::string& outer) {
        visits.push_back(outer);
        if (outer != "b" || inserted)
            return;
        list.Walk([&](const std::string& inner) {
            visits.push_back("[" + inner + "]");
            if (inner == "b") {
                // Both walks stand on "b" at this moment. Its index goes from 1 to 2, so both
                // cursors need the shift to go on with "c".
                list.Insert(0, "first");  // behind both cursors
                inserted = true;
            }
        });
    });
    EXPECT_EQ(visits, (Visits{"a", "b", "[a]", "[b]", "[c]", "c"})) << "nothing visited twice or skipped";
    EXPECT_EQ(WalkOnce<CursorList>(list, nullptr), (Visits{"first", "a", "b", "c"}));
}

TEST(WalkedList, AWalkLongEnoughToFetchAheadKeepsTheSameRules) {
    // Sized once and not resized, because the list holds pointers into it.
    std::vector<int> counts(5000, 0);
    int added = 0;
    Engine::WalkedList<int*> list;
    for (int& count : counts)
        list.Add(&count);
    const auto walk = [&] {
        list.Walk([&](int* count) {
            ++*count;
            // The first entry makes both changes, at the start of the walk, when the last entry is
            // still far ahead. The Contains check keeps the second walk from repeating them.
            if (count == &counts.front() && !list.Contains(&added)) {
                list.Remove(&counts.back());
                list.Add(&added);
            }
        });
    };
    walk();
    walk();
    EXPECT_EQ(counts.front(), 2);
    EXPECT_EQ(counts[counts.size() - 2], 2);
    EXPECT_EQ(counts.back(), 0) << "a removed entry is never visited";
    EXPECT_EQ(added, 1) << "an addition is visited from the next walk";
    // One removed and one added leave the count at 5000.
    EXPECT_EQ(list.Count(), counts.size());
}

TEST(WalkedList, AVisitorReturningTrueStopsTheWalk) {
    List list;
    Fill(list);
    Visits visits;
    const bool stopped = list.Walk([&](const std::string& entry) {
        visits.push_back(entry);
        // Stops after the entry for which it returns true, so "b" is still recorded and "c" is not
        // reached. Walk hands the result back to its caller.
        return entry == "b";
    });
    EXPECT_TRUE(stopped);
    EXPECT_EQ(visits, (Visits{"a", "b"}));
}

TEST(WalkedList, TellsItsTrackerEveryEntrysIndexAsItIsPlacedMovedAndRemoved) {
    struct Item {
        // A value the tracker does not report in this test, which tells an item it was not told
        // about from a removed one, marked -1.
        int index = -2;
    };
    struct Tracker {
        void operator()(Item* item, std::int32_t index) const { item->index = index; }
    };
    Item items[4];
    Engine::WalkedList<Item*, Engine::WalkAdditions::NextWalk, Tracker> list;
    for (Item& item : items)
        list.Add(&item);
    list.Walk([&](Item* item) {
        // The tracked index is used to remove the next item without a search. Once the walk ends,
        // the two items behind it move down from 2 and 3 to 1 and 2, and the tracker is told of
        // that as well.
        if (item == &items[0])
            list.RemoveAt(static_cast<std::size_t>(items[1].index));
    });
    EXPECT_EQ(items[0].index, 0);
    EXPECT_EQ(items[1].index, -1);
    EXPECT_EQ(items[2].index, 1);
    EXPECT_EQ(items[3].index, 2);
}

TEST(WalkedList, ARemovedEntryKeepsItsValueUntilNoWalkIsInProgress) {
    Engine::WalkedList<std::shared_ptr<int>> list;
    // The list holds the only owning pointer, so the weak pointer below shows exactly when the
    // list lets go of the value.
    list.Add(std::make_shared<int>(1));
    std::weak_ptr<int> held;
    list.Walk([&](const std::shared_ptr<int>& entry) {
        held = entry;
        // Clears the list from within the visit of its own entry. The reference passed to the
        // visitor must stay valid until the walk is over.
        list.Clear();
        EXPECT_FALSE(held.expired()) << "an entry removing itself is not destroyed while it runs";
    });
    EXPECT_TRUE(held.expired());
}

TEST(WalkedList, ACursorWalkEndedByAnExceptionLeavesTheListAtRest) {
    CursorList list;
    Fill(list);
    EXPECT_THROW(list.Walk([&](const std::string& entry) {
        // Removed before the throw, so there is a slot to clear out while the exception leaves the
        // walk.
        list.Remove("b");
        if (entry == "a")
            throw std::runtime_error("visitor failed");
    }),
                 std::runtime_error);
    EXPECT_EQ(list.SlotCount(), 2u) << "the removal is compacted as the walk ends";
    // A cursor left behind by the failed walk would show here: the list must take the insertion
    // and walk as if that walk had ended normally.
    list.Insert(0, "x");
    EXPECT_EQ(WalkOnce<CursorList>(list, {}), (Visits{"x", "a", "c"}));
}
