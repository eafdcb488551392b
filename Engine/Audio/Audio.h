#pragma once
#include <string_view>

namespace Engine {

class AudioService;

// The current Runtime's sounds (see AudioService); throws std::logic_error when no Runtime exists.
class Audio {
public:
    static AudioService& Service();
    static void Play(std::string_view name);
    static void SetMuted(bool value);
    static bool Muted();
};

}  // namespace Engine
