#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Engine {

class DataAsset;

// Reads changed content files again in a running game, for live reload. What is already built keeps the
// assets and templates it was built from; what is built or looked up afterwards gets the new ones. Main
// thread only, between loads.
class AssetReload {
public:
    // Forgets the `changed` files and every loaded file that refers to one of them (directly or through
    // others), reads each of them again (a data asset as a data asset, a template as a template), then
    // calls `check`, which may load more and throw. Returns the files read again, in path order. When a
    // file has a problem or `check` throws, the current Runtime's content is put back as it was, the
    // assets made meanwhile are destroyed, and the problem is thrown on (a ContentError names the file).
    static std::vector<std::string> Reread(const std::vector<std::string>& changed,
                                           const std::function<void()>& check = {});

    // The path a loaded data asset was read from; empty for one made in code.
    static std::string PathOf(const DataAsset& asset);
};

}  // namespace Engine
