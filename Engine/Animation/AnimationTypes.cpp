/*
 * Makes the animation enums and classes known to the TypeRegistry so that content can name them.
 * Enums get an explicit table of spellings, while classes are registered by type alone, and those
 * defined beside this code list their fields in a Describe function. Nothing is kept here; the one
 * function fills the registry and returns.
 */
#include "Engine/Animation/AnimationTypes.h"

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/AnimationEvent.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorCondition.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Animation/AnimatorParameter.h"
#include "Engine/Animation/AnimatorState.h"
#include "Engine/Animation/AnimatorTransition.h"
#include "Engine/Animation/ClipCurve.h"
#include "Engine/Animation/Gradient.h"
#include "Engine/Animation/Keyframe.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Content/TypeRegistry.h"

namespace Engine {

void RegisterAnimationTypes() {
    // The strings are the spellings that content uses, separate from the C++ names, so changing
    // one breaks content that already holds it.
    TypeRegistry::RegisterEnum<WeightedMode>({{"None", WeightedMode::None},
                                              {"In", WeightedMode::In},
                                              {"Out", WeightedMode::Out},
                                              {"Both", WeightedMode::Both}});
    TypeRegistry::RegisterEnum<GradientMode>(
        {{"Blend", GradientMode::Blend}, {"Fixed", GradientMode::Fixed}});
    TypeRegistry::RegisterEnum<AnimatorParameterType>({{"Trigger", AnimatorParameterType::Trigger},
                                                       {"Bool", AnimatorParameterType::Bool},
                                                       {"Int", AnimatorParameterType::Int},
                                                       {"Float", AnimatorParameterType::Float}});
    // Animator::ConditionsHold gives these their meaning: True and False test a flag, Greater and
    // Less compare an integer or a float, Equals and NotEquals compare integers.
    TypeRegistry::RegisterEnum<AnimatorConditionMode>({{"True", AnimatorConditionMode::True},
                                                       {"False", AnimatorConditionMode::False},
                                                       {"Greater", AnimatorConditionMode::Greater},
                                                       {"Less", AnimatorConditionMode::Less},
                                                       {"Equals", AnimatorConditionMode::Equals},
                                                       {"NotEquals", AnimatorConditionMode::NotEquals}});
    // Types that are held come before their holders, as ClipCurve and AnimationEvent do before
    // AnimationClip. A new class that content names needs a line here.
    TypeRegistry::Register<Keyframe>();
    TypeRegistry::Register<ClipCurve>();
    TypeRegistry::Register<AnimationEvent>();
    TypeRegistry::Register<AnimationClip>();
    TypeRegistry::Register<AnimatorParameter>();
    TypeRegistry::Register<AnimatorCondition>();
    TypeRegistry::Register<AnimatorState>();
    TypeRegistry::Register<AnimatorTransition>();
    TypeRegistry::Register<AnimatorController>();
    TypeRegistry::Register<Animator>();
}

}  // namespace Engine
