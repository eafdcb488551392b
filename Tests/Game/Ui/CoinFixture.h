#pragma once
#include <gtest/gtest.h>

#include <string>

#include "Engine/Cameras/CameraTypes.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Particles/ParticleTypes.h"
#include "Engine/Physics/PhysicsTypes.h"
#include "Engine/Ui/UiTypes.h"
#include "Scripts/ZandorLayer.h"
#include "Support/AssetFolder.h"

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
    CoinTest() : runtime(Registered()) {
        Write("templates/CoinBurst.template.json", Burst(1, 80));
        Write("templates/FastCoinBurst.template.json", Burst(1, 800));
        Write("templates/FiveCoinBurst.template.json", Burst(5, 80));
        Write("templates/StrayBurst.template.json", kStrayBurst);
    }

    static Engine::RuntimeSettings Registered() {
        Velnor::Zandor::RegisterLayer();
        Engine::RegisterCameraTypes();
        Engine::RegisterUiTypes();
        Engine::RegisterPhysicsTypes();
        Engine::RegisterParticleTypes();
        return {};
    }

    static std::string Burst(int value, int pull) {
        std::string text = kCoinBurst;
        text.replace(text.find("VALUE"), 5, std::to_string(value));
        text.replace(text.find("PULL"), 4, std::to_string(pull));
        return text;
    }

    void Write(const std::string& path, const std::string& text) const { assets.Write(path, text); }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            runtime.Tick(1.0f / 60.0f);
    }

    AssetFolder assets{"zandor-coins"};
    Engine::Runtime runtime;
};

}  // namespace Testing
