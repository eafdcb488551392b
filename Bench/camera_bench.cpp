#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Engine/Cameras/Camera.h"
#include "Engine/Cameras/CameraBrain.h"
#include "Engine/Cameras/ImpulseListener.h"
#include "Engine/Cameras/ImpulseSource.h"
#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCameras = 20;
constexpr int kSources = 5;

// Twenty active virtual cameras in a ring, each following a moving target with damping, looking at it and
// listening for impulses; the first two take turns at being live every 40 frames with a 30-frame ease, so
// the brain is nearly always blending; each of five sources fires an explosion every 35 frames.
class CameraScene {
public:
    CameraScene() {
        Engine::SceneObject& shot = runtime.CreateObject("Main Camera");
        shot.AddComponent<Engine::Camera>().SetMain(true);
        brain = &shot.AddComponent<Engine::CameraBrain>();
        brain->SetDefaultBlend({Engine::BlendStyle::EaseInOut, 0.5f});
        target = &runtime.CreateObject("Hero").transform();
        for (int i = 0; i < kCameras; ++i) {
            Engine::SceneObject& object = runtime.CreateObject("Camera " + std::to_string(i));
            auto& camera = object.AddComponent<Engine::VirtualCamera>();
            camera.SetFollow(target);
            camera.SetFollowOffset({static_cast<float>(i) - 10.0f, 2.0f, -6.0f});
            camera.SetLookAt(target);
            camera.SetPositionDamping({0.5f, 0.5f, 0.5f});
            camera.SetRotationDamping(0.25f);
            object.AddComponent<Engine::ImpulseListener>().SetRange(50.0f);
            cameras.push_back(&camera);
        }
        for (int i = 0; i < kSources; ++i) {
            auto& source = runtime.CreateObject("Blast").AddComponent<Engine::ImpulseSource>();
            Engine::ImpulseSignal signal;
            signal.shape = Engine::ImpulseShape::Explosion;
            signal.duration = 0.5f;
            source.SetSignal(signal);
            sources.push_back(&source);
        }
        for (int i = 0; i < 240; ++i)
            Frame();
    }

    void Frame() {
        const bool firstsTurn = frame / 40 % 2 == 0;
        cameras[0]->SetPriority(firstsTurn ? 1 : 0);
        cameras[1]->SetPriority(firstsTurn ? 0 : 1);
        if (frame % 7 == 0)
            sources[static_cast<std::size_t>(frame / 7 % kSources)]->GenerateImpulseAt({0, 0, 0}, {0, -1, 0});
        target->SetPosition({static_cast<float>(frame % 100) * 0.1f, 0.0f, 0.0f});
        runtime.Tick(kFrame);
        ++frame;
    }

    Engine::Runtime runtime;
    Engine::CameraBrain* brain = nullptr;
    Engine::Transform* target = nullptr;
    std::vector<Engine::VirtualCamera*> cameras;
    std::vector<Engine::ImpulseSource*> sources;
    int frame = 0;
};

// A whole frame of that scene.
void BlendingFrame(benchmark::State& state) {
    CameraScene scene;
    for (auto _ : state)
        scene.Frame();
}
BENCHMARK(BlendingFrame);

// The brain's own work in such a frame: choosing among the twenty, updating both cameras of the blend with
// their impulses, mixing and writing the real camera.
void BrainUpdate(benchmark::State& state) {
    CameraScene scene;
    while (!scene.brain->IsBlending())
        scene.Frame();
    for (auto _ : state)
        scene.brain->UpdateNow();
}
BENCHMARK(BrainUpdate);

// The same frame with the cameras, brain and sources gone, for comparison.
void EmptyFrame(benchmark::State& state) {
    Engine::Runtime runtime;
    runtime.CreateObject("Main Camera").AddComponent<Engine::Camera>().SetMain(true);
    for (auto _ : state)
        runtime.Tick(kFrame);
}
BENCHMARK(EmptyFrame);

}  // namespace
