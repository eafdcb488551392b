#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/AnimatorParameter.h"
#include "Engine/Animation/AnimatorState.h"
#include "Engine/Animation/AnimatorTransition.h"
#include "Engine/Core/DataAsset.h"

namespace Engine {

template <class T>
class TypeBuilder;
struct AnimatedProperty;
class Animator;

// An animation state machine, shared by every Animator that plays it: parameters, clips, states, the
// transitions between them and the state an animator enters first (the first state when `entryState` is
// empty). Authored as a data asset (*.asset.json) or built in code with the Add functions.
//
// Before animators run it, Compile checks the definition and builds the tables they use. Loading compiles
// at once (a problem is logged as an error); an animator compiles on first use after a change.
class AnimatorController : public DataAsset {
public:
    void AddParameter(AnimatorParameter parameter);
    void AddClip(AnimationClip clip);
    void AddState(AnimatorState state);
    void AddTransition(AnimatorTransition transition);
    void SetEntryState(std::string name);

    const std::vector<AnimatorParameter>& Parameters() const { return parameters; }
    const std::vector<AnimationClip>& Clips() const { return clips; }
    const std::vector<AnimatorState>& States() const { return states; }
    const std::vector<AnimatorTransition>& Transitions() const { return transitions; }
    const std::string& EntryState() const { return entryState; }

    // Throws std::invalid_argument naming the first problem: a duplicate or empty name, two parameter
    // names with the same id, an unknown clip, state, parameter, property or channel, a condition mode
    // that does not suit its parameter, or a transition with neither conditions nor an exit time.
    void Compile();
    bool IsCompiled() const { return compiled; }
    // The problem the last Compile found, until the definition changes; empty otherwise.
    const std::string& Problem() const { return problem; }
    // Changes with every successful Compile, so animators know to rebind.
    std::uint32_t Version() const { return version; }

    // The index in Parameters() of the parameter with this id, or -1. Needs a compiled controller.
    std::int32_t FindParameter(std::int32_t id) const;
    // The index in States() of the state with this name, or -1.
    std::int32_t FindState(std::string_view name) const;

    static void Describe(TypeBuilder<AnimatorController>& type);
    // A definition that cannot compile is bad content.
    void Validate() override { Compile(); }
    // What an animator binds for it, once compiled.
    void CountHolderMemory(ObjectMemory::BlockCounts& counts) const override;

protected:
    void OnLoad() override;

private:
    friend class Animator;

    struct ParameterKey {
        std::int32_t id;
        std::uint32_t index;
    };
    // A (path, property) pair that some clip animates; each animator resolves it to one target.
    struct Binding {
        std::string path;
        const AnimatedProperty* property;
    };
    struct CurveChannel {
        const Curve* curve;
        std::uint32_t binding;
        std::uint32_t channel;
    };
    struct CompiledClip {
        const AnimationClip* clip;
        std::uint32_t firstCurve;
        std::uint32_t curveCount;
        // The curves whose value can change with time come first; the rest hold one value. A clip that
        // animates one channel twice keeps its authored order and counts every curve as changing.
        std::uint32_t changingCount;
        float duration;  // seconds; 0 for a clip without keys, events or length
    };
    struct CompiledCondition {
        std::uint32_t parameter;
        AnimatorParameterType type;
        AnimatorConditionMode mode;
        float threshold;
        std::int32_t intThreshold;
    };
    struct CompiledTransition {
        std::int32_t from;  // -1 for any state
        std::int32_t to;
        std::uint32_t firstCondition;
        std::uint32_t conditionCount;
        bool hasExitTime;
        float exitTime;
        float duration;
        float offset;
        bool canTransitionToSelf;
    };
    struct CompiledState {
        std::int32_t clip;  // index in compiledClips, or -1
        float speed;
        bool loop;
        std::uint32_t firstTransition;  // in stateTransitions
        std::uint32_t transitionCount;
        bool timedTransitions;  // one of the transitions it may take waits for an exit time
    };

    void Changed();
    void Build();

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string entryState;

    bool compiled = false;
    std::uint32_t version = 0;
    std::string problem;

    std::vector<ParameterKey> parameterIds;  // sorted by id
    std::vector<Binding> bindings;
    std::vector<CurveChannel> curveChannels;
    std::vector<CompiledClip> compiledClips;
    std::vector<CompiledCondition> conditions;
    std::vector<CompiledTransition> compiledTransitions;
    std::vector<std::uint32_t> anyStateTransitions;  // indices in compiledTransitions, in authored order
    std::vector<std::uint32_t> stateTransitions;     // per state, in authored order
    std::vector<CompiledState> compiledStates;
    std::int32_t entry = -1;
};

}  // namespace Engine
