/*
 * Turns the JSON text of a scene or template into checked, flat tables and builds scene objects
 * from them. Check reads the structure first, filling the tables of objects, components, fields
 * and ids, and then checks the fields with a reader that has no built objects. Build creates the
 * objects and components in file order, and only then reads the fields with a reader that resolves
 * ids to what was created. StockMemory counts beforehand what one copy takes. The tables point
 * into the parsed document, which the ContentFile keeps.
 */
#include "Engine/Content/ContentFile.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "Engine/Content/ContentError.h"
#include "Engine/Content/ContentNode.h"
#include "Engine/Content/ContentReader.h"
#include "Engine/Content/FieldCodec.h"
#include "Engine/Content/QuickJsonParser.h"
#include "Engine/Content/TypeRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/ObjectMemory.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"

namespace Engine {
namespace {

// Calls visit(type) for each component that a component of `type` adds to its own object as it is created.
template <class Visit>
void ForEachAdded(const TypeInfo& type, Visit&& visit) {
    // Base classes are walked too, so that a derived type also counts what its bases declare.
    for (const TypeInfo* declaring = &type; declaring; declaring = declaring->base) {
        for (const TypeInfo* added : declaring->adds)
            visit(*added);
    }
}

}  // namespace

// Reads the fields of a content file: while checking it only validates references and calls; while
// building it resolves them to the objects and components just created.
class ContentFileReader final : public ContentReader {
public:
    // A null `builtObjects` makes the reader check only. Otherwise the list must hold one object
    // for each entry of the file, at the same index, as references index it directly.
    ContentFileReader(const ContentFile& content, const std::vector<SceneObject*>* builtObjects,
                      std::vector<Ref<DataAsset>>* referencedAssets = nullptr)
        : file(content), built(builtObjects), referenced(referencedAssets) {}

    bool Validating() const override { return built == nullptr; }

    DataAsset* LoadAsset(const ContentNode& node, const TypeInfo& type) override {
        DataAsset* asset = ContentReader::LoadAsset(node, type);
        if (referenced)
            referenced->emplace_back(asset);
        return asset;
    }

    Object* ResolveReference(const ContentNode& node, const TypeInfo& type) override {
        // An object with a second member beside "ref" is refused, not read in part.
        const std::optional<ContentNode> idNode =
            node.IsObject() && node.Json().size() == 1 ? node.Find("ref") : std::nullopt;
        if (!idNode)
            node.Expected("reference {\"ref\": id}, asset path or null");
        const ContentFile::Target& target = Find(*idNode);
        const auto& entry = file.objects[target.object];
        // An id given to a component names that one alone; the object's other components are not
        // tried.
        if (target.component >= 0) {
            const TypeInfo& actual =
                *file.ComponentsOf(entry)[static_cast<std::size_t>(target.component)].type;
            if (!actual.IsA(type))
                idNode->Fail("expected a reference to a " + type.name + ", id names a " + actual.name);
            // Null here means checked and found good: a mismatch has been thrown by now.
            return built ? Component(target.object, target.component) : nullptr;
        }
        // From here on the id names a scene object. The wanted type decides what is taken from it:
        // the object itself, its Transform, or its first component in file order that fits.
        if (type.kind == TypeKind::SceneObject || type.type == typeid(Object)) {
            return built ? (*built)[target.object] : nullptr;
        }
        if (type.kind != TypeKind::Component) {
            idNode->Fail("expected a " + type.name + " (an asset path), id names scene object \"" +
                         std::string(entry.name) + "\"");
        }
        // ReadComponent lets no Transform into the component table, so the loop below would not
        // find one.
        if (type.type == typeid(Transform))
            return built ? &(*built)[target.object]->transform() : nullptr;
        const auto components = file.ComponentsOf(entry);
        for (std::size_t i = 0; i < components.size(); ++i) {
            if (components[i].type->IsA(type))
                return built ? Component(target.object, static_cast<int>(i)) : nullptr;
        }
        idNode->Fail("expected a reference to a " + type.name + ", scene object \"" +
                     std::string(entry.name) + "\" has none");
    }

