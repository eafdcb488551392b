/*
 * Turns the type registry into two draft-07 JSON Schemas, one for scenes and templates and one for
 * data assets, and writes them to disk. Content() and Asset() each make a SchemaBuilder, let
 * Common() fill the shared definitions, add one closed definition per creatable class, and tie
 * those to the "type" member through if/then cases. Pieces refer to each other by definition name
 * through "$ref", so whatever name Definition() is given must also be a key in "definitions".
 * WriteAll() builds both texts first and then rewrites only the files that differ.
 */
#include "Engine/Content/ContentSchemas.h"

#include <cstdint>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "Engine/Content/FieldShape.h"
#include "Engine/Content/TypeInfo.h"
#include "Engine/Content/TypeRegistry.h"

namespace Engine {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kDraft = "http://json-schema.org/draft-07/schema#";

// Definition("id") gives {"$ref": "#/definitions/id"}. Draft-07 ignores validation keywords placed
// beside a "$ref", so extra constraints belong in the named definition or in an enclosing "anyOf"
// or "allOf".
Json Definition(const std::string& name) {
    return {{"$ref", "#/definitions/" + name}};
}

// An enum of names; one that no value can meet when there are none.
Json OneOf(const Json& names) {
    // The empty schema accepts everything, so its negation rejects everything.
    return names.empty() ? Json{{"not", Json::object()}} : Json{{"enum", names}};
}

// Equal minimum and maximum fix the length: Numbers(3) accepts [1, 2, 3] but neither [1, 2] nor
// [1, 2, 3, 4].
Json Numbers(std::size_t count, const char* kind = "number") {
    return {{"type", "array"}, {"items", {{"type", kind}}}, {"minItems", count}, {"maxItems", count}};
}

const char* ArgumentType(ArgumentKind kind) {
    switch (kind) {
        case ArgumentKind::Bool:
            return "boolean";
        case ArgumentKind::Int:
            return "integer";
        case ArgumentKind::Float:
            return "number";
        case ArgumentKind::String:
            return "string";
        case ArgumentKind::None:
            break;
    }
    return "null";
}

// A type's own fields (or methods), then its bases' ones that it does not hide, as the loader finds them.
template <class Member>
std::vector<const Member*> Visible(const TypeInfo& type, std::vector<Member> TypeInfo::*members,
                                   const Member* (TypeInfo::*find)(std::string_view, const TypeInfo**)
                                       const) {
    // The walk goes from the type up to its bases, but every lookup starts again at the type
    // itself. If both the type and its base declare "speed", the lookup returns the derived entry,
    // so the base's entry has another address and is skipped. The loops therefore have to iterate
    // by reference, and the returned pointers stay valid only while the registered member vectors
    // are unchanged.
    std::vector<const Member*> visible;
    for (const TypeInfo* at = &type; at; at = at->base) {
        for (const Member& member : at->*members) {
            if ((type.*find)(member.name, nullptr) == &member)
                visible.push_back(&member);
        }
    }
    return visible;
}

std::vector<const FieldInfo*> FieldsOf(const TypeInfo& type) {
    return Visible(type, &TypeInfo::fields, &TypeInfo::FindField);
}

std::vector<const MethodInfo*> MethodsOf(const TypeInfo& type) {
    return Visible(type, &TypeInfo::methods, &TypeInfo::FindMethod);
}

// Each method that content may call, by name, with the argument it takes: a marker's or a call's "method"
// and "argument" checked together.
Json CallOf(const TypeInfo& type, Json properties, const std::vector<std::string>& required) {
    // Each method adds one if/then pair. A "properties" test also passes when the member is
    // absent, so a call without "method" would trigger all of the pairs at once; `required` should
    // therefore name "method", as the timeline markers do.
    Json names = Json::array();
    Json arguments = Json::array();
    for (const MethodInfo* method : MethodsOf(type)) {
        names.push_back(method->name);
        // A method without an argument forbids the member altogether. One taking an Int requires
        // "argument" and narrows it to "integer", on top of the four types allowed for the member
        // in general.
        Json then = method->argument == ArgumentKind::None
                        ? Json{{"not", {{"required", {"argument"}}}}}
                        : Json{{"required", {"argument"}},
                               {"properties", {{"argument", {{"type", ArgumentType(method->argument)}}}}}};
        arguments.push_back(
            {{"if", {{"properties", {{"method", {{"const", method->name}}}}}}}, {"then", then}});
    }
    properties["method"] = OneOf(names);
    properties["argument"] = {{"type", {"boolean", "integer", "number", "string"}}};
    Json call = {{"type", "object"},
                 {"required", required},
                 {"properties", properties},
                 {"additionalProperties", false}};
    // Draft-07 demands a non-empty array for "allOf", so the keyword is left out when the type has
    // no callable methods. In that case OneOf() has already made every "method" value invalid.
    if (!arguments.empty())
        call["allOf"] = arguments;
    return call;
}

// Builds the schema pieces whose form depends on the kind of file. The only difference lies in
// Reference(), but it reaches records too, because their fields pass through Field(); each schema
// therefore needs the definitions made by its own builder.
class SchemaBuilder {
public:
    // `inAsset`: a data asset's fields name other files only, never objects of the same file.
    explicit SchemaBuilder(bool inAsset) : inAsset(inAsset) {}

