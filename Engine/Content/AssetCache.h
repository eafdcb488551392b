#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "Engine/Core/DataAsset.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Runtime.h"

namespace Engine {

class ContentFile;

// What one Runtime has loaded, by path relative to Assets/: data assets (shared by every reference) and
// parsed templates.
class AssetCache : public RuntimeService {
public:
    std::unordered_map<std::string, Ref<DataAsset>> assets;
    std::unordered_map<std::string, std::shared_ptr<const ContentFile>> templates;
    std::unordered_set<std::string> loading;  // files being read now, to catch cycles
};

}  // namespace Engine
