#include "Engine/Content/QuickJsonParser.h"

#include <charconv>
#include <cmath>
#include <cstdint>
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
    while (at != end && (*at == ' ' || *at == '\n' || *at == '\r' || *at == '\t'))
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
    into = nlohmann::json::array();
    auto& items = into.get_ref<nlohmann::json::array_t&>();
    return Items(']', [&] { return Value(items.emplace_back(), depth + 1); });
}

bool QuickJsonParser::String(std::string& into) {
    if (at == end || *at != '"')
        return false;
    const char* run = ++at;
    while (at != end) {
        const auto c = static_cast<unsigned char>(*at);
        if (c == '"') {
            into.append(run, at);
            ++at;
            return true;
        }
        if (c < 0x20 || c >= 0x80)
            return false;
        if (c != '\\') {
            ++at;
            continue;
        }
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
    if (*at++ == '0' && at != end && IsDigit(*at))
        return false;
    while (at != end && IsDigit(*at))
        ++at;
    bool whole = true;
    if (at != end && *at == '.') {
        whole = false;
        if (++at == end || !IsDigit(*at))
            return false;
        while (at != end && IsDigit(*at))
            ++at;
    }
    if (at != end && (*at == 'e' || *at == 'E')) {
        whole = false;
        if (++at != end && (*at == '+' || *at == '-'))
            ++at;
        if (at == end || !IsDigit(*at))
            return false;
        while (at != end && IsDigit(*at))
            ++at;
    }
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