    // Maps a field's shape to the schema of its JSON value. Lists recurse into their element
    // shape, so a list of fixed lists nests to any depth. Enums and records become a "$ref"
    // instead of being expanded, which keeps a record that contains a list of itself from
    // recursing without end.
    Json Field(const FieldShape& shape) const {
        switch (shape.kind) {
            case FieldShape::Kind::Bool:
                return {{"type", "boolean"}};
            case FieldShape::Kind::Int:
                // JSON integers have no size limit, so the bounds keep values within 32 bits, from
                // -2147483648 to 2147483647.
                return {{"type", "integer"},
                        {"minimum", std::numeric_limits<std::int32_t>::min()},
                        {"maximum", std::numeric_limits<std::int32_t>::max()}};
            case FieldShape::Kind::Float:
                return {{"type", "number"}};
            case FieldShape::Kind::String:
                return {{"type", "string"}};
            case FieldShape::Kind::LayerMask:
                return {{"type", "integer"},
                        {"minimum", 0},
                        {"maximum", std::numeric_limits<std::uint32_t>::max()},
                        {"description", "bit n stands for layer n"}};
            case FieldShape::Kind::Vector2:
                return Numbers(2);
            case FieldShape::Kind::Vector3:
                return Numbers(3);
            case FieldShape::Kind::IntVector3:
                return Numbers(3, "integer");
            case FieldShape::Kind::Rect:
                return Numbers(4);
            case FieldShape::Kind::Color:
                return Definition("color");
            case FieldShape::Kind::Rotation:
                return Definition("rotation");
            case FieldShape::Kind::Enum:
                // The registered name is also the key under which Common() stores the enum, so the
                // two have to come from the same place.
                return Definition(TypeRegistry::EnumOf(*shape.type).name);
            case FieldShape::Kind::List:
                return {{"type", "array"}, {"items", Field(*shape.element)}};
            case FieldShape::Kind::FixedList:
                return {{"type", "array"},
                        {"items", Field(*shape.element)},
                        {"minItems", shape.count},
                        {"maxItems", shape.count}};
            case FieldShape::Kind::Record:
                return Definition(TypeRegistry::Of(*shape.type).name);
            case FieldShape::Kind::Reference:
                return Reference(TypeRegistry::Of(*shape.type));
            case FieldShape::Kind::Template:
                // The description sits beside "anyOf" because a schema can check only the path's
                // ending; which type the template's root carries is known only once that file is
                // loaded.
                return {
                    {"description", "a template whose root carries a " + TypeRegistry::Of(*shape.type).name},
                    {"anyOf", {{{"type", "null"}}, Definition("templatePath")}}};
            case FieldShape::Kind::Event:
                return {{"type", "array"}, {"items", Definition("call")}};
            case FieldShape::Kind::Custom:
                // The shape names its definition directly, so a new hand-written form needs an
                // entry under the same name in Common().
                return Definition(shape.custom);
        }
        // Reached only by a kind the switch doesn't handle; the empty schema then accepts any
        // value.
        return Json::object();
    }

