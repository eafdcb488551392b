#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include "Engine/Core/NestedScratch.h"
#include "Engine/Core/ObjectMemory.h"
#include "Engine/Core/Ref.h"

namespace Engine {

class DataAsset;
class SceneObject;
class Transform;
struct ObjectCapacity;
class ContentNode;
struct FieldInfo;
struct TypeInfo;

// World position and rotation for the root of a created template.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// A scene or template file, parsed and checked completely, ready to build any number of times.
// Format: {"objects": [{"id", "name", "parent": {"ref": id}, "active", "layer", "position", "rotation",
// "scale", "components": [{"type", "id", "enabled", `<fields>`...}]}]}; a parent is listed before its
// children.
class ContentFile {
public:
    // Parses JSON text; a syntax error names the line and column. Safe off the main thread.
    static std::unique_ptr<nlohmann::json> ParseJson(const std::string& file, const std::string& text);
    // Checks a parsed file: structure, types, fields, references, assets and templates it names. Builds
    // nothing; throws ContentError for the first problem. Main thread only (it loads what it references).
    static std::shared_ptr<const ContentFile> Check(std::string file,
                                                    std::unique_ptr<nlohmann::json> document);

    ~ContentFile();
    const std::string& File() const { return file; }
    std::size_t ObjectCount() const { return objects.size(); }
    // True when the file has exactly one root and it carries a `type` (or `type` is SceneObject/Transform).
    bool RootCarries(const TypeInfo& type) const;
    // The class of the first component on the single root that is a `type`; null when there is none.
    const TypeInfo* RootComponentOf(const TypeInfo& type) const;

    // Builds every object, roots under `parent` or in the active scene; with a pose the single root is
    // placed there in world space. OnCreate and OnEnable run once the whole file is built. Returns the roots.
    std::vector<SceneObject*> Build(Transform* parent, const std::optional<Pose>& pose) const;
    // The same into a list the caller keeps, cleared first, so that building again allocates no list.
    void Build(Transform* parent, const std::optional<Pose>& pose, std::vector<SceneObject*>& roots) const;
    // Sets aside the memory that one build takes: its list of built objects, the object memory of its
    // objects, their components and what the assets it references size in their holders, added to `stocked`,
    // what the templates loaded before it took (see ObjectMemory::Stock). A template does when it loads, so
    // that its first copy in play asks the heap for none of it.
    void StockMemory(ObjectMemory::BlockCounts& stocked) const;

private:
    // A field as written: its place (and so the pointer a problem names) is worked out only when it is read.
    struct Field {
        const FieldInfo* field;
        const TypeInfo* owner;
        std::string_view key;         // held by the document
        const nlohmann::json* value;  // likewise
    };
    // Each object's components, and each component's fields, are runs of one list for the whole file.
    struct ComponentEntry {
        const TypeInfo* type;
        bool enabled = true;
        std::size_t firstField = 0;
        std::size_t fieldCount = 0;
    };
    struct ObjectEntry {
        std::string_view name;     // held by the document
        std::int64_t parent = -1;  // index into objects
        std::size_t children = 0;
        bool active = true;
        int layer = 0;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        std::size_t firstComponent = 0;
        std::size_t componentCount = 0;
        std::size_t addedCount = 0;  // components its components add as they are created
    };
    // What a file-local id names: an object, or one component of it.
    struct Target {
        std::size_t object;
        int component;  // -1: the object itself
    };
    friend class ContentFileReader;

    ContentFile(std::string file, std::unique_ptr<nlohmann::json> document);
    std::span<const ComponentEntry> ComponentsOf(const ObjectEntry& entry) const;
    static ObjectCapacity CapacityOf(const ObjectEntry& entry);
    // Tells each class that keeps its copies in a system's list how many copies one build makes.
    void ReserveListedCopies() const;
    // Adds the object memory its authored lists and texts kept there take.
    void CountRecycledFields(const ComponentEntry& component, ObjectMemory::BlockCounts& stocked) const;
    std::span<const Field> FieldsOf(const ComponentEntry& component) const;
    const ObjectEntry* SingleRoot() const;
    void ReadStructure();
    void ReadObject(const ContentNode& node, std::size_t index);
    void ReadComponent(const ContentNode& node, std::size_t object, std::size_t index);
    void AddId(const ContentNode& idNode, Target target);
    void CheckFields();
    // Calls visit(object index, component index, field, its node) for every field of every component.
    template <class Visit>
    void ForEachField(Visit visit) const;

    std::string file;
    std::unique_ptr<nlohmann::json> document;
    std::vector<ObjectEntry> objects;
    std::vector<ComponentEntry> components;
    std::vector<Field> fields;
    std::unordered_map<std::int64_t, Target> ids;
    std::vector<Ref<DataAsset>> referencedAssets;  // one per reference, as checked
    // The objects of a build in progress; a hook run by the build may build this file again.
    mutable NestedScratch<std::vector<SceneObject*>> builtLists;
};

}  // namespace Engine
