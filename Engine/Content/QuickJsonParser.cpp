#include "Engine/Content/QuickJsonParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <version>

namespace Engine {
namespace {

// Deeper text is left to nlohmann's parser, which does not recurse.
constexpr std::size_t kDeepest = 256;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Up to this many digits a number is exact both as a 64-bit integer and as a double (10^15 < 2^53).
constexpr int kExactDigits = 15;
// The powers of ten a double holds exactly.
constexpr int kExactPowers = 22;
constexpr double kPowersOfTen[kExactPowers + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// Beyond any exponent a double can use, so that a long exponent cannot overflow while it is read.
constexpr int kLargestExponent = 100000;

// Characters by what they mean to the scanning loops, so that each character costs one look-up.
struct CharacterTable {
    bool space[256] = {};
    bool endsText[256] = {};  // the quote, the escape and what content strings never hold plainly
    constexpr CharacterTable() {
        for (const char c : {' ', '\n', '\r', '\t'})
            space[static_cast<unsigned char>(c)] = true;
        for (int c = 0; c < 256; ++c)
            endsText[c] = c == '"' || c == '\\' || c < 0x20 || c >= 0x80;
    }
};
constexpr CharacterTable kCharacters;

bool IsSpace(char c) {
    return kCharacters.space[static_cast<unsigned char>(c)];
}

bool EndsText(char c) {
    return kCharacters.endsText[static_cast<unsigned char>(c)];
}

template <class T>
bool ReadWhole(const char* first, const char* last, T& value) {
    const auto [stop, error] = std::from_chars(first, last, value);
    return error == std::errc() && stop == last;
}

// A standard library without floating-point from_chars (the browser build's) leaves the number's text to
// nlohmann, which then gives the same value as for the whole file.
bool ReadFraction(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars)
    return ReadWhole(first, last, value);
#else
    const nlohmann::json number = nlohmann::json::parse(first, last, nullptr, false);
    if (!number.is_number_float())
        return false;
    value = number.get<double>();
    return true;
#endif
}

}  // namespace

std::optional<nlohmann::json> QuickJsonParser::Parse(std::string_view text) {
    QuickJsonParser parser(text);
    nlohmann::json value;
    parser.SkipSpace();
    if (!parser.Value(value, 0))
        return std::nullopt;
    parser.SkipSpace();
    if (parser.at != parser.end)
        return std::nullopt;
    return value;
}

void QuickJsonParser::SkipSpace() {
    while (at != end && IsSpace(*at))
        ++at;
}

bool QuickJsonParser::Value(nlohmann::json& into, std::size_t depth) {
    if (at == end || depth > kDeepest)
        return false;
    switch (*at) {
        case '{':
            return Object(into, depth);
        case '[':
            return Array(into, depth);
        case '"': {
            std::string text;
            if (!String(text))
                return false;
            into = std::move(text);
            return true;
        }
        case 't':
            into = true;
            return Word("true");
        case 'f':
            into = false;
            return Word("false");
        case 'n':
            into = nullptr;
            return Word("null");
        default:
            return Number(into);
    }
}

template <class ReadItem>
bool QuickJsonParser::Items(char closing, ReadItem readItem) {
    ++at;
    SkipSpace();
    if (at != end && *at == closing) {
        ++at;
        return true;
    }
    while (true) {
        if (!readItem())
            return false;
        SkipSpace();
        if (at == end)
            return false;
        if (*at == closing) {
            ++at;
            return true;
        }
        if (*at != ',')
            return false;
        ++at;
        SkipSpace();
    }
}

bool QuickJsonParser::Object(nlohmann::json& into, std::size_t depth) {
    into = nlohmann::json::object();
    auto& members = into.get_ref<nlohmann::json::object_t&>();
    return Items('}', [&] {
        std::string key;
        if (!String(key))
            return false;
        SkipSpace();
        if (at == end || *at != ':')
            return false;
        ++at;
        SkipSpace();
        // A key given twice keeps its last value, as nlohmann's parser does.
        return Value(members[std::move(key)], depth + 1);
    });
}

bool QuickJsonParser::Array(nlohmann::json& into, std::size_t depth) {
    // Gathered first, then moved into an array of their exact count: one allocation for the items.
    if (gathered.size() <= depth)
        gathered.resize(depth + 1);
    std::vector<nlohmann::json>& items = gathered[depth];
    items.clear();
    if (!Items(']', [&] { return Value(items.emplace_back(), depth + 1); }))
        return false;
    into =
        nlohmann::json::array_t(std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    items.clear();
    return true;
}

bool QuickJsonParser::String(std::string& into) {
    if (at == end || *at != '"')
        return false;
    const char* run = ++at;
    while (at != end) {
        while (at != end && !EndsText(*at))
            ++at;
        if (at == end)
            return false;
        if (*at == '"') {
            into.append(run, at);
            ++at;
            return true;
        }
        if (*at != '\\')
            return false;
        into.append(run, at);
        if (++at == end)
            return false;
        switch (*at) {
            case '"':
            case '\\':
            case '/':
                into += *at;
                break;
            case 'b':
                into += '\b';
                break;
            case 'f':
                into += '\f';
                break;
            case 'n':
                into += '\n';
                break;
            case 'r':
                into += '\r';
                break;
            case 't':
                into += '\t';
                break;
            default:
                return false;
        }
        run = ++at;
    }
    return false;
}

bool QuickJsonParser::Number(nlohmann::json& into) {
    const char* first = at;
    const bool negative = at != end && *at == '-';
    if (negative)
        ++at;
    if (at == end || !IsDigit(*at))
        return false;
    if (*at == '0' && at + 1 != end && IsDigit(at[1]))
        return false;
    // The digits as one whole number while it stays exact in a double, and the power of ten that scales it.
    std::uint64_t digits = 0;
    int digitCount = 0;
    int scale = 0;
    const auto readDigits = [&](bool fraction) {
        for (; at != end && IsDigit(*at); ++at) {
            digits = digits * 10 + static_cast<std::uint64_t>(*at - '0');
            ++digitCount;
            scale -= fraction ? 1 : 0;
        }
    };
    readDigits(false);
    bool whole = true;
    if (at != end && *at == '.') {
        whole = false;
        if (++at == end || !IsDigit(*at))
            return false;
        readDigits(true);
    }
    if (at != end && (*at == 'e' || *at == 'E')) {
        whole = false;
        const bool below = ++at != end && *at == '-';
        if (at != end && (*at == '+' || *at == '-'))
            ++at;
        if (at == end || !IsDigit(*at))
            return false;
        int exponent = 0;
        for (; at != end && IsDigit(*at); ++at)
            exponent = std::min(exponent * 10 + (*at - '0'), kLargestExponent);
        scale += below ? -exponent : exponent;
    }
    if (digitCount > kExactDigits)
        return ByLibrary(first, whole, negative, into);
    if (whole) {
        if (negative) {
            into = -static_cast<std::int64_t>(digits);
        } else {
            into = digits;
        }
        return true;
    }
    if (scale < -kExactPowers || scale > kExactPowers)
        return ByLibrary(first, whole, negative, into);
    // Both operands are exact, so the one rounding of the product or quotient is the correct one.
    const double magnitude = scale < 0 ? static_cast<double>(digits) / kPowersOfTen[-scale]
                                       : static_cast<double>(digits) * kPowersOfTen[scale];
    into = negative ? -magnitude : magnitude;
    return true;
}

bool QuickJsonParser::ByLibrary(const char* first, bool whole, bool negative, nlohmann::json& into) const {
    // A whole number too large for its type, and a fraction out of a double's range, are nlohmann's to read.
    if (whole && negative) {
        std::int64_t value = 0;
        if (!ReadWhole(first, at, value))
            return false;
        into = value;
    } else if (whole) {
        std::uint64_t value = 0;
        if (!ReadWhole(first, at, value))
            return false;
        into = value;
    } else {
        double value = 0.0;
        if (!ReadFraction(first, at, value) || !std::isfinite(value))
            return false;
        into = value;
    }
    return true;
}

bool QuickJsonParser::Word(std::string_view word) {
    if (static_cast<std::size_t>(end - at) < word.size() || std::string_view(at, word.size()) != word)
        return false;
    at += word.size();
    return true;
}

}  // namespace Engine
