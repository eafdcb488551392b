#pragma once
#include <cstddef>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

// Parses well-formed JSON of the kind content is written in (ASCII strings with the short escapes, numbers
// that fit their type, bounded nesting) into the value nlohmann::json::parse gives for it, without its
// byte-by-byte reading. Gives nothing for any other text, well-formed or not: the caller parses that with
// nlohmann::json::parse, which takes the rest of JSON and names the place of a syntax error.
class QuickJsonParser {
public:
    static std::optional<nlohmann::json> Parse(std::string_view text);

private:
    explicit QuickJsonParser(std::string_view text) : at(text.data()), end(text.data() + text.size()) {}

    bool Value(nlohmann::json& into, std::size_t depth);
    bool Object(nlohmann::json& into, std::size_t depth);
    bool Array(nlohmann::json& into, std::size_t depth);
    // The items of an object or array up to `closing`, each read by `readItem`, from the opening bracket.
    template <class ReadItem>
    bool Items(char closing, ReadItem readItem);
    bool String(std::string& into);
    bool Number(nlohmann::json& into);
    // The number from `first` to here, by the standard library: for those too long to read exactly digit by
    // digit.
    bool ByLibrary(const char* first, bool whole, bool negative, nlohmann::json& into) const;
    bool Word(std::string_view word);
    void SkipSpace();

    const char* at;
    const char* end;
    // The items of the array being read at each depth; a deque, so that a deeper array keeps them in place.
    std::deque<std::vector<nlohmann::json>> gathered;
};

}  // namespace Engine
