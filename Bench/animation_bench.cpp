/*
 * Times the animator system and curve evaluation with Google Benchmark. Two benchmarks build a
 * Runtime full of animators sharing one controller and time only the system's Step: one keeps
 * switching states, the other holds still. The other two sample the same four keys along the same
 * path of times, once through Engine::Curve and once through a hand-written loop, so their results
 * can be compared directly.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Animation/AnimatorSystem.h"
#include "Engine/Animation/Curve.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"

namespace {

constexpr float FrameTime = 1.0f / 60.0f;

// Builds a one-second clip whose first curve runs from `from` to `to`; halfway through Idle, for
// example, localPosition y is 0.5.
Engine::AnimationClip Clip(const char* name, const char* property, const char* channel, float from,
                           float to) {
    Engine::AnimationClip clip;
    clip.name = name;
    clip.length = 1.0f;
    clip.curves.push_back({"", property, channel, Engine::Curve::Linear(0.0f, from, 1.0f, to)});
    // Both clips carry this curve, so during a blend the two states drive one property together,
    // while the first curve's property belongs to one clip alone.
    clip.curves.push_back({"", "localScale", "y", Engine::Curve::Linear(0.0f, 1.0f, 1.0f, 2.0f)});
    return clip;
}

// Two looping states that swap on a trigger with a short blend, like a die's idle and roll.
void TwoStates(Engine::AnimatorController& controller) {
    Engine::AnimatorParameter flip;
    flip.name = "Flip";
    controller.AddParameter(flip);
    controller.AddClip(Clip("Idle", "localPosition", "y", 0.0f, 1.0f));
    controller.AddClip(Clip("Roll", "localEulerAngles", "z", 0.0f, 360.0f));
    // Each state has the name of its clip, and the transitions below refer to states by the same
    // names, so these strings must match.
    for (const char* name : {"Idle", "Roll"}) {
        Engine::AnimatorState state;
        state.name = name;
        state.clip = name;
        state.loop = true;
        controller.AddState(state);
    }
    for (const auto& [from, to] : {std::pair{"Idle", "Roll"}, std::pair{"Roll", "Idle"}}) {
        Engine::AnimatorTransition transition;
        transition.from = from;
        transition.to = to;
        transition.conditions.push_back({"Flip", Engine::AnimatorConditionMode::True, 0.0f});
        // At 60 frames a second the blend takes about 6 frames, well inside the 30 between flips,
        // so each blend can end before the next trigger.
        transition.duration = 0.1f;
        controller.AddTransition(transition);
    }
}

// The animation phase with `range(0)` animators; every animator flips state every 30 frames.
void AnimatorsPerFrame(benchmark::State& state) {
    Engine::Runtime runtime;
    auto& controller = runtime.CreateAsset<Engine::AnimatorController>("TwoStates");
    TwoStates(controller);
    std::vector<Engine::Animator*> animators;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        auto& animator = runtime.CreateObject("Animated").AddComponent<Engine::Animator>();
        animator.SetController(&controller);
        animators.push_back(&animator);
    }
    auto& system = runtime.Service<Engine::AnimatorSystem>();
    // Looked up once outside the loop, so the timing does not include turning the name into an id.
    const std::int32_t flip = Engine::Animator::ParameterId("Flip");
    std::int64_t frame = 0;
    for (auto _ : state) {
        // The increment comes first, so the first flip falls on frame 30 and the run starts with
        // 29 frames without one.
        if (++frame % 30 == 0) {
            for (Engine::Animator* animator : animators)
                animator->SetTrigger(flip);
        }
        system.Step(FrameTime);
    }
    // The rate counts animators over all iterations and is then inverted, which gives seconds per
    // animator per frame: with 1000 animators, a frame of 50 microseconds reads as 50 nanoseconds.
    state.counters["per_animator"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(AnimatorsPerFrame)->Arg(1000);

// The animation phase with `range(0)` animators holding a pose: one looping state whose clip keeps the
// position, Euler angles and scale flat, as a die waiting for its tap does.
void AnimatorsHoldingAPose(benchmark::State& state) {
    Engine::Runtime runtime;
    auto& controller = runtime.CreateAsset<Engine::AnimatorController>("Hold");
    Engine::AnimationClip clip;
    clip.name = "Hold";
    clip.length = 1.0f;
    // Three properties by three channels make nine curves, each with a single key, so no sampled
    // value changes from frame to frame.
    for (const char* property : {"localPosition", "localEulerAngles", "localScale"}) {
        for (const char* channel : {"x", "y", "z"})
            clip.curves.push_back({"", property, channel, Engine::Curve({Engine::Keyframe(0.0f, 1.0f)})});
    }
    controller.AddClip(clip);
    Engine::AnimatorState hold;
    hold.name = "Hold";
    hold.clip = "Hold";
    hold.loop = true;
    controller.AddState(hold);
    for (std::int64_t i = 0; i < state.range(0); ++i)
        runtime.CreateObject("Held").AddComponent<Engine::Animator>().SetController(&controller);
    auto& system = runtime.Service<Engine::AnimatorSystem>();
    for (auto _ : state)
        system.Step(FrameTime);
    state.counters["per_animator"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(AnimatorsHoldingAPose)->Arg(1000);

const std::array<Engine::Keyframe, 4> Keys = {Engine::Keyframe(0, 0, 0, 2), Engine::Keyframe(1, 1, 1, 1),
                                              Engine::Keyframe(2, 0.5f, -1, 0), Engine::Keyframe(3, 2, 3, 0)};

// The same keys, evaluated by a loop written for them alone.
float HandHermite(float time) {
    // These two early returns hold the end values outside the keys and also bound the search
    // below: time is then less than the last key's, so i cannot pass 3.
    if (time <= Keys[0].time)
        return Keys[0].value;
    if (time >= Keys[3].time)
        return Keys[3].value;
    std::size_t i = 1;
    // A time exactly on an inner key moves on to the segment starting there, where s is 0 and the
    // result is that key's value.
    while (time >= Keys[i].time)
        ++i;
    const Engine::Keyframe& a = Keys[i - 1];
    const Engine::Keyframe& b = Keys[i];
    const float d = b.time - a.time;
    const float s = (time - a.time) / d;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Cubic Hermite form. The tangents are slopes per unit of time, so they are scaled by d to
    // suit s, which runs from 0 to 1. At s = 0.5 the values weigh 0.5 each and the scaled tangents
    // 0.125 and -0.125.
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * a.outTangent * d +
           (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * b.inTangent * d;
}

void CurveEvaluate(benchmark::State& state) {
    const Engine::Curve curve(std::vector<Engine::Keyframe>(Keys.begin(), Keys.end()));
    float time = 0.0f;
    for (auto _ : state) {
        time += 0.0137f;
        // Wrapping from just above 3.2 to about -0.2 makes the samples cover both clamped ends as
        // well as the segments; the first wrap takes about 3.2058 to -0.1942.
        if (time > 3.2f)
            time -= 3.4f;
        benchmark::DoNotOptimize(curve.Evaluate(time));
    }
}
BENCHMARK(CurveEvaluate);

void HandWrittenHermite(benchmark::State& state) {
    float time = 0.0f;
    for (auto _ : state) {
        // Must keep the same step and wrap as CurveEvaluate, or the two benchmarks would sample
        // different mixes of segments and clamped ends.
        time += 0.0137f;
        if (time > 3.2f)
            time -= 3.4f;
        benchmark::DoNotOptimize(HandHermite(time));
    }
}
BENCHMARK(HandWrittenHermite);

}  // namespace