    // The members of a component, data asset or record: its fields, and what every one of its kind has.
    Json Members(const TypeInfo& type, Json properties) const {
        // `properties` arrives holding the members shared by the kind, and the fields are added
        // after them; a field with the same name as a shared member would replace its schema.
        // Nothing is listed as required here, so a file may leave out any field, while an unknown
        // or misspelt name is refused by "additionalProperties".
        for (const FieldInfo* field : FieldsOf(type))
            properties[field->name] = Field(field->shape());
        return {{"type", "object"}, {"properties", properties}, {"additionalProperties", false}};
    }

    // Every registered record and enum, and the forms their codecs read by hand.
    void Common(Json& definitions) const {
        // Only records are defined here; components and data assets are added by Content() and
        // Asset(), since each schema has its own set of them.
        for (const TypeInfo* type : TypeRegistry::All()) {
            if (type->kind == TypeKind::Record)
                definitions[type->name] = Members(*type, Json::object());
        }
        for (const EnumInfo* info : TypeRegistry::AllEnums()) {
            Json names = Json::array();
            for (const auto& [name, value] : info->values)
                names.push_back(name);
            definitions[info->name] = {{"description", "a " + info->name + " value, by name"},
                                       {"enum", names}};
        }
        // The pattern takes exactly six or eight hex digits after the '#': "#FF8000" and
        // "#FF800080" pass, "#FFF" does not.
        definitions["color"] = {
            {"description", "\"#RRGGBB\", \"#RRGGBBAA\" (hex), or [r, g, b, a] from 0 to 1"},
            {"anyOf", {{{"type", "string"}, {"pattern", "^#([0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$"}}, Numbers(4)}}};
        definitions["rotation"] = {
            {"description", "a quaternion [x, y, z, w], or {\"euler\": [x, y, z]} in degrees"},
            {"anyOf",
             {Numbers(4),
              {{"type", "object"},
               {"required", {"euler"}},
               {"properties", {{"euler", Numbers(3)}}},
               {"additionalProperties", false}}}}};
        // The pattern is tied to the end only, so any folder may precede it, as in
        // "items/sword.asset.json". The validator picks out files by the same endings, so a change
        // to one has to be made in both.
        definitions["assetPath"] = {
            {"description", "a data asset, by its path relative to the content folder"},
            {"type", "string"},
            {"pattern", "\\.asset\\.json$"}};
        definitions["templatePath"] = {
            {"description", "a template, by its path relative to the content folder"},
            {"type", "string"},
            {"pattern", "\\.template\\.json$"}};
        definitions["id"] = {{"description", "file-local id of an object or component, unique in the file"},
                             {"type", "integer"}};
        definitions["ref"] = {{"description", "the object or component of this file with that id"},
                              {"type", "object"},
                              {"required", {"ref"}},
                              {"properties", {{"ref", Definition("id")}}},
                              {"additionalProperties", false}};
        // The target is only an id, and a schema cannot follow it to the component's type. The
        // method is therefore any string here and the argument any of the four types, unlike
        // timeline markers, whose track names the component.
        definitions["call"] = {
            {"description", "an authored call: a method of the target that content may call"},
            {"type", "object"},
            {"required", {"target", "method"}},
            {"properties",
             {{"target", Definition("ref")},
              {"method", {{"type", "string"}}},
              {"argument", {{"type", {"boolean", "integer", "number", "string"}}}}}},
            {"additionalProperties", false}};
        definitions["curve"] = Curve();
        definitions["gradient"] = Gradient();
        definitions["timelineTrack"] = TimelineTrack();
    }

private:
    // Null is accepted for every target. A DataAsset target adds an asset path, an Object target
    // adds both a path and a "ref", and any other kind adds a "ref" only. With inAsset set the
    // "ref" form drops out, so a component reference inside a data asset can only be null.
    Json Reference(const TypeInfo& target) const {
        // The outer braces make an array holding one object, which lets push_back add further
        // alternatives.
        Json forms = {{{"type", "null"}}};
        const bool asset = target.kind == TypeKind::DataAsset || target.kind == TypeKind::Object;
        const bool object = target.kind != TypeKind::DataAsset;
        if (asset)
            forms.push_back(Definition("assetPath"));
        if (object && !inAsset)
            forms.push_back(Definition("ref"));
        return {{"description", "a " + target.name}, {"anyOf", forms}};
    }

