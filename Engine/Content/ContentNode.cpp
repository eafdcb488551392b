/*
 * Wraps one JSON value together with its place in a document, so that a reader can walk down the
 * tree and turn values into checked C++ types. Each node points to its value, the file name and
 * the node it was reached from; it copies none of them, so the document, the name and every owner
 * up the chain must outlive it. Member, Find, Child and At step down, and the Read methods check
 * kind and range before converting. Any mismatch ends in Fail, which throws with the file and the
 * path rebuilt from the owner chain.
 */
#include "Engine/Content/ContentNode.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "Engine/Content/ContentError.h"

namespace Engine {

ContentNode::ContentNode(const nlohmann::json& node, const std::string& fileName, std::string_view pointer)
    : value(&node), file(&fileName), basePointer(pointer) {}

ContentNode::ContentNode(const nlohmann::json& node, const ContentNode& owner, std::string_view memberKey)
    : value(&node), file(owner.file), parent(&owner), key(memberKey) {}

ContentNode::ContentNode(const nlohmann::json& node, const ContentNode& owner, std::size_t elementIndex)
    : value(&node), file(owner.file), parent(&owner), index(elementIndex), isIndex(true) {}

// Recurses to the root, whose base pointer starts the path, then appends one segment per level on
// the way back. With base "/objects", index 2 and then key "a/b~c" give "/objects/2/a~1b~0c".
std::string ContentNode::Pointer() const {
    if (!parent)
        return std::string(basePointer);
    std::string segment;
    if (isIndex) {
        segment = std::to_string(index);
    } else {
        // JSON Pointer reserves both characters, so a slash inside a key must be escaped or it
        // would read as another level. Working character by character keeps the tilde of a new
        // "~1" from being escaped again.
        for (char c : key) {
            if (c == '~') {
                segment += "~0";
            } else if (c == '/') {
                segment += "~1";
            } else {
                segment += c;
            }
        }
    }
    return parent->Pointer() + "/" + segment;
}

bool ContentNode::IsNull() const {
    return value->is_null();
}
bool ContentNode::IsObject() const {
    return value->is_object();
}
bool ContentNode::IsArray() const {
    return value->is_array();
}
bool ContentNode::IsString() const {
    return value->is_string();
}
bool ContentNode::IsNumber() const {
    return value->is_number();
}

std::string ContentNode::KindName() const {
    switch (value->type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::object:
            return "object";
        case nlohmann::json::value_t::array:
            return "array";
        case nlohmann::json::value_t::string:
            return "string";
        case nlohmann::json::value_t::boolean:
            return "boolean";
        // The library stores signed and unsigned integers as separate kinds; a message has no use
        // for the difference.
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "integer";
        case nlohmann::json::value_t::number_float:
            return "number";
        default:
            return "unsupported value";
    }
}

void ContentNode::Fail(const std::string& problem) const {
    throw ContentError(*file, Pointer(), problem);
}
// Never returns, because Fail throws. The checks below rely on this and go straight on to use the
// value.
void ContentNode::Expected(const std::string& expected) const {
    Fail("expected " + expected + ", got " + KindName());
}
void ContentNode::ExpectObject() const {
    if (!IsObject())
        Expected("object");
}
void ContentNode::ExpectArray() const {
    if (!IsArray())
        Expected("array");
}

// Gives false on a value that is not an object, where Find throws. A member holding null still
// counts as present.
bool ContentNode::Has(std::string_view memberKey) const {
    return value->is_object() && value->find(memberKey) != value->end();
}

ContentNode ContentNode::Member(std::string_view memberKey) const {
    ExpectObject();
    const auto found = value->find(memberKey);
    if (found == value->end())
        Fail("missing member \"" + std::string(memberKey) + "\"");
    // Takes the key from the document's own entry, not from the argument, so the node does not
    // depend on the caller's text.
    return ContentNode(*found, *this, found.key());
}

std::optional<ContentNode> ContentNode::Find(std::string_view memberKey) const {
    ExpectObject();
    const auto found = value->find(memberKey);
    if (found == value->end())
        return std::nullopt;
    return ContentNode(*found, *this, found.key());
}

// Looks nothing up: the caller must pass a member of this object with its own key, or the reported
// path will be wrong.
ContentNode ContentNode::Child(const nlohmann::json& member, std::string_view memberKey) const {
    return ContentNode(member, *this, memberKey);
}

std::size_t ContentNode::Size() const {
    ExpectArray();
    return value->size();
}

ContentNode ContentNode::At(std::size_t elementIndex) const {
    // Size also rejects anything but an array, so the unchecked subscript below only sees a valid
    // index.
    if (elementIndex >= Size())
        Fail("index " + std::to_string(elementIndex) + " is out of range");
    return ContentNode((*value)[elementIndex], *this, elementIndex);
}

bool ContentNode::ReadBool() const {
    if (!value->is_boolean())
        Expected("boolean");
    return value->get<bool>();
}

std::int32_t ContentNode::ReadInt() const {
    if (!value->is_number_integer())
        Expected("integer");
    // The unsigned case is compared as unsigned first: 18446744073709551615 read as a signed
    // 64-bit value would become -1 and pass. A number written 1.0 is stored as a float and was
    // already refused above.
    const bool inRange = value->is_number_unsigned()
                             ? value->get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                             : value->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                   value->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
    if (!inRange)
        Fail("expected a 32-bit integer, got " + value->dump());
    return static_cast<std::int32_t>(value->get<std::int64_t>());
}

std::uint32_t ContentNode::ReadUnsigned() const {
    if (!value->is_number_integer())
        Expected("integer");
    // Parsed negatives are stored as signed, so -1 fails in the second branch, while 4294967296 is
    // stored as unsigned and fails in the first.
    if (value->is_number_unsigned() ? value->get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max()
                                    : value->get<std::int64_t>() < 0) {
        Fail("expected an unsigned 32-bit integer, got " + value->dump());
    }
    return static_cast<std::uint32_t>(value->get<std::uint64_t>());
}

float ContentNode::ReadFloat() const {
    if (!value->is_number())
        Expected("number");
    const double wide = value->get<double>();
    // Checked while still a double, since converting a value beyond float's range is undefined;
    // 1e39 stops here. Integers are accepted too, and extra precision is rounded away.
    if (!std::isfinite(wide) || std::fabs(wide) > std::numeric_limits<float>::max()) {
        Fail("expected a finite 32-bit float, got " + value->dump());
    }
    return static_cast<float>(wide);
}

const std::string& ContentNode::ReadString() const {
    if (!value->is_string())
        Expected("string");
    // Refers to the string inside the document, so it is valid only while that value stays
    // unchanged.
    return value->get_ref<const std::string&>();
}

// The caller provides room for `count` floats. The length must match exactly, and a bad element is
// reported under its own index, by which time the earlier ones have already been written to `out`.
void ContentNode::ReadFloats(float* out, std::size_t count) const {
    if (!value->is_array() || value->size() != count)
        Expected("array of " + std::to_string(count) + " numbers");
    for (std::size_t i = 0; i < count; ++i)
        out[i] = At(i).ReadFloat();
}

}  // namespace Engine
