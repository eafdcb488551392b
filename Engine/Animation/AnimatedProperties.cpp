/*
 * Keeps the process-wide table of animatable property kinds, each a name with the functions that
 * reach, read and write one property. The table is built on first use from the built-in kinds, and
 * Register, Find and Names all work on that same table. A caller finds a kind by name, calls its
 * bind on a scene object to get a target, and then hands that target to read, write and stored.
 * Those functions cast the target back without a check, so the functions of one kind must agree on
 * the type that its bind returns.
 */
#include "Engine/Animation/AnimatedProperties.h"

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "Engine/Animation/TransformWrite.h"
#include "Engine/Core/EulerAngles.h"
#include "Engine/Core/Transform.h"
#include "Engine/Ui/Image.h"

namespace Engine {

namespace {

Object* BindObject(SceneObject& object) {
    return &object;
}
Object* BindTransform(SceneObject& object) {
    return &object.transform();
}
// An unchecked downcast. It holds because the kinds that use it bind with BindTransform, so their
// target is a Transform.
Transform& AsTransform(Object& target) {
    return static_cast<Transform&>(target);
}
Image& AsImage(Object& target) {
    return static_cast<Image&>(target);
}

// Copies three floats and leaves the caller's fourth as it was; Animator::Write zeroes its buffer
// first so that comparing all four floats is meaningful.
void StoredPosition(const Object& target, float* values) {
    std::memcpy(values, &static_cast<const Transform&>(target).LocalPosition(), sizeof(glm::vec3));
}
// These four floats serve to tell whether the rotation changed. Neither rotation kind sets
// readsStored, so they are not taken for channel values.
void StoredRotation(const Object& target, float* values) {
    std::memcpy(values, &static_cast<const Transform&>(target).LocalRotation(), sizeof(glm::quat));
}
void StoredScale(const Object& target, float* values) {
    std::memcpy(values, &static_cast<const Transform&>(target).LocalScale(), sizeof(glm::vec3));
}

void ReadVector(const glm::vec3& vector, float* values) {
    values[0] = vector.x;
    values[1] = vector.y;
    values[2] = vector.z;
}

// Entries give name, channels, bind, read and write, then optionally stored and readsStored. A
// kind that stops after write has no stored form, so the animator writes it on each frame that
// samples it.
std::vector<AnimatedProperty> BuiltIn() {
    const std::vector<std::string> xyz{"x", "y", "z"};
    const std::vector<std::string> rgba{"r", "g", "b", "a"};
    return {
        {"localPosition", xyz, &BindTransform,
         [](Object& target, float* values) { ReadVector(AsTransform(target).LocalPosition(), values); },
         [](Object& target, const float* values) {
             TransformWrite::LocalPosition(AsTransform(target), {values[0], values[1], values[2]});
         },
         &StoredPosition, true},
        {"localScale", xyz, &BindTransform,
         [](Object& target, float* values) { ReadVector(AsTransform(target).LocalScale(), values); },
         [](Object& target, const float* values) {
             TransformWrite::LocalScale(AsTransform(target), {values[0], values[1], values[2]});
         },
         &StoredScale, true},
        {"localEulerAngles", xyz, &BindTransform,
         [](Object& target, float* values) {
             ReadVector(EulerAngles::FromRotation(AsTransform(target).LocalRotation()), values);
         },
         [](Object& target, const float* values) {
             // What gets set is a rotation, and the read above derives angles from it again, so
             // the angles read back can be another triple for the same turn.
             TransformWrite::LocalRotation(AsTransform(target),
                                           EulerAngles::ToRotation({values[0], values[1], values[2]}));
         },
         &StoredRotation},
        {"localRotation",
         {"x", "y", "z", "w"},
         &BindTransform,
         [](Object& target, float* values) {
             const glm::quat& rotation = AsTransform(target).LocalRotation();
             values[0] = rotation.x;
             values[1] = rotation.y;
             values[2] = rotation.z;
             values[3] = rotation.w;
         },
         // Blended and sampled quaternions drift off unit length; a zero one means no turn.
         [](Object& target, const float* values) {
             // The glm constructor takes w first while the channels run x, y, z, w, hence
             // values[3] in front.
             const glm::quat rotation(values[3], values[0], values[1], values[2]);
             const float length = glm::length(rotation);
             // For example, channels (0, 0, 0, 2) have length 2 and are written as (0, 0, 0, 1).
             // The threshold also keeps the division away from a length near zero.
             TransformWrite::LocalRotation(AsTransform(target),
                                           length > 1e-6f ? rotation / length : glm::quat(1, 0, 0, 0));
         },
         &StoredRotation},
        {"active",
         {""},
         &BindObject,
         [](Object& target, float* values) {
             values[0] = static_cast<SceneObject&>(target).ActiveSelf() ? 1.0f : 0.0f;
         },
         [](Object& target, const float* values) {
             // A float curve drives a flag, so it switches at one half: 0.49 turns the object off,
             // 0.5 turns it on.
             static_cast<SceneObject&>(target).SetActive(values[0] >= 0.5f);
         }},
        {"Engine::Image.color", rgba, &AnimatedProperties::BindComponent<Image>,
         [](Object& target, float* values) {
             const glm::vec4& color = AsImage(target).Color();
             for (int i = 0; i < 4; ++i)
                 values[i] = color[i];
         },
         [](Object& target, const float* values) {
             AsImage(target).SetColor({values[0], values[1], values[2], values[3]});
         }},
        {"Engine::Image.fillAmount",
         {""},
         &AnimatedProperties::BindComponent<Image>,
         [](Object& target, float* values) { values[0] = AsImage(target).FillAmount(); },
         [](Object& target, const float* values) { AsImage(target).SetFillAmount(values[0]); }},
    };
}

// Boxed so that a kind's address survives later registrations.
std::vector<std::unique_ptr<AnimatedProperty>>& Registry() {
    // Built on the first call, so code that registers a kind early still finds the built-in ones
    // already in place.
    static std::vector<std::unique_ptr<AnimatedProperty>> registry = [] {
        std::vector<std::unique_ptr<AnimatedProperty>> builtIn;
        for (AnimatedProperty& property : BuiltIn())
            builtIn.push_back(std::make_unique<AnimatedProperty>(std::move(property)));
        return builtIn;
    }();
    return registry;
}

}  // namespace

// The checks all come before the table is touched, so a throw leaves the registered kinds as they
// were.
void AnimatedProperties::Register(AnimatedProperty property) {
    if (property.name.empty())
        throw std::invalid_argument(
            "AnimatedProperties::Register: the property has no name; give it the name that "
            "animation curves use to find it");
    // The upper bound matters to the animator, which keeps a property's channels in arrays of four
    // floats and marks them in a small bit mask.
    if (property.channels.empty() || property.channels.size() > MaxChannels) {
        throw std::invalid_argument("AnimatedProperties::Register: \"" + property.name + "\" has " +
                                    std::to_string(property.channels.size()) + " channels; give it 1 to " +
                                    std::to_string(MaxChannels));
    }
    if (!property.bind || !property.read || !property.write) {
        throw std::invalid_argument("AnimatedProperties::Register: \"" + property.name +
                                    "\" lacks a bind, read or write function; set all three");
    }
    if (property.readsStored && !property.stored) {
        throw std::invalid_argument("AnimatedProperties::Register: \"" + property.name +
                                    "\" reads as its stored form but has no stored function; set one, or "
                                    "leave readsStored false");
    }
    // A replacement is moved into the existing box, so pointers that Find gave out earlier lead to
    // the new functions and stay valid.
    for (auto& existing : Registry()) {
        if (existing->name == property.name) {
            *existing = std::move(property);
            return;
        }
    }
    Registry().push_back(std::make_unique<AnimatedProperty>(std::move(property)));
}

const AnimatedProperty* AnimatedProperties::Find(std::string_view name) {
    // Names are unique, since Register replaces instead of adding a second kind, so the first
    // match is the one.
    for (const auto& property : Registry()) {
        if (property->name == name)
            return property.get();
    }
    return nullptr;
}

std::string AnimatedProperties::Names() {
    std::string names;
    for (const auto& property : Registry())
        names += (names.empty() ? "" : ", ") + property->name;
    return names;
}

}  // namespace Engine
