/*
 * Holds QuickJsonParser against nlohmann's parser, which serves as the reference for both values
 * and kinds of value. Parse returns an empty optional for a text it does not take, whether or not
 * that text is valid JSON; ContentFile::ParseJson must then give nlohmann's result or throw. The
 * tests run tables of texts through this: those the quick parser takes, those it leaves, many
 * spellings of numbers, and deep nesting. ExpectSameTree does the comparing of whole trees.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Engine/Content/ContentFile.h"
#include "Engine/Content/QuickJsonParser.h"

namespace {

// The same tree with the same kinds of value: 1, 1u and 1.0 compare equal as JSON but are kept apart here.
void ExpectSameTree(const nlohmann::json& actual, const nlohmann::json& expected) {
    ASSERT_EQ(actual.type(), expected.type()) << actual.dump() << " vs " << expected.dump();
    // Equal sizes make the one-way loops below enough: if each expected key is found, the actual
    // object has no room for another, and no array index can run past the end.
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
        // The printed form also tells -0.0 from 0.0, which compare equal as numbers.
        EXPECT_EQ(actual.dump(), expected.dump());
    }
}

// Nested(3) gives "[[[]]]": as many arrays inside each other as the depth says, the innermost one
// empty.
std::string Nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

}  // namespace

TEST(QuickJsonParser, GivesWhatNlohmannGivesForTheJsonContentIsWrittenIn) {
    // The rows include edges of the number types: the largest unsigned and the smallest signed
    // 64-bit integer, the largest double and the smallest above zero. "-0" is a signed integer but
    // "-0.0" a double, and for the repeated key "k" the last value wins.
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
        // This must stop the test, as the next line reads the optional's value.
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
        // An empty result looks the same for valid and broken texts, so the branches below ask
        // ParseJson which of the two it was.
        EXPECT_FALSE(Engine::QuickJsonParser::Parse(test.text).has_value());
        if (test.wellFormed) {
            ExpectSameTree(*Engine::ContentFile::ParseJson("test.json", test.text),
                           nlohmann::json::parse(test.text));
        } else {
            EXPECT_ANY_THROW(Engine::ContentFile::ParseJson("test.json", test.text));
        }
    }
}

TEST(QuickJsonParser, ReadsEveryNumberToTheSameValueAsNlohmann) {
    // These lie around the limits of exact arithmetic in a double: 1e22 is the largest power of
    // ten it holds exactly and 1e23 is rounded, while 9007199254740993 is 2^53 + 1, which only an
    // integer can keep.
    std::vector<std::string> numbers = {"0.1",
                                        "-0.05",
                                        "3.0",
                                        "1e22",
                                        "1e23",
                                        "0.1e22",
                                        "123456789012345",
                                        "-123456789012345",
                                        "1234567890123456",
                                        "9007199254740993",
                                        "4.35",
                                        "2.675",
                                        "1e-22",
                                        "1e-23",
                                        "0.000000000000001",
                                        "0.0000000000000001",
                                        "1E+05",
                                        "7e0"};
    // Decimals of every length the digit-by-digit reading takes, and just past it.
    std::uint64_t digits = 1;
    // Each round appends one digit to the 1 it starts from, giving 17, 174, 1741 and so on, up to
    // 18 digits in the last round, which still fit in 64 bits.
    for (int length = 1; length <= 17; ++length) {
        digits = digits * 10 + static_cast<std::uint64_t>(length * 7 % 10);
        const std::string text = std::to_string(digits);
        // The point moves through every inner position, so a digit stands on both sides of it.
        // From 17 come 1.7, -1.7e-1 and 1.7e1.
        for (std::size_t point = 1; point < text.size(); ++point) {
            const std::string decimal = text.substr(0, point) + "." + text.substr(point);
            numbers.push_back(decimal);
            numbers.push_back("-" + decimal + "e-" + std::to_string(length));
            numbers.push_back(decimal + "e" + std::to_string(length));
        }
    }
    for (const std::string& number : numbers) {
        SCOPED_TRACE(number);
        const auto quick = Engine::QuickJsonParser::Parse(number);
        ASSERT_TRUE(quick.has_value());
        const nlohmann::json expected = nlohmann::json::parse(number);
        ASSERT_EQ(quick->type(), expected.type());
        if (expected.is_number_float()) {
            // Comparing the bits demands the very same double: a neighbour one rounding step away
            // fails, and so does a zero of the other sign.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(quick->get<double>()),
                      std::bit_cast<std::uint64_t>(expected.get<double>()));
        } else {
            EXPECT_EQ(quick->dump(), expected.dump());
        }
    }
}

TEST(QuickJsonParser, TakesNestingUpToItsDepthBound) {
    // Depth 200 must be taken here, while the table above expects 300 to be left to nlohmann, so
    // the bound lies between them. An empty result makes value() throw, which fails the test.
    ExpectSameTree(Engine::QuickJsonParser::Parse(Nested(200)).value(), nlohmann::json::parse(Nested(200)));
}
