/*
 * Writes small content files into the fixture's temporary folder, runs ContentValidator::CheckAll
 * over it and compares the lines it returns, where an empty list means no problems. CheckAll takes
 * no argument: it works on the root that Engine::Assets holds, which the last test changes and
 * puts back. Most comparisons take the whole list, so a line too many, missing or out of order
 * fails. The chain tests look at depth and at the amount of work instead.
 */
#include "Engine/Content/ContentValidator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ContentFixture.h"
#include "Engine/Content/Assets.h"
#include "Support/AllocationCounter.h"

using Testing::ContentTest;

namespace {

namespace fs = std::filesystem;

using Lines = std::vector<std::string>;

using ContentValidatorTest = ContentTest;

}  // namespace

TEST_F(ContentValidatorTest, GoodContentOfEveryKindHasNoProblems) {
    // The schema named here is not written to the folder, and that must not count as a problem.
    // The three files also refer to each other: the template uses this asset and the scene spawns
    // the template.
    Write("values/Shared.asset.json",
          R"({"$schema": "../schema/asset.schema.json", "type": "Testing::Counter", "value": 9})");
    // The component's own id is 2, so the call on onOpen targets the very Crate that holds it,
    // with an argument that fits Add's integer.
    Write("templates/Crate.template.json", R"({"objects": [{"id": 1, "name": "Crate", "components": [
        {"id": 2, "type": "Testing::Crate", "count": 2, "counter": "values/Shared.asset.json",
         "onOpen": [{"target": {"ref": 2}, "method": "Add", "argument": 1}]}]}]})");
    // Both forms of a rotation appear, three Euler angles and four plain numbers, and the marker
    // refers to an object where other fields refer to a component or a file.
    Write("scenes/Main.scene.json", R"({"$schema": "../schema/content.schema.json", "objects": [
        {"id": 1, "name": "Root", "layer": 3, "position": [0, 1, 0], "rotation": {"euler": [0, 90, 0]}},
        {"name": "Child", "parent": {"ref": 1}, "active": false, "rotation": [0, 0, 0, 1], "scale": [2, 2, 2],
         "components": [{"type": "Testing::Crate", "enabled": false, "spawn": "templates/Crate.template.json",
                         "marker": {"ref": 1}}]}]})");
    // This text is not JSON, so reading it would add a line. Its name lacks the .scene, .template
    // or .asset part that the content files here carry.
    Write("notes/readme.json", "not content, not read");

    EXPECT_EQ(Engine::ContentValidator::CheckAll(), Lines{});
}

TEST_F(ContentValidatorTest, ReportsEveryProblemAsPathPointerAndProblemInPathOrder) {
    // The files are written in another order than the expected lines, values first, so the order
    // of the result cannot come from the order of writing.
    Write("values/Shared.asset.json", R"({"type": "Testing::Counter", "value": "nine"})");
    Write("values/Untyped.asset.json", R"({"value": 3})");
    // Many members are wrong here, but just the one for "extra" is expected.
    Write("scenes/Schema.scene.json", R"({"objects": [
        {"id": 1.5, "colour": 1, "layer": 32, "rotation": {"euler": [1, 2]},
         "components": [{"count": 2}, {"type": 7}]},
        {"rotation": "sideways", "parent": {"ref": "one"}}], "extra": true})");
    Write(
        "scenes/UsesShared.scene.json",
        R"({"objects": [{"components": [{"type": "Testing::Crate", "counter": "values/Shared.asset.json"}]}]})");
    Write("scenes/Syntax.scene.json", "{\"objects\": [\n  {\"name\": }\n]}");
    // The string "1e999" comes first on the line, at column 12, and the number at column 37. The
    // reported place must be that of the number and not of the first matching text.
    Write("scenes/TooLarge.scene.json",
          "{\"objects\": [\n  {\"name\": \"1e999\", \"position\": [1, 1e999, 0]}\n]}");
    Write("templates/Loader.template.json",
          R"({"objects": [{"components": [{"type": "Testing::Crate", "neighbour": {"ref": 9}}]}]})");

    const Lines lines = Engine::ContentValidator::CheckAll();
    const Lines expected = {
        // The loader stops at a file's first problem.
        Shown("scenes/Schema.scene.json") + ": /extra: unknown member; a content file holds \"objects\"",
        Shown("scenes/Syntax.scene.json") +
            ": line 2, column 12: syntax error: syntax error while parsing value "
            "- "
            "unexpected '}'; expected '[', '{', or a literal",
        Shown("scenes/TooLarge.scene.json") +
            ": line 2, column 37: syntax error: number overflow parsing '1e999'",
        Shown("templates/Loader.template.json") +
            ": /objects/0/components/0/neighbour/ref: no object or "
            "component has id 9",
        // Reported once, although the scene that refers to the asset finds it too.
        Shown("values/Shared.asset.json") + ": /value: expected integer, got string",
        Shown("values/Untyped.asset.json") + ": /: missing member \"type\"",
    };
    EXPECT_EQ(lines, expected);
}

