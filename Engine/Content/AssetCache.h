#pragma once
#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Engine/Content/FileStamp.h"
#include "Engine/Core/DataAsset.h"
#include "Engine/Core/ObjectMemory.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Runtime.h"

namespace Engine {

class ContentFile;

// What one Runtime has loaded, by path relative to Assets/: data assets (shared by every reference) and
// parsed templates; and what it could not load, so that every file is read once.
class AssetCache : public RuntimeService {
public:
    // For an executable whose process ends with its Runtime: the parsed files are then left to the operating
    // system, which takes their memory back at once, instead of being freed node by node on the way out.
    static void LeaveFilesToProcessExit();
    ~AssetCache() override;

    std::unordered_map<std::string, Ref<DataAsset>> assets;
    std::unordered_map<std::string, std::shared_ptr<const ContentFile>> templates;
    // The problem a file failed with, given again to every later reference to it.
    std::unordered_map<std::string, std::exception_ptr> failed;
    // How many files the longest chain of references from a loaded file holds, itself included.
    std::unordered_map<std::string, std::size_t> chainLengths;
    std::unordered_set<std::string> loading;  // files being read now, to catch cycles
    // The files each loaded file names (data assets, templates), so that what uses a changed file is known.
    std::unordered_map<std::string, std::unordered_set<std::string>> references;
    std::vector<std::string> reading;  // the files being read now, outermost first
    // How each file was on disk as it was read (or failed to be), so that a change made soon after is seen.
    std::unordered_map<std::string, FileStamp> stamps;
    // One per file being read, outermost first: the longest chain below it found so far, itself included.
    std::vector<std::size_t> chain;
    // The object memory that one copy of each loaded template takes, together.
    ObjectMemory::BlockCounts stockedMemory{};
};

}  // namespace Engine
