// The examples of Docs/SaveStore.md: a key-value store bound to one file.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Save/SaveStore.h"
#include "ScratchFolder.h"

namespace {

// A scratch folder, the save directory while it exists.
class ScratchSaves : public Guide::ScratchFolder {
public:
    ScratchSaves() { Engine::SaveStore::SetDirectory(Path()); }
    ~ScratchSaves() { Engine::SaveStore::SetDirectory({}); }
};

}  // namespace

TEST(GuideSaveStore, ValuesLiveInMemoryUntilWriteAndComeBackWhenTheFileIsOpenedAgain) {
    ScratchSaves saves;
    // [save-write]
    {
        Engine::SaveStore store("scores.json");    // opens (or starts) the file in the save directory
        EXPECT_EQ(store.Load("HighScore", 0), 0);  // absent: the default
        store.Save("HighScore", 120);
        store.Save("Name", std::string("Ada"));
        EXPECT_TRUE(store.Write());  // atomic: the old file is kept as scores.json.bak
    }
    Engine::SaveStore again("scores.json");
    EXPECT_EQ(again.Load("HighScore", 0), 120);
    EXPECT_EQ(again.Load<std::string>("Name", ""), "Ada");
    // [save-write]
}

TEST(GuideSaveStore, AValueOfAnotherShapeGivesTheDefault) {
    ScratchSaves saves;
    // [save-shape]
    Engine::SaveStore store("scores.json");
    store.Save("HighScore", std::string("lots"));
    EXPECT_EQ(store.Load("HighScore", 7), 7);  // with a warning naming the key and the file
    EXPECT_TRUE(store.Delete("HighScore"));
    EXPECT_FALSE(store.HasKey("HighScore"));
    // [save-shape]
}