    // The "$ref" resolves only while a record is registered under exactly this name, since
    // Common() takes its keys from the registry. The same holds for Engine::GradientMode and
    // Engine::TimelineClip below.
    static Json Curve() {
        return {{"type", "object"},
                {"properties", {{"keys", {{"type", "array"}, {"items", Definition("Engine::Keyframe")}}}}},
                {"additionalProperties", false}};
    }

    static Json Gradient() {
        const Json time = {{"type", "number"}};
        return {{"type", "object"},
                {"properties",
                 {{"mode", Definition("Engine::GradientMode")},
                  {"colorKeys",
                   {{"type", "array"},
                    {"items",
                     {{"type", "object"},
                      {"properties", {{"color", Definition("color")}, {"time", time}}},
                      {"additionalProperties", false}}}}},
                  {"alphaKeys",
                   {{"type", "array"},
                    {"items",
                     {{"type", "object"},
                      {"properties", {{"alpha", {{"type", "number"}}}, {"time", time}}},
                      {"additionalProperties", false}}}}}}},
                {"additionalProperties", false}};
    }

    // One of three forms; a track's "component" decides which methods its markers and method channels call.
    static Json TimelineTrack() {
        // The loop collects two things side by side: the component names a track may use, and one
        // if/then case for each that narrows the methods its entries may call.
        Json components = Json::array();
        Json byComponent = Json::array();
        for (const TypeInfo* type : TypeRegistry::All()) {
            if (type->kind != TypeKind::Component || type->name == "Engine::Component")
                continue;
            components.push_back(type->name);
            // An animation channel feeds a curve's value to its method, so only methods taking a
            // Float are offered. When a component has none, OneOf() refuses every "method", yet
            // channels that animate a "property" stay valid because they carry no such member.
            Json floatMethods = Json::array();
            for (const MethodInfo* method : MethodsOf(*type)) {
                if (method->argument == ArgumentKind::Float)
                    floatMethods.push_back(method->name);
            }
            const Json marker =
                CallOf(*type, {{"time", {{"type", "number"}, {"minimum", 0}}}}, {"time", "method"});
            // "required" is part of the condition because "properties" alone also passes when
            // "component" is absent, which would apply every component's case to an unbound track.
            // The case narrows the items only; the arrays and the channel's full form are declared
            // once in the schema returned below.
            byComponent.push_back(
                {{"if",
                  {{"required", {"component"}}, {"properties", {{"component", {{"const", type->name}}}}}}},
                 {"then",
                  {{"properties",
                    {{"markers", {{"items", marker}}},
                     {"animation", {{"items", {{"properties", {{"method", OneOf(floatMethods)}}}}}}}}}}}});
        }
        Json properties = Json::array();
        // Three properties times three axes give nine names, from "position.x" to "scale.z".
        for (const char* property : {"position", "rotation", "scale"}) {
            for (const char* axis : {"x", "y", "z"})
                properties.push_back(std::string(property) + "." + axis);
        }
        // "oneOf" wants exactly one match, so a channel drives either a property or a method;
        // naming both or neither is refused.
        const Json channel = {{"type", "object"},
                              {"required", {"curve"}},
                              {"properties",
                               {{"property", {{"enum", properties}}},
                                {"method", {{"type", "string"}}},
                                {"curve", Definition("curve")}}},
                              {"oneOf", {{{"required", {"property"}}}, {{"required", {"method"}}}}},
                              {"additionalProperties", false}};
        const Json clip = Definition("Engine::TimelineClip");
        // The branches separate the forms by their required members. Activation with a component
        // and nothing else matches no branch, activation with animation but no component matches
        // two, and markers alone match none for want of a component; all three are refused. The
        // items of "markers" are left open here because the component's case supplies them.
        return {{"description",
                 "a track bound by name: activation clips, animation channels, or markers that call methods "
                 "of its "
                 "component"},
                {"type", "object"},
                {"required", {"name"}},
                {"properties",
                 {{"name", {{"type", "string"}, {"minLength", 1}}},
                  {"component", {{"enum", components}}},
                  {"activation", {{"type", "array"}, {"items", clip}}},
                  {"animation", {{"type", "array"}, {"items", channel}}},
                  {"markers", {{"type", "array"}}}}},
                {"oneOf",
                 {{{"required", {"activation"}}, {"not", {{"required", {"component"}}}}},
                  {{"required", {"animation"}}},
                  {{"required", {"markers", "component"}}}}},
                {"allOf", byComponent},
                {"additionalProperties", false}};
    }

