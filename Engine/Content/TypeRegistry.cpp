/*
 * Keeps the process-wide tables of described classes and enums, and looks them up by C++ type or
 * by name. Register adds a class under its type first, runs its description, then calls Described
 * to index it by its final name. Pointers and references to entries are handed out freely, so
 * entries are not moved or removed.
 */
#include "Engine/Content/TypeRegistry.h"

#include "Engine/Core/TypeName.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

namespace Engine {
namespace {

struct Tables {
    // Growing a deque at its end leaves its elements in place; in a vector, the index pointers,
    // base pointers and the builder's reference would dangle.
    std::deque<TypeInfo> types;  // stable addresses
    std::unordered_map<std::type_index, TypeInfo*> byType;
    // Described types by name, first registered first: content names a class for every component it holds.
    std::unordered_map<std::string_view, TypeInfo*> byName;
    std::unordered_map<std::type_index, EnumInfo> enums;
};

Tables& Registry() {
    // Built on first use, so the tables exist however early a registration runs.
    static Tables tables;
    return tables;
}

}  // namespace

std::string TypeRegistry::QualifiedName(const std::type_info& type) {
    return TypeName(type);
}

TypeInfo* TypeRegistry::Existing(std::type_index type) {
    auto& byType = Registry().byType;
    const auto found = byType.find(type);
    return found == byType.end() ? nullptr : found->second;
}

TypeInfo& TypeRegistry::Add(TypeInfo info) {
    Tables& tables = Registry();
    TypeInfo& added = tables.types.emplace_back(std::move(info));
    // The key comes from the stored entry because info has been moved from. Indexing before the
    // description runs lets a class be found by type while it is still being described.
    tables.byType[added.type] = &added;
    return added;
}

// TypeBuilder's Base and Adds come through here while a class is described, so the classes they
// name have to be registered earlier.
const TypeInfo& TypeRegistry::Of(const std::type_info& type) {
    if (const TypeInfo* info = Find(std::type_index(type)))
        return *info;
    throw std::logic_error("Engine::TypeRegistry: " + QualifiedName(type) +
                           " is not registered; add TypeRegistry::Register<" + QualifiedName(type) +
                           ">() to its layer's registration function");
}

// Returns nullptr for an unregistered type. TypeBuilder::Blank takes the Component and DataAsset
// bases from here, so registering those late would leave a null base in classes derived from them.
const TypeInfo* TypeRegistry::Find(std::type_index type) {
    return Existing(type);
}

void TypeRegistry::Described(TypeInfo& info) {
    // The key is a view into info.name, so the name must not change from here on. When two classes
    // share a name, emplace keeps the first; the second is still found by type.
    Registry().byName.emplace(info.name, &info);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    Tables& tables = Registry();
    if (const auto found = tables.byName.find(name); found != tables.byName.end())
        return found->second;
    // A type still being described is not in the index yet.
    for (TypeInfo& info : tables.types) {
        if (info.name == name)
            return &info;
    }
    return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> all;
    for (const TypeInfo& info : Registry().types)
        all.push_back(&info);
    return all;
}

std::vector<const EnumInfo*> TypeRegistry::AllEnums() {
    std::vector<const EnumInfo*> all;
    for (const auto& [type, info] : Registry().enums)
        all.push_back(&info);
    // The hash map has no dependable order; sorting by name makes the list the same from run to
    // run.
    std::sort(all.begin(), all.end(), [](const EnumInfo* a, const EnumInfo* b) { return a->name < b->name; });
    return all;
}

void TypeRegistry::AddEnum(std::type_index type, EnumInfo info) {
    // Registering an enum again replaces its names in the same entry, so references from EnumOf
    // still refer to it.
    Registry().enums.insert_or_assign(type, std::move(info));
}

const EnumInfo& TypeRegistry::EnumOf(const std::type_info& type) {
    auto& enums = Registry().enums;
    const auto found = enums.find(std::type_index(type));
    if (found == enums.end()) {
        throw std::logic_error("Engine::TypeRegistry: enum " + QualifiedName(type) +
                               " is not registered; add TypeRegistry::RegisterEnum<" + QualifiedName(type) +
                               ">");
    }
    return found->second;
}

}  // namespace Engine
