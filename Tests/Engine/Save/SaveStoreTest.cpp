/*
 * Drives a save store through real files in a directory made fresh for each test. Values are saved
 * under string keys, held in memory, and reach the disk only on Write. Most tests then open a
 * second store under the same name, or parse the raw file, so that what they compare comes from
 * disk and not from the first store's memory. A log capture beside the store shows which outcomes
 * must be silent and which must leave exactly one entry. The directory has to be made before a
 * store, because it sets where a bare file name leads.
 */
#include "Engine/Save/SaveStore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "LevelRecord.h"
#include "SaveTestDirectory.h"
#include "Support/AllocationCounter.h"

using Testing::LevelRecord;

TEST(SaveStore, ValuesWrittenAreReadBackByTheNextStore) {
    Testing::SaveTestDirectory directory;
    Engine::Log::Capture log;
    {
        // The writing store is gone before the reading one is made, so the values checked below
        // can only have passed through the file.
        Engine::SaveStore store("savegame.json");
        store.Save("SaveData100", LevelRecord{5});
        store.Save("Coins", 120);
        store.Save("Name", std::string("Zandor"));
        store.Save("Unlocked", std::vector<bool>{true, false, true});
        store.Save("Best", std::map<std::string, double>{{"knife", 1.5}, {"rifle", 0.25}});
        EXPECT_TRUE(store.Write());
        EXPECT_EQ(store.Path(), directory.File("savegame.json"));
    }
    Engine::SaveStore store("savegame.json");
    EXPECT_EQ(store.Load("SaveData100", LevelRecord{}), LevelRecord{5});
    EXPECT_EQ(store.Load("Coins", 0), 120);
    EXPECT_EQ(store.Load("Name", std::string()), "Zandor");
    // The extra parentheses keep the commas inside the braces from being taken as separators
    // between macro arguments.
    EXPECT_EQ(store.Load("Unlocked", std::vector<bool>()), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(store.Load("Best", std::map<std::string, double>()),
              (std::map<std::string, double>{{"knife", 1.5}, {"rifle", 0.25}}));
    EXPECT_EQ(store.Load("Absent", 7), 7);
    EXPECT_TRUE(log.Entries().empty());

    const auto file = nlohmann::json::parse(directory.ReadText("savegame.json"));
    // A round trip would still pass if the record's layout changed on both sides. Parsing the file
    // pins the layout itself, an object with the member level, on which existing saves depend.
    EXPECT_EQ(file.at("SaveData100"), (nlohmann::json{{"level", 5}}));
}

TEST(SaveStore, AFirstStartHasNoFileAndGivesTheDefaultsSilently) {
    Testing::SaveTestDirectory directory;
    Engine::Log::Capture log;
    Engine::SaveStore store("savegame.json");
    // The expected 1 is the level of a default LevelRecord, so it comes from the argument and not
    // from a file.
    EXPECT_EQ(store.Load("SaveData100", LevelRecord{}).level, 1);
    EXPECT_FALSE(store.HasKey("SaveData100"));
    EXPECT_TRUE(directory.Names().empty());
    EXPECT_TRUE(log.Entries().empty());
}

TEST(SaveStore, HasKeyAndDeleteChangeOnlyTheOpenStoreUntilWritten) {
    Testing::SaveTestDirectory directory;
    Engine::SaveStore store("savegame.json");
    store.Save("Coins", 3);
    store.Save("SaveData100", LevelRecord{2});
    ASSERT_TRUE(store.Write());
    EXPECT_TRUE(store.HasKey("Coins"));
    EXPECT_TRUE(store.Delete("Coins"));
    // The second Delete finds nothing to remove and says so by returning false.
    EXPECT_FALSE(store.Delete("Coins"));
    EXPECT_FALSE(store.HasKey("Coins"));
    // This temporary store reads the file, which still holds Coins because the deletion above has
    // not been written yet.
    EXPECT_TRUE(Engine::SaveStore("savegame.json").HasKey("Coins"));
    ASSERT_TRUE(store.Write());
    Engine::SaveStore reopened("savegame.json");
    EXPECT_FALSE(reopened.HasKey("Coins"));
    EXPECT_TRUE(reopened.HasKey("SaveData100"));
}

TEST(SaveStore, EachWriteKeepsTheFileItReplacesAsBackup) {
    Testing::SaveTestDirectory directory;
    Engine::SaveStore store("savegame.json");
    for (int level = 1; level <= 3; ++level) {
        store.Save("SaveData100", LevelRecord{level});
        ASSERT_TRUE(store.Write());
    }
    // Reads the raw JSON of either file without a store. After three writes the main file holds 3
    // and the backup 2, while level 1 is gone because one backup is kept, not a chain.
    const auto level = [&](const char* name) {
        return nlohmann::json::parse(directory.ReadText(name)).at("SaveData100").at("level").get<int>();
    };
    EXPECT_EQ(level("savegame.json"), 3);
    EXPECT_EQ(level("savegame.json.bak"), 2);
    // The exact list also shows that no temporary file is left behind by a successful write.
    EXPECT_EQ(directory.Names(), (std::vector<std::string>{"savegame.json", "savegame.json.bak"}));
}

TEST(SaveStore, RefusesNamesThatAreNotPlainFileNames) {
    Testing::SaveTestDirectory directory;
    // Separators of both kinds are refused, and so are two dots in a row even inside a name, as in
    // save..json. The last entry gives its length, 4 + 1 + 4 = 9, because a string built from the
    // bare literal would end at the zero byte and become the acceptable name save.
    const std::string refused[] = {"",
                                   ".",
                                   "..",
                                   "../savegame.json",
                                   "saves/savegame.json",
                                   "/etc/passwd",
                                   "a\\b.json",
                                   "save..json",
                                   std::string("save\0game", 9)};
    for (const auto& name : refused) {
        SCOPED_TRACE(name);
        // The braces matter: with parentheses this statement would declare a new variable called
        // name instead of constructing a store from the string.
        EXPECT_THROW(Engine::SaveStore{name}, std::invalid_argument);
    }
    for (const std::string name : {"savegame.json", ".hidden", "coins"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Engine::SaveStore(name).Path(), directory.File(name));
    }
    // Neither the refused nor the accepted names have created anything, since constructing a store
    // does not write.
    EXPECT_TRUE(directory.Names().empty());
}

TEST(SaveStore, AValueOfTheWrongShapeGivesTheDefaultWithAWarning) {
    Testing::SaveTestDirectory directory;
    // Written by hand, since Save could not produce a mismatch such as lvl for level. Big is above
    // the largest 32-bit int, 2147483647, and Huge is above the largest float, about 3.4e38. Half
    // has a fraction that an int would lose, and Flag and Yes check that numbers and booleans do
    // not stand in for each other.
    directory.WriteText("savegame.json", R"({"SaveData100": "seven", "Renamed": {"lvl": 3}, "Half": 2.5,
        "Flag": 1, "Big": 10000000000, "Negative": -1, "Null": null, "Huge": 1e300, "Yes": true})");
    const std::string file = directory.File("savegame.json").string();
    Engine::Log::Capture log;
    Engine::SaveStore store("savegame.json");

    // Each load asks for a different type, so the call and its comparison are wrapped in a
    // function that only reports whether the default came back.
    struct Case {
        const char* key;
        std::function<bool()> givesDefault;
    };
    const Case cases[] = {
        {"SaveData100", [&] { return store.Load("SaveData100", LevelRecord{4}) == LevelRecord{4}; }},
        {"Renamed", [&] { return store.Load("Renamed", LevelRecord{4}) == LevelRecord{4}; }},
        {"Half", [&] { return store.Load("Half", 9) == 9; }},
        {"Flag", [&] { return store.Load("Flag", false) == false; }},
        {"Yes", [&] { return store.Load("Yes", 9) == 9; }},
        {"Big", [&] { return store.Load("Big", 9) == 9; }},
        {"Negative", [&] { return store.Load("Negative", 9u) == 9u; }},
        {"Null", [&] { return store.Load("Null", std::string("x")) == "x"; }},
        {"Huge", [&] { return store.Load("Huge", 1.0f) == 1.0f; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Cleared for each case so that the counts below belong to this one load.
        log.Clear();
        EXPECT_TRUE(c.givesDefault());
        ASSERT_EQ(log.Warnings().size(), 1u);
        // The key is looked for with its quotes, so a mention of a longer key containing it would
        // not pass.
        EXPECT_NE(log.Warnings()[0].find(std::string("key \"") + c.key + "\""), std::string::npos)
            << log.Warnings()[0];
        EXPECT_NE(log.Warnings()[0].find(file), std::string::npos) << log.Warnings()[0];
        EXPECT_EQ(log.Entries().size(), 1u);
    }

    // The same values load without a warning once the requested type can hold them, so the refused
    // loads above have neither changed nor dropped them.
    log.Clear();
    EXPECT_EQ(store.Load("Half", 0.0), 2.5);
    EXPECT_EQ(store.Load("Big", std::int64_t{0}), 10000000000);
    EXPECT_EQ(store.Load("Negative", 0), -1);
    EXPECT_EQ(store.Load("Huge", 0.0), 1e300);
    EXPECT_TRUE(store.Load("Yes", false));
    EXPECT_TRUE(log.Entries().empty());
}

TEST(SaveStore, SaveRefusesTextThatIsNotUtf8AndKeepsTheStoreWritable) {
    Testing::SaveTestDirectory directory;
    Engine::SaveStore store("savegame.json");
    store.Save("Name", std::string("before"));
    // The byte ff occurs nowhere in valid UTF-8, and c3 opens a two-byte sequence that is never
    // completed. Values and keys are both checked when saved, so bad text cannot surface later as
    // a failing Write.
    EXPECT_THROW(store.Save("Name", std::string("\xff\xfe")), std::invalid_argument);
    EXPECT_THROW(store.Save("\xc3", 1), std::invalid_argument);
    // The refused Save must leave the earlier value in place, not an empty or half-replaced entry.
    EXPECT_EQ(store.Load("Name", std::string()), "before");
    EXPECT_FALSE(store.HasKey("\xc3"));
    EXPECT_TRUE(store.Write());
}

namespace {

// One array inside another, depth levels in all.
nlohmann::json Nested(int depth) {
    // Starts with the innermost array and wraps it depth - 1 times, so 1 gives [] and 3 gives
    // [[[]]].
    nlohmann::json value = nlohmann::json::array();
    for (int level = 1; level < depth; ++level) {
        nlohmann::json outer = nlohmann::json::array();
        // Moving keeps each step cheap; a copy would duplicate the whole chain built so far, which
        // matters at a depth of 100000.
        outer.push_back(std::move(value));
        value = std::move(outer);
    }
    return value;
}

}  // namespace

TEST(SaveStore, SaveRefusesAValueNestedDeeperThanAFileMayBe) {
    Testing::SaveTestDirectory directory;
    Engine::SaveStore store("savegame.json");
    // The store's own object is the first level.
    const int deepest = Engine::SaveStore::MaxDepth - 1;
    // The first depth is one level past the limit and pins the boundary. The second is far beyond
    // it and must be refused in the same orderly way.
    for (const int depth : {deepest + 1, 100000}) {
        SCOPED_TRACE(depth);
        EXPECT_THROW(store.Save("Deep", Nested(depth)), std::invalid_argument);
        EXPECT_FALSE(store.HasKey("Deep"));
    }
    // Exactly at the limit: MaxDepth - 1 arrays inside the store's object make MaxDepth levels,
    // which must survive both writing and reading.
    store.Save("Deep", Nested(deepest));
    ASSERT_TRUE(store.Write());
    Engine::Log::Capture log;
    EXPECT_EQ(Engine::SaveStore("savegame.json").Load("Deep", nlohmann::json()), Nested(deepest));
    EXPECT_TRUE(log.Entries().empty());
}

TEST(SaveStore, AStoreTooLargeToBeReadBackIsNotWritten) {
    Testing::SaveTestDirectory directory;
    Engine::SaveStore store("savegame.json");
    store.Save("SaveData100", LevelRecord{2});
    ASSERT_TRUE(store.Write());
    const std::string before = directory.ReadText("savegame.json");
    // The letters alone use up the whole limit, so the quotes, the key and the other record are
    // certain to push the file over it. Save accepts the value; the size is judged in Write.
    store.Save("Filler", std::string(Engine::SaveStore::MaxFileBytes, 'a'));
    Engine::Log::Capture log;
    EXPECT_FALSE(store.Write());
    EXPECT_EQ(directory.ReadText("savegame.json"), before);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("more than the"), std::string::npos) << log.Errors()[0];
    // A refused write leaves the store usable, and taking out the large value is enough to make
    // the next one succeed.
    store.Delete("Filler");
    EXPECT_TRUE(store.Write());
}

TEST(SaveStore, WhateverHoldsTheTemporaryNameIsReplacedNeverWrittenThrough) {
    // Each plant puts something under the temporary name before the store gets to use it; outside
    // is the file that a link would lead to.
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path& outside, const std::filesystem::path& temporary)>
            plant;
    };
    const Case cases[] = {
        {"a symbolic link",
         [](const auto& outside, const auto& temporary) {
             std::filesystem::create_symlink(outside, temporary);
         }},
        {"a hard link", [](const auto& outside,
                           const auto& temporary) { std::filesystem::create_hard_link(outside, temporary); }},
        {"a FIFO",
         [](const auto&, const auto& temporary) { ASSERT_EQ(::mkfifo(temporary.c_str(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Testing::SaveTestDirectory directory;
        directory.WriteText("outside", "kept");
        // The store builds its new file under this name. Opening a planted link for writing would
        // overwrite outside, and opening a FIFO for writing could block until a reader came.
        c.plant(directory.File("outside"), directory.File("savegame.json.tmp"));
        Engine::SaveStore store("savegame.json");
        store.Save("SaveData100", LevelRecord{6});
        ASSERT_TRUE(store.Write());

        EXPECT_EQ(directory.ReadText("outside"), "kept");
        // symlink_status does not follow links, so a link renamed into place would show up as a
        // link here and not as the file it points to.
        EXPECT_TRUE(std::filesystem::is_regular_file(
            std::filesystem::symlink_status(directory.File("savegame.json"))));
        // A count of 2 would mean that the save still shares its data with outside.
        EXPECT_EQ(std::filesystem::hard_link_count(directory.File("savegame.json")), 1u);
        EXPECT_EQ(Engine::SaveStore("savegame.json").Load("SaveData100", LevelRecord{}).level, 6);
        // There is no backup because no save existed before this write.
        EXPECT_EQ(directory.Names(), (std::vector<std::string>{"outside", "savegame.json"}));
    }
}

// Coins and flags are saved as the game plays: a number or a flag under a key the store holds or was made
// room for goes into what is there, and what the file gets is as if the room had never been made.
TEST(SaveStore, SavingANumberUnderAKnownOrReservedKeyAllocatesNothing) {
    Testing::SaveTestDirectory directory;
    Engine::SaveStore store("savegame.json");
    store.Save("Coins", 3);
    store.Reserve("TapsTaught");
    // Reserving a key that already has a value must leave the value alone, as the 3 in the file
    // below confirms.
    store.Reserve("Coins");
    // A reserved key does not count as held: HasKey denies it, Load returns the default it is
    // given, and Write leaves it out.
    EXPECT_FALSE(store.HasKey("TapsTaught"));
    EXPECT_TRUE(store.Load("TapsTaught", true));
    ASSERT_TRUE(store.Write());
    EXPECT_EQ(nlohmann::json::parse(directory.ReadText("savegame.json")), (nlohmann::json{{"Coins", 3}}));
    {
        // The scope keeps the counter to the three saves, as the loads, writes and parsing around
        // them may allocate.
        const Testing::AllocationCounter counter;
        store.Save("Coins", 120);
        store.Save("TapsTaught", true);
        // Coins turns from an integer into a fraction here, so a change of number type must also
        // reuse the existing entry.
        store.Save("Coins", 2.5);
        EXPECT_EQ(counter.Count(), 0u);
    }
    EXPECT_TRUE(store.Load("TapsTaught", false));
    ASSERT_TRUE(store.Write());
    EXPECT_EQ(nlohmann::json::parse(directory.ReadText("savegame.json")),
              (nlohmann::json{{"Coins", 2.5}, {"TapsTaught", true}}));
    EXPECT_THROW(store.Reserve("\xc3"), std::invalid_argument);
}