// The schemas describe the files for editors; the check is the loader's own and reads none.
TEST_F(ContentValidatorTest, ChecksWithoutSchemaFiles) {
    Write("values/Bad.asset.json", R"({"type": "Testing::Nope"})");
    EXPECT_EQ(Engine::ContentValidator::CheckAll(),
              (Lines{Shown("values/Bad.asset.json") + ": /type: unknown data asset type \"Testing::Nope\""}));
}

TEST_F(ContentValidatorTest, AChainTooLongToLoadIsAProblemAndNotAStackOverflow) {
    // The last link spawns null, so nothing but the depth is wrong with these files.
    WriteChain(10000);
    const Lines lines = Engine::ContentValidator::CheckAll();
    // Without this an empty result would pass, as the loop below would have nothing to check.
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines)
        EXPECT_NE(line.find("more than 64 files deep"), std::string::npos) << line;
}

// Allocations stand in for work, as they are counted exactly: a chain twice as long costs about twice as
// much to check when each file is checked once, four times as much when each file checks the rest again.
TEST_F(ContentValidatorTest, EachFileIsCheckedOnceThoughAProblemLiesAtTheEndOfAChain) {
    // The single problem is the missing file the last link spawns, and each earlier link leads to
    // it. Even so, one line is expected, for the last link.
    const auto allocationsToCheck = [&](int length) {
        WriteChain(length, "\"missing.template.json\"");
        // Counting starts after the chain is written, so creating the files is left out of the
        // figure.
        Testing::AllocationCounter counter;
        const Lines lines = Engine::ContentValidator::CheckAll();
        EXPECT_EQ(lines, Lines{Shown(ChainLink(length, length - 1)) +
                               ": /objects/0/components/0/spawn: there is no content file " +
                               Shown("missing.template.json") + "; check the path, relative to Assets/, and its spelling"});
        const std::size_t count = counter.Count();
        // The chain has to go before the next measurement, or CheckAll would check these files
        // again and report their problem along with the longer chain's.
        fs::remove_all(assets.Root() / ("chain" + std::to_string(length)));
        return count;
    };
    // Both lengths stay below the limit of 64 files, so the depth problem cannot cut a check
    // short.
    const std::size_t shortChain = allocationsToCheck(30);
    const std::size_t longChain = allocationsToCheck(60);
    // Checking each file once doubles the work. Checking the rest again from each file would cost
    // 30 * 31 / 2 = 465 against 60 * 61 / 2 = 1830 file checks, nearly four times as much, so 2.5
    // tells the two apart.
    EXPECT_LT(static_cast<double>(longChain), 2.5 * static_cast<double>(shortChain));
}

TEST_F(ContentValidatorTest, AMissingContentFolderIsNamedAsItWasGiven) {
    // The root is shared state outside the fixture, so it is set back at the end. The check in
    // between is an EXPECT, which lets a failing test still reach that line.
    Engine::Assets::SetRoot(assets.Root() / "none");
    EXPECT_EQ(Engine::ContentValidator::CheckAll(),
              Lines{Shown("none/") + ": /: no content folder here; name the folder that holds scenes/ with "
                                     "--assets-dir or ZANDOR_ASSETS_DIR"});
    Engine::Assets::SetRoot(assets.Root());
}
