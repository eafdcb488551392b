/*
 * Does the part of reading fields that needs no template: it fills records member by member and
 * turns JSON into enum values, call arguments, rotations and colours. Bad input ends in the node's
 * Fail or Expected, and the code after those calls relies on their not returning.
 */
#include "Engine/Content/FieldCodec.h"
#include <algorithm>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "Engine/Content/TypeRegistry.h"
#include "Engine/Core/EulerAngles.h"

namespace Engine {

const FieldShape& Static(FieldShape::Kind kind) {
    // Indexed by the enumerator's number, so the rows must keep the order of FieldShape::Kind:
    // Float is 2 and takes the third row. A kind added to the enum needs its row at the same
    // place.
    static const FieldShape shapes[] = {
        {FieldShape::Kind::Bool},      {FieldShape::Kind::Int},       {FieldShape::Kind::Float},
        {FieldShape::Kind::String},    {FieldShape::Kind::LayerMask}, {FieldShape::Kind::Vector2},
        {FieldShape::Kind::Vector3},   {FieldShape::Kind::Color},     {FieldShape::Kind::IntVector3},
        {FieldShape::Kind::Rotation},  {FieldShape::Kind::Rect},      {FieldShape::Kind::Enum},
        {FieldShape::Kind::List},      {FieldShape::Kind::FixedList}, {FieldShape::Kind::Record},
        {FieldShape::Kind::Reference}, {FieldShape::Kind::Template},  {FieldShape::Kind::Event},
        {FieldShape::Kind::Custom},
    };
    return shapes[static_cast<std::size_t>(kind)];
}

const TypeInfo& RegisteredType(const std::type_info& type) {
    return TypeRegistry::Of(type);
}

void ReadRecordFields(const TypeInfo& type, const ContentNode& node, void* record, ContentReader& reader) {
    node.ExpectObject();
    const nlohmann::json& json = node.Json();
    // Goes by the members in the JSON, not by the type's fields, so a field the content leaves out
    // keeps the value the record already had.
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        const FieldInfo* field = type.FindField(key, nullptr);
        const ContentNode member = node.Child(*it, key);
        if (!field)
            member.Fail("unknown field \"" + key + "\" of " + type.name);
        field->read(member, record, reader);
    }
}

std::int64_t ReadEnumValue(const ContentNode& node, const std::type_info& type) {
    const EnumInfo& info = TypeRegistry::EnumOf(type);
    if (!node.IsString())
        node.Expected("name of a " + info.name + " value");
    const std::string& name = node.ReadString();
    for (const auto& [valueName, value] : info.values) {
        if (valueName == name)
            return value;
    }
    std::string known;
    for (const auto& [valueName, value] : info.values)
        known += (known.empty() ? "" : ", ") + valueName;
    node.Fail("\"" + name + "\" is not a " + info.name + " (one of " + known + ")");
}

CallArgument ReadCallArgument(const ContentNode& node, ArgumentKind kind) {
    switch (kind) {
        case ArgumentKind::None:
            return {};
        case ArgumentKind::Bool:
            return node.ReadBool();
        case ArgumentKind::Int:
            return node.ReadInt();
        case ArgumentKind::Float:
            return node.ReadFloat();
        case ArgumentKind::String:
            return node.ReadString();
    }
    return {};
}

glm::quat ReadRotation(const ContentNode& node) {
    if (node.IsObject()) {
        glm::vec3 degrees;
        node.Member("euler").ReadFloats(&degrees.x, 3);
        return EulerAngles::ToRotation(degrees);
    }
    float xyzw[4];
    node.ReadFloats(xyzw, 4);
    // The constructor takes w first while content puts it last, so [0, 0, 0, 1] is the identity.
    const glm::quat rotation(xyzw[3], xyzw[0], xyzw[1], xyzw[2]);
    const float length = glm::length(rotation);
    // Checked before the division below, which brings other lengths to one: [0, 0, 0, 2] becomes
    // [0, 0, 0, 1].
    if (length < 1e-6f)
        node.Fail("expected a unit quaternion [x, y, z, w], got a zero quaternion");
    return rotation / length;
}

namespace {
// The digit's value, 0 to 15 in either case, or -1 for another character, which ReadColor uses to
// refuse the text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
}  // namespace

glm::vec4 ReadColor(const ContentNode& node) {
    if (!node.IsString()) {
        glm::vec4 color;
        node.ReadFloats(&color.x, 4);
        return color;
    }
    const std::string& text = node.ReadString();
    const bool wellFormed =
        (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
        std::all_of(text.begin() + 1, text.end(), [](char c) { return HexDigit(c) >= 0; });
    if (!wellFormed)
        node.Fail("expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a], got \"" + text + "\"");
    // Starting from ones leaves alpha at 1 when the text has only three pairs.
    glm::vec4 color(1.0f);
    // Pair i starts at character 1 + 2i, so 7 characters give three rounds and 9 give four.
    // "#FF8000" becomes 255/255, 128/255 and 0, or about (1, 0.502, 0, 1).
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        color[static_cast<int>(i)] =
            static_cast<float>(HexDigit(text[1 + i * 2]) * 16 + HexDigit(text[2 + i * 2])) / 255.0f;
    }
    return color;
}

}  // namespace Engine