    Delegate<void()> ReadCall(const ContentNode& node) override {
        node.ExpectObject();
        // A misspelled member such as "arguments" is refused here; nothing further down would look
        // at it, and the call would count as having no argument.
        for (const auto& [key, value] : node.Json().items()) {
            if (key != "target" && key != "method" && key != "argument")
                node.Member(key).Fail("unknown member of an authored call");
        }
        const ContentNode targetNode = node.Member("target");
        if (!targetNode.IsObject() || !targetNode.Has("ref"))
            targetNode.Expected("reference {\"ref\": id}");
        const ContentNode idNode = targetNode.Member("ref");
        const ContentFile::Target& target = Find(idNode);
        const ContentNode methodNode = node.Member("method");
        const std::string methodName = methodNode.ReadString();

        const TypeInfo* owner = nullptr;
        const MethodInfo* method = nullptr;
        int component = target.component;
        const auto components = file.ComponentsOf(file.objects[target.object]);
        // A component id searches that component only. An object id tries the methods of
        // SceneObject first and then the components in file order; the first match wins, and
        // `component` is set to it so that the call goes there.
        if (component >= 0) {
            method = components[static_cast<std::size_t>(component)].type->FindMethod(methodName, &owner);
        } else {
            method = TypeRegistry::Of<SceneObject>().FindMethod(methodName, &owner);
            for (std::size_t i = 0; !method && i < components.size(); ++i) {
                method = components[i].type->FindMethod(methodName, &owner);
                if (method)
                    component = static_cast<int>(i);
            }
        }
        if (!method)
            methodNode.Fail("no method \"" + methodName + "\" that content can call on its target");
        // Read before the early return, so that a wrong argument is already reported while
        // checking.
        const CallArgument argument = ReadArgument(node, *method);
        if (!built)
            return {};

        Ref<Object> targetRef(component >= 0 ? static_cast<Object*>(Component(target.object, component))
                                             : static_cast<Object*>((*built)[target.object]));
        // The target is held by a Ref and asked for on each call, as it may be destroyed after the
        // build. The type and the method are captured as pointers, so the registry's entries must
        // outlive the delegate.
        return [targetRef, owner, method, argument] {
            Object* object = targetRef.Get();
            if (!object) {
                Log::Warning("Authored call to \"" + method->name + "\" skipped: its target was destroyed");
                return;
            }
            method->call(owner->fromObject(*object), argument);
        };
    }

private:
    const ContentFile::Target& Find(const ContentNode& idNode) const {
        // A number with a fraction is refused, not rounded to an id.
        if (!idNode.IsNumber() || !idNode.Json().is_number_integer())
            idNode.Expected("integer id");
        const auto found = file.ids.find(idNode.Json().get<std::int64_t>());
        if (found == file.ids.end())
            idNode.Fail("no object or component has id " + idNode.Json().dump());
        return found->second;
    }

    Engine::Component* Component(std::size_t object, int component) const {
        // Components are added in file order after the object's Transform.
        return (*built)[object]->Components()[static_cast<std::size_t>(component) + 1].get();
    }

    // A missing argument passes only for a method that takes none, and a given one only for a
    // method that takes one.
    static CallArgument ReadArgument(const ContentNode& call, const MethodInfo& method) {
        if (!call.Has("argument")) {
            if (method.argument != ArgumentKind::None)
                call.Fail("method \"" + method.name + "\" needs an argument");
            return {};
        }
        const ContentNode argument = call.Member("argument");
        if (method.argument == ArgumentKind::None)
            argument.Fail("method \"" + method.name + "\" takes no argument");
        return ReadCallArgument(argument, method.argument);
    }

