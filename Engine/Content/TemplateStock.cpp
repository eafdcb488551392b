#include "Engine/Content/TemplateStock.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Engine {
namespace {

using Entry = std::pair<std::type_index, TemplateStock::StockCopy>;

// A handful of classes at most: a list is searched faster than a map is hashed.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

std::vector<Entry>::iterator Find(std::type_index type) {
    return std::find_if(Entries().begin(), Entries().end(),
                        [&](const Entry& entry) { return entry.first == type; });
}

}  // namespace

void TemplateStock::Register(std::type_index type, StockCopy stock) {
    if (const auto found = Find(type); found != Entries().end())
        found->second = stock;
    else
        Entries().emplace_back(type, stock);
}

void TemplateStock::ForCopyOf(std::type_index type) {
    if (const auto found = Find(type); found != Entries().end())
        found->second();
}

}  // namespace Engine
