#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Engine/Cameras/CameraTypes.h"
#include "Engine/Content/Assets.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Particles/ParticleTypes.h"
#include "Engine/Physics/PhysicsTypes.h"
#include "Engine/Ui/UiTypes.h"
#include "Scripts/ZandorLayer.h"

namespace Testing {

// A coin burst that flies into its sibling "Counter" and dies there: twelve particles per ten coins over
// half a second, each taking about half a second to arrive (PULL 80) or a sixth of one (PULL 800).
constexpr const char* kCoinBurst = R"({"objects": [{"name": "CoinBurst", "components": [
    {"type": "Engine::ParticleSystem", "duration": 0.5, "looping": false, "startLifetime": 3, "startSpeed": 2,
     "shape": "Sphere", "shapeRadius": 0.2, "forceTarget": "Path", "forceTargetPath": "Counter",
     "forceStrength": PULL, "drag": 4, "collisionEnabled": true, "collidesWith": 1073741824},
    {"type": "Velnor::Zandor::Ui::CurrencyExplosion", "value": VALUE}]}]})";

// A burst whose coins fly off and fade without touching anything.
constexpr const char* kStrayBurst = R"({"objects": [{"name": "StrayBurst", "components": [
    {"type": "Engine::ParticleSystem", "duration": 0.5, "looping": false, "startLifetime": 0.4, "startSpeed": 3,
     "shape": "Sphere", "shapeRadius": 0.2},
    {"type": "Velnor::Zandor::Ui::CurrencyExplosion"}]}]})";

// A temporary Assets/ folder with the burst templates, and a Runtime with every type the coins use.
class CoinTest : public ::testing::Test {
protected:
    CoinTest() : root(MakeRoot()), runtime(Registered()) {}
    ~CoinTest() override {
        Engine::Assets::SetRoot({});
        std::filesystem::remove_all(root);
    }

    static Engine::RuntimeSettings Registered() {
        Velnor::Zandor::RegisterLayer();
        Engine::RegisterCameraTypes();
        Engine::RegisterUiTypes();
        Engine::RegisterPhysicsTypes();
        Engine::RegisterParticleTypes();
        return {};
    }

    static std::filesystem::path MakeRoot() {
        static int next = 0;
        const auto folder = std::filesystem::temp_directory_path() /
                            ("zandor-coins-" + std::to_string(::getpid()) + "-" + std::to_string(next++));
        Engine::Assets::SetRoot(folder);
        Write(folder, "templates/CoinBurst.template.json", Burst(1, 80));
        Write(folder, "templates/FastCoinBurst.template.json", Burst(1, 800));
        Write(folder, "templates/FiveCoinBurst.template.json", Burst(5, 80));
        Write(folder, "templates/StrayBurst.template.json", kStrayBurst);
        return folder;
    }

    static std::string Burst(int value, int pull) {
        std::string text = kCoinBurst;
        text.replace(text.find("VALUE"), 5, std::to_string(value));
        text.replace(text.find("PULL"), 4, std::to_string(pull));
        return text;
    }

    static void Write(const std::filesystem::path& folder, const std::string& path, const std::string& text) {
        const auto file = folder / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    void Write(const std::string& path, const std::string& text) const { Write(root, path, text); }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            runtime.Tick(1.0f / 60.0f);
    }

    std::filesystem::path root;
    Engine::Runtime runtime;
};

}  // namespace Testing