    const ContentFile& file;
    const std::vector<SceneObject*>* built;
    // Null while building: only the check collects the assets it loads.
    std::vector<Ref<DataAsset>>* referenced;
};

namespace {

std::pair<std::size_t, std::size_t> LineAndColumn(const std::string& text, std::size_t offset) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

// Where `token` first stands outside a string literal, or 0.
std::size_t FindOutsideStrings(const std::string& text, const std::string& token) {
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (inString) {
            // The character after a backslash is skipped, so that an escaped quote does not end
            // the string.
            if (text[i] == '\\') {
                ++i;
            } else if (text[i] == '"') {
                inString = false;
            }
        } else if (text[i] == '"') {
            inString = true;
        } else if (text.compare(i, token.size(), token) == 0) {
            return i;
        }
    }
    return 0;
}

}  // namespace

std::unique_ptr<nlohmann::json> ContentFile::ParseJson(const std::string& file, const std::string& text) {
    // When the quick parser returns nothing, nlohmann::json parses the text from the start, and
    // either accepts it or tells what is wrong and where.
    if (auto quick = QuickJsonParser::Parse(text))
        return std::make_unique<nlohmann::json>(std::move(*quick));
    try {
        return std::make_unique<nlohmann::json>(nlohmann::json::parse(text));
    } catch (const nlohmann::json::parse_error& error) {
        // The library counts bytes from 1, so byte 5 is offset 4. A byte of 0 is kept at 0, as the
        // subtraction would wrap round to a huge offset.
        const std::size_t offset = error.byte > 0 ? error.byte - 1 : 0;
        const auto [line, column] = LineAndColumn(text, offset);
        std::string reason = error.what();
        // Cuts off the library's own line and column, which the error below already gives as its
        // location.
        if (const auto at = reason.find("parse error at "); at != std::string::npos) {
            if (const auto colon = reason.find(": ", at); colon != std::string::npos)
                reason = reason.substr(colon + 2);
        }
        throw ContentError(file, "line " + std::to_string(line) + ", column " + std::to_string(column),
                           "syntax error: " + reason);
    } catch (const nlohmann::json::exception& error) {
        // A number too large for a double ("1e999") is an out_of_range error that quotes the literal but
        // not its place; parsing stopped at the literal's first occurrence outside a string.
        std::string reason = error.what();
        // Takes "[json.exception.out_of_range.406] number overflow parsing '1e999'" down to the
        // words after the tag. The text between the first and the last quote, 1e999, is then
        // looked for in the file.
        if (const auto tag = reason.find("] "); tag != std::string::npos)
            reason = reason.substr(tag + 2);
        std::size_t offset = 0;
        if (const auto open = reason.find('\''), close = reason.rfind('\'');
            open != std::string::npos && close > open) {
            offset = FindOutsideStrings(text, reason.substr(open + 1, close - open - 1));
        }
        const auto [line, column] = LineAndColumn(text, offset);
        throw ContentError(file, "line " + std::to_string(line) + ", column " + std::to_string(column),
                           "syntax error: " + reason);
    }
}

ContentFile::ContentFile(std::string fileName, std::unique_ptr<nlohmann::json> parsed)
    : file(std::move(fileName)), document(std::move(parsed)) {}

// Defined here, where nlohmann::json is a complete type, which deleting the document needs.
ContentFile::~ContentFile() = default;

std::shared_ptr<const ContentFile> ContentFile::Check(std::string file,
                                                      std::unique_ptr<nlohmann::json> document) {
    std::shared_ptr<ContentFile> content(new ContentFile(std::move(file), std::move(document)));
    // Must come first: a field may refer to an object listed later, so all ids have to be known
    // before any field is checked.
    content->ReadStructure();
    content->CheckFields();
    return content;
}

void ContentFile::ReadStructure() {
    const ContentNode root(*document, file);
    root.ExpectObject();
    for (const auto& [key, value] : document->items()) {
        if (key != "objects" && key != "$schema")
            root.Member(key).Fail("unknown member; a content file holds \"objects\"");
    }
    const ContentNode list = root.Member("objects");
    // Sized once for the whole list, because ReadObject holds a reference to its entry and also
    // counts children in earlier entries.
    objects.resize(list.Size());
    for (std::size_t i = 0; i < objects.size(); ++i)
        ReadObject(list.At(i), i);
}

