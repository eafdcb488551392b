#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

// A read-only view of one value of a parsed content file that knows where it sits (its JSON pointer), so
// every problem is reported with the file and the pointer of the bad value. Readers throw ContentError.
class ContentNode {
public:
    // `pointer` is where this value sits in its file when it is not the document itself.
    ContentNode(const nlohmann::json& value, const std::string& file, std::string_view pointer = {});

    const nlohmann::json& Json() const { return *value; }
    const std::string& File() const { return *file; }
    std::string Pointer() const;

    bool IsNull() const;
    bool IsObject() const;
    bool IsArray() const;
    bool IsString() const;
    bool IsNumber() const;
    // The JSON kind of the value as a problem text names it ("integer", "string", "object", ...).
    std::string KindName() const;

    bool Has(std::string_view key) const;
    // A member of an object; throws when missing or when this is not an object.
    ContentNode Member(std::string_view key) const;
    // The member when there is one, found with one look-up; throws when this is not an object.
    std::optional<ContentNode> Find(std::string_view key) const;
    // A member the caller already holds (while walking this object's members): no look-up.
    ContentNode Child(const nlohmann::json& member, std::string_view key) const;
    std::size_t Size() const;  // elements of an array; throws when this is not one
    ContentNode At(std::size_t index) const;

    bool ReadBool() const;
    std::int32_t ReadInt() const;
    std::uint32_t ReadUnsigned() const;
    float ReadFloat() const;
    // The text as the parsed file holds it, for as long as the file lives: reading it copies nothing.
    const std::string& ReadString() const;
    // Expects a number array of exactly `count` elements.
    void ReadFloats(float* out, std::size_t count) const;

    // Throws a ContentError about this value.
    [[noreturn]] void Fail(const std::string& problem) const;
    [[noreturn]] void Expected(const std::string& expected) const;
    void ExpectObject() const;
    void ExpectArray() const;

private:
    ContentNode(const nlohmann::json& value, const ContentNode& parent, std::string_view key);
    ContentNode(const nlohmann::json& value, const ContentNode& parent, std::size_t index);

    const nlohmann::json* value;
    const std::string* file;
    const ContentNode* parent = nullptr;
    std::string_view key;
    std::string_view basePointer;
    std::size_t index = 0;
    bool isIndex = false;
};

}  // namespace Engine
