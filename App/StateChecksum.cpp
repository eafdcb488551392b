/*
 * Condenses the running game into one 64-bit digest per category and tells which categories differ
 * between two checksums. Take sends Walk through the active scene and then the kept one; Walk
 * feeds each object into digests shared by the whole walk and appends four hex digits per object
 * to `poses`. Differences compares the digests and, for the scene, turns the position of the first
 * unequal group in `poses` back into a live object. That lookup holds only while Walk and
 * NthObject visit objects in the same order.
 */
#include "App/StateChecksum.h"

#include <cmath>
#include <string_view>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "App/Fnv1aDigest.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/TimelinePlayer.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Scripts/Dice.h"
#include "Scripts/DiceArea.h"
#include "Scripts/MasterDirector.h"

namespace {

// These values index both `digests` and StateChecksum::Categories, so their order must match the
// names there: DiceCategory is 3, and Categories[3] is "dice".
enum Category : std::size_t { Scene, Animators, Director, DiceCategory, RandomCategory, Clock };

// Whole values, so that the rounding of the last bits cannot change a digest.
class Digest {
public:
    void Add(std::uint64_t value) { digest.AddWord(value); }
    void Add(std::string_view text) {
        // The length goes in first so that neighbouring texts cannot run together: "ab" then "c"
        // would otherwise digest like "a" then "bc".
        digest.AddWord(text.size());
        digest.AddBytes(text);
    }
    void Add(bool value) { Add(static_cast<std::uint64_t>(value)); }
    void Add(double value) {
        // A value that is not finite has no rounding; it still has to match.
        if (!std::isfinite(value)) {
            // The explicit string_view matters: a plain const char* would pick the bool overload,
            // and all three texts would digest as true.
            Add(std::string_view(std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf"));
            return;
        }
        // 1.00004 and 1.00001 both become 10000, while 1.00006 becomes 10001. Negative results
        // wrap to large unsigned values, which still compare consistently.
        Add(static_cast<std::uint64_t>(std::llround(value * 1e4)));
    }
    void Add(const glm::vec3& v) {
        for (int i = 0; i < 3; ++i)
            Add(static_cast<double>(v[i]));
    }
    void Add(const glm::quat& q) {
        for (int i = 0; i < 4; ++i)
            Add(static_cast<double>(q[i]));
    }
    std::uint64_t Value() const { return digest.Value(); }

private:
    Fnv1aDigest digest;
};

// XORs the four 16-bit quarters together, so every bit of the digest counts: 0x0001000200030004
// gives 4 ^ 3 ^ 2 ^ 1 = 0x0004. Different digests can fold to the same value.
std::uint16_t Fold(std::uint64_t value) {
    return static_cast<std::uint16_t>(value ^ (value >> 16) ^ (value >> 32) ^ (value >> 48));
}

// Collects the per-category digests over all scenes passed to Roots; nothing reaches the
// checksum's `digests` until Finish, while `poses` grows during the walk.
class Walk {
public:
    explicit Walk(StateChecksum& into) : checksum(into) {}

    void Roots(const Engine::Scene& scene) {
        for (const Engine::Transform* root : scene.Roots())
            Visit(*root);
    }
    // Overwrites every category slot, including the random and clock ones that the walk never
    // feeds, so those must be filled in afterwards.
    void Finish() {
        for (std::size_t i = 0; i < digests.size(); ++i)
            checksum.digests[i] = digests[i].Value();
    }

private:
    // Parent before children, depth first. The pose gets its own digest, which goes whole into the
    // scene digest and folded into `poses`.
    void Visit(const Engine::Transform& transform) {
        const Engine::SceneObject& object = transform.sceneObject();
        Digest pose;
        pose.Add(std::string_view(object.Name()));
        pose.Add(object.ActiveSelf());
        pose.Add(transform.Position());
        pose.Add(transform.Rotation());
        pose.Add(transform.LossyScale());
        digests[Scene].Add(pose.Value());
        // The zero padding keeps every object at exactly four digits, so object i starts at
        // character 4 * i.
        checksum.poses += fmt::format("{:04x}", Fold(pose.Value()));
        Components(object);
        for (const Engine::Transform* child : transform.Children())
            Visit(*child);
    }

    // An object without any of these components adds nothing here. Where the name is added, the
    // same state on a differently named object gives another digest.
    void Components(const Engine::SceneObject& object) {
        if (const auto* animator = object.GetComponent<Engine::Animator>()) {
            Digest& d = digests[Animators];
            d.Add(std::string_view(object.Name()));
            d.Add(animator->Enabled());
            d.Add(std::string_view(animator->CurrentStateName()));
            d.Add(std::string_view(animator->NextStateName()));
            d.Add(animator->IsInTransition());
            d.Add(static_cast<double>(animator->NormalizedTime()));
        }
        if (const auto* timeline = object.GetComponent<Engine::TimelinePlayer>()) {
            Digest& d = digests[Director];
            d.Add(std::string_view(object.Name()));
            d.Add(timeline->IsPlaying());
            d.Add(static_cast<double>(timeline->Time()));
            d.Add(static_cast<double>(timeline->Speed()));
        }
        // Shares a digest with the timeline players, so a difference in either is reported as
        // "director".
        if (const auto* director = object.GetComponent<Velnor::Zandor::MasterDirector>()) {
            Digest& d = digests[Director];
            d.Add(static_cast<std::uint64_t>(director->TimelineIndex()));
            d.Add(director->IsPaused());
            d.Add(director->WaitingForTap());
            d.Add(director->WaitingForLoot());
        }
        if (const auto* dice = object.GetComponent<Velnor::Zandor::Dice>()) {
            Digest& d = digests[DiceCategory];
            d.Add(std::string_view(object.Name()));
            d.Add(static_cast<std::uint64_t>(dice->CurrentState()));
        }
        if (const auto* area = object.GetComponent<Velnor::Zandor::DiceArea>()) {
            Digest& d = digests[DiceCategory];
            d.Add(area->IsActive());
            d.Add(static_cast<std::uint64_t>(area->KnifeUses()));
            d.Add(area->HasChargedDice());
        }
    }

    StateChecksum& checksum;
    std::array<Digest, StateChecksum::Categories.size()> digests;
};

std::string PathOf(const Engine::Transform& transform) {
    std::string path = transform.sceneObject().Name();
    for (const Engine::Transform* up = transform.Parent(); up; up = up->Parent())
        path = up->sceneObject().Name() + "/" + path;
    return path;
}

// Counts down `index` in Walk::Visit's order. It is a reference so that the count carries over
// from one subtree to the next: for index 2 in a root with two childless children, the root lowers
// it to 1, the first child to 0, and the second child is returned.
const Engine::Transform* NthObject(const Engine::Transform& transform, std::size_t& index) {
    if (index == 0)
        return &transform;
    --index;
    for (const Engine::Transform* child : transform.Children()) {
        if (const Engine::Transform* found = NthObject(*child, index))
            return found;
    }
    return nullptr;
}

const Engine::Transform* NthObject(std::size_t index) {
    Engine::Runtime& runtime = Engine::Runtime::Current();
    // Same scene order as in Take, with `index` running on across roots and scenes.
    for (const Engine::Scene* scene : {&runtime.ActiveScene(), &runtime.KeptScene()}) {
        for (const Engine::Transform* root : scene->Roots()) {
            if (const Engine::Transform* found = NthObject(*root, index))
                return found;
        }
    }
    return nullptr;
}

std::string SceneDifference(const StateChecksum& recorded, const StateChecksum& now) {
    constexpr std::size_t kDigits = 4;
    // With different object counts a position no longer means the same object in both runs, so
    // only the counts are given: 24 characters against 20 means 6 objects recorded and 5 now.
    if (recorded.poses.size() != now.poses.size())
        return fmt::format("scene ({} objects recorded, {} now)", recorded.poses.size() / kDigits,
                           now.poses.size() / kDigits);
    for (std::size_t i = 0; i < now.poses.size(); i += kDigits) {
        if (recorded.poses.compare(i, kDigits, now.poses, i, kDigits) == 0)
            continue;
        // The object is looked up in the live scenes, so a hierarchy changed since `now` was taken
        // would give a wrong name or none.
        const Engine::Transform* object = NthObject(i / kDigits);
        return fmt::format("scene (first object whose pose or active flag differs: {})",
                           object ? PathOf(*object) : "?");
    }
    // Reached when the full digests differ but every folded pose agrees, as 16 bits can collide.
    return "scene";
}

}  // namespace

StateChecksum StateChecksum::Take(std::uint64_t frame) {
    StateChecksum checksum;
    checksum.frame = frame;
    Engine::Runtime& runtime = Engine::Runtime::Current();
    Walk walk(checksum);
    walk.Roots(runtime.ActiveScene());
    walk.Roots(runtime.KeptScene());
    // Must come before the random and clock digests are stored, because it writes all the slots.
    walk.Finish();
    Digest random;
    random.Add(Engine::Random::State());
    checksum.digests[RandomCategory] = random.Value();
    Digest clock;
    clock.Add(runtime.GameTime());
    clock.Add(static_cast<double>(runtime.TimeScale()));
    checksum.digests[Clock] = clock.Value();
    return checksum;
}

// Compares digests only; the `frame` fields are not looked at, so the caller must pair checksums
// of the same frame.
std::string StateChecksum::Differences(const StateChecksum& recorded, const StateChecksum& now) {
    std::string differences;
    for (std::size_t i = 0; i < Categories.size(); ++i) {
        if (recorded.digests[i] == now.digests[i])
            continue;
        if (!differences.empty())
            differences += ", ";
        differences += i == Scene ? SceneDifference(recorded, now) : std::string(Categories[i]);
    }
    return differences;
}