namespace {

// The members a scene object may have, in the order they are read (and so their problems reported).
enum ObjectMember {
    kId,
    kName,
    kActive,
    kLayer,
    kPosition,
    kRotation,
    kScale,
    kParent,
    kComponents,
    // Not a member but the number of them, which sizes the arrays; it has to stay last.
    kMembers
};
// Each name must stand at the index of its enumerator, since ReadObject uses a name's position
// here as its index into `members`.
constexpr std::string_view kObjectMembers[kMembers] = {"id",       "name",  "active", "layer",     "position",
                                                       "rotation", "scale", "parent", "components"};

}  // namespace

void ContentFile::ReadObject(const ContentNode& node, std::size_t index) {
    node.ExpectObject();
    ObjectEntry& entry = objects[index];
    // One walk over the members finds the known ones and refuses any other before anything is read.
    const nlohmann::json* members[kMembers] = {};
    const nlohmann::json& json = node.Json();
    for (auto it = json.begin(); it != json.end(); ++it) {
        const auto known = std::find(std::begin(kObjectMembers), std::end(kObjectMembers), it.key());
        if (known == std::end(kObjectMembers))
            node.Child(*it, it.key()).Fail("unknown member of a scene object");
        members[known - std::begin(kObjectMembers)] = &*it;
    }
    // Gives nothing for a member the file leaves out, and the entry then keeps its default.
    const auto member = [&](ObjectMember which) -> std::optional<ContentNode> {
        if (!members[which])
            return std::nullopt;
        return node.Child(*members[which], kObjectMembers[which]);
    };
    // A component index of -1 marks the id as naming the object itself.
    if (const auto id = member(kId))
        AddId(*id, {index, -1});
    if (const auto name = member(kName))
        entry.name = name->ReadString();
    if (const auto active = member(kActive))
        entry.active = active->ReadBool();
    if (const auto layer = member(kLayer)) {
        entry.layer = layer->ReadInt();
        if (entry.layer < 0 || entry.layer > 31)
            layer->Fail("expected a layer from 0 to 31, got " + std::to_string(entry.layer));
    }
    // Writes three floats from x onwards, so y and z must follow x directly in memory.
    if (const auto position = member(kPosition))
        position->ReadFloats(&entry.position.x, 3);
    if (const auto rotation = member(kRotation))
        entry.rotation = ReadRotation(*rotation);
    if (const auto scale = member(kScale))
        scale->ReadFloats(&entry.scale.x, 3);
    if (const auto parent = member(kParent)) {
        const std::optional<ContentNode> idNode = parent->IsObject() ? parent->Find("ref") : std::nullopt;
        if (!idNode)
            parent->Expected("reference {\"ref\": id} to an object listed earlier");
        if (!idNode->Json().is_number_integer())
            idNode->Expected("integer id");
        // The id must name an object, not a component, and one with a smaller index. The object's
        // own id is in the table by now, so the index test is what stops an object from being its
        // own parent. Build relies on this order to find each parent already created.
        const auto found = ids.find(idNode->Json().get<std::int64_t>());
        if (found == ids.end() || found->second.component >= 0 || found->second.object >= index) {
            idNode->Fail("the parent must be an object listed before this one");
        }
        entry.parent = static_cast<std::int64_t>(found->second.object);
        // Counted so that the parent is created with room for its children.
        ++objects[found->second.object].children;
    }
    const auto list = member(kComponents);
    if (!list)
        return;
    // The components of all objects share one vector, and each object owns a range of it. With 5
    // components read so far and 2 listed here, this object's range is the indices 5 and 6.
    entry.firstComponent = components.size();
    entry.componentCount = list->Size();
    // Grown before any of them is read, because ReadComponent holds a reference into the vector.
    components.resize(entry.firstComponent + entry.componentCount);
    for (std::size_t c = 0; c < entry.componentCount; ++c)
        ReadComponent(list->At(c), index, c);
    // Waits for the loop above, which sets the type of each component.
    for (const ComponentEntry& component : ComponentsOf(entry))
        ForEachAdded(*component.type, [&](const TypeInfo&) { ++entry.addedCount; });
}

