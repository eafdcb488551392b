#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "Engine/Cameras/BlendDefinition.h"
#include "Engine/Cameras/CameraState.h"
#include "Engine/Cameras/CustomBlend.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/LayerMask.h"
#include "Engine/Core/Ref.h"

namespace Engine {

template <class T>
class TypeBuilder;
class Camera;
class VirtualCamera;

// Drives the real Camera on its own scene object from virtual cameras. After OnAfterFrame of every frame
// (the camera phase) it picks the live camera among the active virtual cameras on its layers: the highest
// priority, ties to the most recently activated. When the live camera changes it blends from what it showed
// to the new camera, with the custom blend of that pair of cameras if one matches (the most specific
// wins: both names, then one, then none) or else the default blend; a new blend that interrupts one in
// progress starts from the mixed view as it stood. It then writes position, rotation and lens (field of
// view, clip planes, orthographic size) into the real camera; without a Camera on its object it only
// keeps the view in Output(). With no live camera it writes nothing.
// The brain's first live camera is cut to. A blend's first frame shows the old view; it is over once
// `duration` seconds of frames have passed.
class CameraBrain : public Component {
public:
    // The first active brain whose layers hold the camera's scene object's layer; nullptr when none does.
    // The camera itself need not be active.
    static CameraBrain* FindBrainFor(const VirtualCamera& camera);
    // The active brains, in the order they became active (index 0 first).
    static std::size_t ActiveBrainCount();
    // Throws std::out_of_range for an index at or past ActiveBrainCount().
    static CameraBrain& GetActiveBrain(std::size_t index);

    const BlendDefinition& DefaultBlend() const { return defaultBlend; }
    void SetDefaultBlend(const BlendDefinition& value) { defaultBlend = value; }
    const std::vector<CustomBlend>& CustomBlends() const { return customBlends; }
    void SetCustomBlends(std::vector<CustomBlend> value) { customBlends = std::move(value); }
    // Layers of the virtual cameras this brain shows.
    LayerMask Layers() const { return layers; }
    void SetLayers(LayerMask value) { layers = value; }
    bool Shows(const VirtualCamera& camera) const;

    // The camera chosen by the last update, or nullptr.
    VirtualCamera* LiveCamera() const { return live.Get(); }
    bool IsBlending() const { return blending; }
    // The blend's seconds so far and its definition; meaningful while IsBlending().
    float BlendElapsed() const { return blendElapsed; }
    const BlendDefinition& ActiveBlend() const { return activeBlend; }
    // What the brain last wrote (or would have written, without a real camera).
    const CameraState& Output() const { return output; }

    // Updates at once, as the camera phase would, within the current frame: the frame's blend time and
    // damping are counted once, however often the brain is updated in it.
    void UpdateNow();
    // Ends the blend in progress and shows the live camera fully, now.
    void ClearBlend();

    static void Describe(TypeBuilder<CameraBrain>& type);
    // Room in the brain list for `count` more brains, as a template holding them loads.
    static void ReserveCopies(std::size_t count);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class VirtualCameraSystem;

    void Update(float deltaTime);
    VirtualCamera* ChooseLive() const;
    void SwitchTo(VirtualCamera* next);
    const BlendDefinition& BlendBetween(const VirtualCamera* from, const VirtualCamera& to) const;
    void Show(const CameraState& view);

    BlendDefinition defaultBlend;
    std::vector<CustomBlend> customBlends;
    LayerMask layers = LayerMask::Everything();

    Ref<Camera> target;  // the real camera, found on first use
    Ref<VirtualCamera> live;
    Ref<VirtualCamera> blendFrom;  // none when blending from a frozen view
    CameraState fromView;
    CameraState output;
    BlendDefinition activeBlend;
    float blendElapsed = 0.0f;
    bool blending = false;
    bool hasOutput = false;
    bool updatedOnce = false;
    std::uint64_t updatedFrame = 0;
};

}  // namespace Engine
