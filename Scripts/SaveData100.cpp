/*
 * Converts the level record to and from JSON, checking the number's range before storing it.
 */
#include "Scripts/SaveData100.h"

#include <utility>

#include <nlohmann/json.hpp>

void to_json(nlohmann::json& json, const SaveData100& data) {
    json = nlohmann::json{{"level", data.level}};
}

// The library would turn 2.5 into 2 and wrap numbers that do not fit without a word.
void from_json(const nlohmann::json& json, SaveData100& data) {
    const nlohmann::json& level = json.at("level");
    // Unsigned numbers are tested first because the library counts them as integers too: read as
    // signed, 18446744073709551615 would become -1 and pass. Fractions, strings and other kinds do
    // not fit.
    const bool fits = level.is_number_unsigned()  ? std::in_range<std::int32_t>(level.get<std::uint64_t>())
                      : level.is_number_integer() ? std::in_range<std::int32_t>(level.get<std::int64_t>())
                                                  : false;
    if (!fits) {
        throw nlohmann::json::type_error::create(
            302, "\"level\" must be a whole number from -2147483648 to 2147483647, found " + level.dump(),
            &json);
    }
    data.level = level.get<std::int32_t>();
}