    bool inAsset;
};

// "type" names the class; each class's own members apply once it is named.
Json ByType(const std::vector<const TypeInfo*>& types, const char* what) {
    // The result is a bundle and not a schema itself: "cases" is no JSON Schema keyword. Callers
    // move "enum" and "description" under the "type" property and "cases" into "allOf". Each case
    // points to a definition named after the class, which the caller has to add.
    Json names = Json::array();
    Json cases = Json::array();
    for (const TypeInfo* type : types) {
        names.push_back(type->name);
        // Requiring "type" in the condition keeps an entry without it from being checked against
        // every class at once.
        cases.push_back(
            {{"if", {{"required", {"type"}}, {"properties", {{"type", {{"const", type->name}}}}}}},
             {"then", Definition(type->name)}});
    }
    return {{"description", std::string("the registered ") + what + " class, by its qualified name"},
            {"enum", names},
            {"cases", cases}};
}

// A type counts when it has the function that creates it: createAsset for data assets, addTo for
// components. Types lacking it are not offered as a "type" value.
std::vector<const TypeInfo*> Concrete(bool assets) {
    std::vector<const TypeInfo*> types;
    for (const TypeInfo* type : TypeRegistry::All()) {
        if (assets ? type->createAsset != nullptr : type->addTo != nullptr)
            types.push_back(type);
    }
    return types;
}

// ordered_json keeps keys in the order they were added, so the same registry order gives the same
// text, which the comparison in WriteIfChanged() relies on.
std::string Text(const Json& schema) {
    return schema.dump(2) + "\n";
}

void WriteIfChanged(const std::filesystem::path& file, const std::string& text) {
    {
        // The inner block closes the reader before the same file is opened for truncation. Both
        // streams are binary, so the comparison is byte for byte and newlines are not translated.
        // A missing file leaves `existing` failed and falls through to the write.
        std::ifstream existing(file, std::ios::binary);
        std::ostringstream read;
        read << existing.rdbuf();
        if (existing && read.str() == text)
            return;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so an error that appears only then, such as a full disk, is
    // still seen by the test below.
    out.close();
    if (!out)
        throw std::runtime_error("cannot write the schema " + file.string() +
                                 "; name a folder that can be written");
}

}  // namespace

std::string ContentSchemas::Content() {
    const SchemaBuilder builder(false);
    Json definitions = Json::object();
    builder.Common(definitions);
    const std::vector<const TypeInfo*> components = Concrete(false);
    Json byType = ByType(components, "component");
    // "type" is fixed to the class's own name, and it has to be listed because Members() refuses
    // anything not among its properties.
    for (const TypeInfo* type : components)
        definitions[type->name] = builder.Members(*type, {{"type", {{"const", type->name}}},
                                                          {"id", Definition("id")},
                                                          {"enabled", {{"type", "boolean"}}}});
    // This level stays open to other members on purpose: "additionalProperties" sees only the
    // properties beside it, so closing it here would refuse every field but "type". The class
    // definition chosen by the case does the closing.
    definitions["component"] = {
        {"type", "object"},
        {"required", {"type"}},
        {"properties", {{"type", {{"enum", byType["enum"]}, {"description", byType["description"]}}}}},
        {"allOf", byType["cases"]}};
    // The range of "layer" matches the 32 bits of a layer mask, where layer 31 is the highest bit.
    // That a parent comes earlier in the file appears only as a description, since a schema cannot
    // compare entries.
    definitions["sceneObject"] = {
        {"type", "object"},
        {"properties",
         {{"id", Definition("id")},
          {"name", {{"type", "string"}}},
          {"parent",
           {{"description", "an object listed earlier in the file"}, {"$ref", "#/definitions/ref"}}},
          {"active", {{"type", "boolean"}}},
          {"layer", {{"type", "integer"}, {"minimum", 0}, {"maximum", 31}}},
          {"position", Numbers(3)},
          {"rotation", Definition("rotation")},
          {"scale", Numbers(3)},
          {"components", {{"type", "array"}, {"items", Definition("component")}}}}},
        {"additionalProperties", false}};
    // "$schema" is listed as a property so that a content file can name its schema for an editor
    // although the root is closed.
    const Json schema = {
        {"$schema", kDraft},
        {"title", "Zandor scene or template file"},
        {"description",
         "Written by zandor --write-schemas from the registered types; the game's own check is zandor "
         "--validate-content."},
        {"type", "object"},
        {"required", {"objects"}},
        {"properties",
         {{"$schema", {{"type", "string"}}},
          {"objects",
           {{"description", "every scene object of the file; a parent is listed before its children"},
            {"type", "array"},
            {"items", Definition("sceneObject")}}}}},
        {"additionalProperties", false},
        {"definitions", definitions}};
    return Text(schema);
}

// In a data asset file the document itself is the asset, so the class definition applies to the
// root. That is why "$schema" is among each class's members here, and why the root is not closed
// by itself.
std::string ContentSchemas::Asset() {
    const SchemaBuilder builder(true);
    Json definitions = Json::object();
    builder.Common(definitions);
    const std::vector<const TypeInfo*> assets = Concrete(true);
    Json byType = ByType(assets, "data asset");
    for (const TypeInfo* type : assets)
        definitions[type->name] =
            builder.Members(*type, {{"$schema", {{"type", "string"}}}, {"type", {{"const", type->name}}}});
    const Json schema = {
        {"$schema", kDraft},
        {"title", "Zandor data asset file"},
        {"description",
         "Written by zandor --write-schemas from the registered types; the game's own check is zandor "
         "--validate-content."},
        {"type", "object"},
        {"required", {"type"}},
        {"properties", {{"type", {{"enum", byType["enum"]}, {"description", byType["description"]}}}}},
        {"allOf", byType["cases"]},
        {"definitions", definitions}};
    return Text(schema);
}

// An existing folder is no error for create_directories. The returned paths include files that
// were left alone because their text had not changed.
std::vector<std::string> ContentSchemas::WriteAll(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        throw std::runtime_error("cannot make the schema folder " + folder.string() + ": " + error.message());
    // Both texts are complete before anything is written, so an exception while building them
    // leaves the folder's schemas as they were.
    const std::vector<std::pair<std::string, std::string>> files = {{"content.schema.json", Content()},
                                                                    {"asset.schema.json", Asset()}};
    std::vector<std::string> written;
    for (const auto& [name, text] : files) {
        WriteIfChanged(folder / name, text);
        written.push_back((folder / name).string());
    }
    return written;
}

}  // namespace Engine
