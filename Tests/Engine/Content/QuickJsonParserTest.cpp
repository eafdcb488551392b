#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "Engine/Content/ContentFile.h"
#include "Engine/Content/QuickJsonParser.h"

namespace {

// The same tree with the same kinds of value: 1, 1u and 1.0 compare equal as JSON but are kept apart here.
void ExpectSameTree(const nlohmann::json& actual, const nlohmann::json& expected) {
    ASSERT_EQ(actual.type(), expected.type()) << actual.dump() << " vs " << expected.dump();
    ASSERT_EQ(actual.size(), expected.size());
    if (expected.is_object()) {
        for (auto item = expected.begin(); item != expected.end(); ++item) {
            ASSERT_TRUE(actual.contains(item.key())) << item.key();
            ExpectSameTree(actual.at(item.key()), item.value());
        }
    } else if (expected.is_array()) {
        for (std::size_t i = 0; i < expected.size(); ++i)
            ExpectSameTree(actual.at(i), expected.at(i));
    } else {
        EXPECT_EQ(actual.dump(), expected.dump());
    }
}

std::string Nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

}  // namespace

TEST(QuickJsonParser, GivesWhatNlohmannGivesForTheJsonContentIsWrittenIn) {
    const char* const texts[] = {
        R"({"a": 1, "b": -2, "c": 1.5, "d": -0, "e": -0.0, "f": 1e3, "g": 2E-2, "h": 0})",
        R"([18446744073709551615, -9223372036854775808, 1.7976931348623157e308, 5e-324])",
        R"(["", "plain", "\"\\\/\b\f\n\r\t", "a\\nb"])",
        R"({"k": 1, "k": [2], "j": {"x": null}})",
        R"({"a": {}, "b": [], "c": [[], {}], "d": [true, false, null]})",
        " \t\r\n {\"spaced\" : [ 1 , 2 ] } \n",
        R"("top")",
        "0",
        "-12.5e+2",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const auto quick = Engine::QuickJsonParser::Parse(text);
        ASSERT_TRUE(quick.has_value());
        ExpectSameTree(*quick, nlohmann::json::parse(text));
    }
}

TEST(QuickJsonParser, LeavesEveryOtherTextToNlohmannWithTheSameResult) {
    struct Case {
        std::string text;
        bool wellFormed;
    };
    const Case cases[] = {
        {R"("\u0041\ud83d\ude00")", true},
        {"\"caf\xc3\xa9\"", true},
        {"\xEF\xBB\xBF{}", true},
        {"18446744073709551616", true},
        {"-9223372036854775809", true},
        {"1e-400", true},
        {Nested(300), true},
        {"", false},
        {"{", false},
        {"[1,]", false},
        {R"({"a" 1})", false},
        {"01", false},
        {"1.", false},
        {".5", false},
        {"-", false},
        {"1e", false},
        {"+1", false},
        {"\"a\tb\"", false},
        {"\"caf\xc3\"", false},
        {"1e999", false},
        {"nul", false},
        {"[1] x", false},
        {"{\"a\": 1} {}", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text.substr(0, 40));
        EXPECT_FALSE(Engine::QuickJsonParser::Parse(test.text).has_value());
        if (test.wellFormed) {
            ExpectSameTree(*Engine::ContentFile::ParseJson("test.json", test.text),
                           nlohmann::json::parse(test.text));
        } else {
            EXPECT_ANY_THROW(Engine::ContentFile::ParseJson("test.json", test.text));
        }
    }
}

TEST(QuickJsonParser, TakesNestingUpToItsDepthBound) {
    ExpectSameTree(Engine::QuickJsonParser::Parse(Nested(200)).value(), nlohmann::json::parse(Nested(200)));
}
