#pragma once
#include <vector>

namespace Engine {

class Runtime;
class Transform;
class MeshRenderer;
class Outline;
class ParticleSystem;
class Label;

// What one frame draws of the 3D scene: the enabled components of active objects, gathered by one walk
// over the active and the kept scene in hierarchy order. Labels and particle systems under a canvas belong
// to the canvas (and its camera) and are left out. The lists keep their capacity from frame to frame.
class DrawList {
public:
    DrawList();

    void Collect(Runtime& runtime);

    const std::vector<MeshRenderer*>& Meshes() const { return meshes; }
    const std::vector<Outline*>& Outlines() const { return outlines; }
    const std::vector<ParticleSystem*>& ParticleSystems() const { return particleSystems; }
    const std::vector<Label*>& Labels() const { return labels; }

private:
    void Visit(const Transform& node, bool underCanvas);

    std::vector<MeshRenderer*> meshes;
    std::vector<Outline*> outlines;
    std::vector<ParticleSystem*> particleSystems;
    std::vector<Label*> labels;
};

}  // namespace Engine