void ContentFile::AddId(const ContentNode& idNode, Target target) {
    if (!idNode.Json().is_number_integer())
        idNode.Expected("integer id");
    // Objects and components share one table, so an object and a component cannot have the same id
    // either.
    if (!ids.emplace(idNode.Json().get<std::int64_t>(), target).second)
        idNode.Fail("duplicate id " + idNode.Json().dump());
}

void ContentFile::ReadComponent(const ContentNode& node, std::size_t object, std::size_t index) {
    node.ExpectObject();
    ComponentEntry& component = components[objects[object].firstComponent + index];
    // The type and the id are picked out in one walk; the fields are read once the type is known.
    const nlohmann::json& json = node.Json();
    auto typeAt = json.end();
    auto idAt = json.end();
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.key() == "type") {
            typeAt = it;
        } else if (it.key() == "id") {
            idAt = it;
        }
    }
    // Without a "type", the node is still asked for the member, so that ContentNode reports the
    // problem.
    const ContentNode typeNode =
        typeAt == json.end() ? node.Member("type") : node.Child(*typeAt, typeAt.key());
    const std::string& typeName = typeNode.ReadString();
    component.type = TypeRegistry::Find(typeName);
    if (!component.type || component.type->kind != TypeKind::Component) {
        typeNode.Fail("unknown component type \"" + typeName + "\"");
    }
    if (!component.type->addTo)
        typeNode.Fail(typeName + " cannot be added: it is abstract or is a Transform");
    if (idAt != json.end())
        AddId(node.Child(*idAt, idAt.key()), {object, static_cast<int>(index)});
    // Fields are kept like components, as a range of one shared vector. A component with "type",
    // "id", "enabled" and two fields of its own adds 2 entries, and its fieldCount is 2.
    component.firstField = fields.size();
    for (auto it = json.begin(); it != json.end(); ++it) {
        // Without an id, `idAt` is the end, which `it` never equals inside the loop.
        if (it == typeAt || it == idAt)
            continue;
        const std::string& key = it.key();
        const ContentNode member = node.Child(*it, key);
        // Taken for each component before its type is asked, so a field that a type itself calls
        // "enabled" would not be reached.
        if (key == "enabled") {
            component.enabled = member.ReadBool();
            continue;
        }
        const TypeInfo* owner = nullptr;
        const FieldInfo* field = component.type->FindField(key, &owner);
        if (!field)
            member.Fail("unknown field \"" + key + "\" of " + typeName);
        // Points at the value inside the document, which therefore must not be changed or replaced
        // while the tables are in use.
        fields.push_back({field, owner, key, &*it});
    }
    component.fieldCount = fields.size() - component.firstField;
}

template <class Visit>
void ContentFile::ForEachField(Visit visit) const {
    // The nodes are made anew on each walk, from the indices and the stored values, so no field
    // has to be looked up by its key again.
    const ContentNode root(*document, file);
    const ContentNode list = root.Member("objects");
    for (std::size_t o = 0; o < objects.size(); ++o) {
        const std::span<const ComponentEntry> components = ComponentsOf(objects[o]);
        // Such an object may have no "components" member to ask for.
        if (components.empty())
            continue;
        const ContentNode objectNode = list.At(o);
        const ContentNode componentList = objectNode.Member("components");
        for (std::size_t c = 0; c < components.size(); ++c) {
            const ContentNode componentNode = componentList.At(c);
            for (const Field& field : FieldsOf(components[c]))
                visit(o, c, field, componentNode.Child(*field.value, field.key));
        }
    }
}

