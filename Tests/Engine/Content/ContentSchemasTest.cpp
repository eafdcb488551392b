/*
 * Parses the schema texts that ContentSchemas builds for content files and for data assets, and
 * checks them against the types registered for the test. Registration happens in the fixtures'
 * constructors, so it is complete before a test body asks for a schema. The tests pick single
 * definitions out of the parsed tree and compare whole JSON values, so a keyword too many fails as
 * surely as one missing. The last test walks both trees from the root to follow their references.
 */
#include "Engine/Content/ContentSchemas.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "ContentFixture.h"
#include "Engine/Core/Component.h"

using Testing::ContentTest;

namespace {

using Json = nlohmann::json;

// One method takes no argument and the other a float, and the first is registered under a name
// that differs from its C++ name. The marker test needs both differences.
struct Beacon : Engine::Component {
    void Blink() {}
    void Dim(float) {}
    static void Describe(Engine::TypeBuilder<Beacon>& type) {
        type.Name("Testing::Beacon").Method<&Beacon::Blink>("_Blink").Method<&Beacon::Dim>("Dim");
    }
};

class ContentSchemasTest : public ContentTest {
protected:
    // The base constructor has already registered the engine's types and the fixture's. This runs
    // once for each test, so the same type is registered again whenever several tests share a
    // process.
    ContentSchemasTest() { Engine::TypeRegistry::Register<Beacon>(); }

    // The result points into the schema passed in, so that schema must be a named variable that
    // outlives it. A missing definition makes at() throw, which fails the test.
    static const Json& Definition(const Json& schema, const std::string& name) {
        return schema.at("definitions").at(name);
    }
};

// Every "$ref" names a definition of the same file, so that an editor can follow all of them.
void ExpectReferencesResolve(const Json& schema, const Json& node) {
    // The schema stays the root through the whole recursion, as the definitions are looked up
    // there, while the node moves down.
    if (node.is_object()) {
        if (const auto ref = node.find("$ref"); ref != node.end()) {
            const std::string target = ref->get<std::string>();
            // A search from position 0 backwards can match only at the start, so 0 means the
            // prefix is there. A failed assertion leaves this call alone; the callers go on with
            // the siblings.
            ASSERT_EQ(target.rfind("#/definitions/", 0), 0u) << target;
            // The prefix is 14 characters long, so "#/definitions/color" leaves "color" to look
            // up.
            EXPECT_TRUE(schema.at("definitions").contains(target.substr(14))) << target;
        }
    }
    // Objects and arrays are both walked by their values; a scalar ends the recursion.
    if (node.is_structured()) {
        for (const Json& child : node)
            ExpectReferencesResolve(schema, child);
    }
}

}  // namespace

TEST_F(ContentSchemasTest, AComponentListsItsFieldsByKind) {
    const Json schema = Json::parse(Engine::ContentSchemas::Content());
    const Json& crate = Definition(schema, "Testing::Crate").at("properties");
    struct Case {
        const char* field;
        Json expected;
    };
    // A braced list becomes a JSON object when each element is a pair that starts with a string,
    // and an array otherwise. This is why the alternatives under "anyOf" carry an extra pair of
    // braces: without it each would be a plain array.
    const Case cases[] = {
        {"count", {{"type", "integer"}, {"minimum", -2147483648}, {"maximum", 2147483647}}},
        {"weight", {{"type", "number"}}},
        {"open", {{"type", "boolean"}}},
        {"offset", {{"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", 3}, {"maxItems", 3}}},
        {"tint", {{"$ref", "#/definitions/color"}}},
        {"mood", {{"$ref", "#/definitions/Testing::Mood"}}},
        {"range", {{"$ref", "#/definitions/Testing::Range"}}},
        {"sizes",
         {{"type", "array"},
          {"items", {{"type", "integer"}, {"minimum", -2147483648}, {"maximum", 2147483647}}}}},
        {"onOpen", {{"type", "array"}, {"items", {{"$ref", "#/definitions/call"}}}}},
        {"neighbour",
         {{"description", "a Testing::Crate"},
          {"anyOf", {{{"type", "null"}}, {{"$ref", "#/definitions/ref"}}}}}},
        {"counter",
         {{"description", "a Testing::Counter"},
          {"anyOf", {{{"type", "null"}}, {{"$ref", "#/definitions/assetPath"}}}}}},
        {"spawn",
         {{"description", "a template whose root carries a Testing::Crate"},
          {"anyOf", {{{"type", "null"}}, {{"$ref", "#/definitions/templatePath"}}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(crate.at(c.field), c.expected);
    }
    // Arrays compare in order, so the names must come as they were registered, Calm before Angry,
    // and not sorted.
    EXPECT_EQ(Definition(schema, "Testing::Mood").at("enum"), Json({"Calm", "Angry"}));
    EXPECT_EQ(Definition(schema, "Testing::Crate").at("additionalProperties"), false);
    EXPECT_EQ(Definition(schema, "Testing::Range").at("properties").size(), 2u);
}

TEST_F(ContentSchemasTest, OnlyRegisteredConcreteTypesCanBeNamed) {
    const Json content = Json::parse(Engine::ContentSchemas::Content());
    // The content schema keeps the component names in a definition of their own, while the asset
    // schema below lists its types right at the top level.
    const Json& components = Definition(content, "component").at("properties").at("type").at("enum");
    EXPECT_NE(std::find(components.begin(), components.end(), "Testing::Crate"), components.end());
    // A Crate field may refer to a Transform, yet a file must not name one as a component's type.
    EXPECT_EQ(std::find(components.begin(), components.end(), "Engine::Transform"), components.end());
    const Json asset = Json::parse(Engine::ContentSchemas::Asset());
    const Json& assets = asset.at("properties").at("type").at("enum");
    EXPECT_NE(std::find(assets.begin(), assets.end(), "Testing::Counter"), assets.end());
    // A data asset refers to files only.
    EXPECT_EQ(Definition(asset, "Testing::Counter").at("properties").at("value").at("type"), "integer");
}

TEST_F(ContentSchemasTest, MarkersNameTheMethodsTheirComponentRegisters) {
    const Json schema = Json::parse(Engine::ContentSchemas::Asset());
    const Json& cases = Definition(schema, "timelineTrack").at("allOf");
    // Each case pairs an "if" on the component's name with a "then" for its members. The lookup
    // uses at(), so a case of another shape before the match would throw.
    const auto beacon = std::find_if(cases.begin(), cases.end(), [](const Json& c) {
        return c.at("if").at("properties").at("component").at("const") == "Testing::Beacon";
    });
    ASSERT_NE(beacon, cases.end());
    const Json& then = beacon->at("then").at("properties");
    const Json& marker = then.at("markers").at("items");
    // SetEnabled is offered although Beacon's own Describe does not register it.
    EXPECT_EQ(marker.at("properties").at("method").at("enum"), Json({"_Blink", "Dim", "SetEnabled"}));
    // Of the three methods only the one that takes a float is left for an animation; _Blink has no
    // parameter to receive a value.
    EXPECT_EQ(then.at("animation").at("items").at("properties").at("method").at("enum"), Json({"Dim"}));
}

TEST_F(ContentSchemasTest, EveryReferenceNamesADefinition) {
    for (const std::string& text : {Engine::ContentSchemas::Content(), Engine::ContentSchemas::Asset()}) {
        const Json schema = Json::parse(text);
        ExpectReferencesResolve(schema, schema);
    }
}