void ContentFile::CheckFields() {
    ContentFileReader reader(*this, nullptr, &referencedAssets);
    ForEachField([&](std::size_t, std::size_t, const Field& field, const ContentNode& node) {
        field.field->check(node, reader);
    });
}

std::span<const ContentFile::ComponentEntry> ContentFile::ComponentsOf(const ObjectEntry& entry) const {
    // Made from indices on each call. A span held while the file is still being read would point
    // at the old storage once the vector grows.
    return std::span(components).subspan(entry.firstComponent, entry.componentCount);
}

std::span<const ContentFile::Field> ContentFile::FieldsOf(const ComponentEntry& component) const {
    return std::span(fields).subspan(component.firstField, component.fieldCount);
}

// Null for a file with no root as well as for one with several.
const ContentFile::ObjectEntry* ContentFile::SingleRoot() const {
    const auto isRoot = [](const ObjectEntry& entry) { return entry.parent < 0; };
    if (std::count_if(objects.begin(), objects.end(), isRoot) != 1)
        return nullptr;
    return &*std::find_if(objects.begin(), objects.end(), isRoot);
}

bool ContentFile::RootCarries(const TypeInfo& type) const {
    if (!SingleRoot())
        return false;
    // Any single root will do here, as each scene object has a Transform.
    if (type.kind == TypeKind::SceneObject || type.type == typeid(Transform))
        return true;
    return RootComponentOf(type) != nullptr;
}

const TypeInfo* ContentFile::RootComponentOf(const TypeInfo& type) const {
    const ObjectEntry* root = SingleRoot();
    if (!root)
        return nullptr;
    // Each call of ComponentsOf makes a new span, but over the same storage, so the iterators
    // match and outlive the spans.
    const auto found =
        std::find_if(ComponentsOf(*root).begin(), ComponentsOf(*root).end(),
                     [&](const ComponentEntry& component) { return component.type->IsA(type); });
    return found == ComponentsOf(*root).end() ? nullptr : found->type;
}

// `stocked` is a running total: Assets passes the same counts for each template it loads. This
// file's blocks are added to it, and the memory is then stocked for the total.
void ContentFile::StockMemory(ObjectMemory::BlockCounts& stocked) const {
    // Build takes its list from builtLists too; this grows one to a slot per object.
    const NestedScratch<std::vector<SceneObject*>>::Use scratch(builtLists);
    scratch->reserve(objects.size());
    // Each object's components with its Transform.
    std::size_t componentTotal = objects.size();
    const auto countOne = [&](const TypeInfo& type) { ObjectMemory::Count(stocked, type.instanceSize); };
    for (const ObjectEntry& entry : objects) {
        // Two objects, the first with 3 components that add 1 more, come to 2 + 4 = 6 in the end.
        componentTotal += entry.componentCount + entry.addedCount;
        SceneObject::CountMemory(stocked, CapacityOf(entry));
        for (const ComponentEntry& component : ComponentsOf(entry)) {
            countOne(*component.type);
            ForEachAdded(*component.type, countOne);
            CountRecycledFields(component, stocked);
        }
    }
    for (const Ref<DataAsset>& asset : referencedAssets) {
        // A Ref can be empty by now, and then has nothing to count.
        if (const DataAsset* held = asset.Get())
            held->CountHolderMemory(stocked);
    }
    ReserveListedCopies();
    Runtime::Current().ReserveForHierarchy(objects.size(), componentTotal);
    ObjectMemory::Stock(stocked);
}

void ContentFile::ReserveListedCopies() const {
    // Copies per class, so that each system's list grows once.
    std::vector<std::pair<const TypeInfo*, std::size_t>> listed;
    const auto countCopy = [&](const TypeInfo& type) {
        if (!type.reserveCopies)
            return;
        // A file with three components of one class and one of another ends in two calls, with 3
        // and 1.
        const auto found = std::find_if(listed.begin(), listed.end(),
                                        [&](const auto& copies) { return copies.first == &type; });
        if (found == listed.end())
            listed.emplace_back(&type, 1);
        else
            ++found->second;
    };
    for (const ComponentEntry& component : components) {
        countCopy(*component.type);
        ForEachAdded(*component.type, countCopy);
    }
    for (const auto& [type, copies] : listed)
        type->reserveCopies(copies);
}

void ContentFile::CountRecycledFields(const ComponentEntry& component,
                                      ObjectMemory::BlockCounts& stocked) const {
    for (const Field& field : FieldsOf(component)) {
        if (!field.field->recycledBytes)
            continue;
        const nlohmann::json& value = *field.value;
        // nlohmann::json gives any string the size 1, so its length is taken from the string
        // itself. An array of 4 values counts as 4.
        const std::size_t elements =
            value.is_string() ? value.get_ref<const std::string&>().size() : value.size();
        if (const std::size_t bytes = field.field->recycledBytes(elements); bytes > 0)
            ObjectMemory::Count(stocked, bytes);
    }
}

// Used both to count memory and to create the object, so that the two agree.
ObjectCapacity ContentFile::CapacityOf(const ObjectEntry& entry) {
    return ObjectCapacity{entry.componentCount + entry.addedCount, entry.children};
}

std::vector<SceneObject*> ContentFile::Build(Transform* parent, const std::optional<Pose>& pose) const {
    std::vector<SceneObject*> roots;
    Build(parent, pose, roots);
    return roots;
}

void ContentFile::Build(Transform* parent, const std::optional<Pose>& pose,
                        std::vector<SceneObject*>& roots) const {
    Runtime& runtime = Runtime::Current();
    const NestedScratch<std::vector<SceneObject*>>::Use scratch(builtLists);
    std::vector<SceneObject*>& built = *scratch;
    // A list used before is emptied first. It then gets the objects that have no parent in the
    // file, in file order.
    roots.clear();
    built.reserve(objects.size());
    // Ended on both ways out: after the fields are read, or after the roots of a failed build are
    // destroyed.
    runtime.BeginCreationBatch();
    try {
        for (const ObjectEntry& entry : objects) {
            // A parent has a smaller index than its child, so it is already in `built`. An object
            // without one goes under the `parent` passed in.
            Transform* owner =
                entry.parent >= 0 ? &built[static_cast<std::size_t>(entry.parent)]->transform() : parent;
            SceneObject& object =
                runtime.CreateObject(std::string(entry.name), owner, entry.active, CapacityOf(entry));
            object.SetLayer(entry.layer);
            Transform& transform = object.transform();
            transform.SetLocalPosition(entry.position);
            transform.SetLocalRotation(entry.rotation);
            transform.SetLocalScale(entry.scale);
            if (entry.parent < 0) {
                // Comes after the local values, so that the given pose replaces the file's
                // position and rotation; the file's scale stays.
                if (pose)
                    transform.SetPositionAndRotation(pose->position, pose->rotation);
                // Listed before its components are added, so that the root is still destroyed
                // below when one of them throws.
                roots.push_back(&object);
            }
            for (const ComponentEntry& component : ComponentsOf(entry)) {
                Engine::Component& added = component.type->addTo(object);
                if (!component.enabled)
                    added.SetEnabled(false);
            }
            // Pushed once per entry, so an object's index here is its index in the file; parents,
            // references and fields all count on that.
            built.push_back(&object);
        }
        // Starts only when every object and component exists, so that a field can refer to one
        // listed later.
        ContentFileReader reader(*this, &built);
        ForEachField([&](std::size_t o, std::size_t c, const Field& field, const ContentNode& node) {
            Engine::Component& instance = *built[o]->Components()[c + 1];
            field.field->read(node, field.owner->fromObject(instance), reader);
        });
    } catch (...) {
        // The roots are enough, as every other object built here hangs below one of them.
        for (SceneObject* root : roots)
            runtime.DestroyImmediate(*root);
        runtime.EndCreationBatch();
        throw;
    }
    runtime.EndCreationBatch();
}

}  // namespace Engine
