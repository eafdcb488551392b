#pragma once
#include <cstdint>

#include "Engine/Rendering/Mesh.h"

namespace Engine {

// Built-in shapes, centred on the origin in local space:
//   Box       1 x 1 x 1
//   Sphere    radius 0.5
//   Capsule   radius 0.5, 2 high along Y (hemispheres centred at y = +-0.5)
//   Cylinder  radius 0.5, 2 high along Y, capped
//   Plane     10 x 10 in XZ, facing +Y, 10 x 10 cells
//   Quad      1 x 1 in XY, facing -Z (towards a camera that looks along +Z)
enum class PrimitiveType : std::int32_t { Box, Sphere, Capsule, Cylinder, Plane, Quad };

// The shared mesh of each primitive, generated on first use and kept for the process: it is immutable
// data, the same for every Runtime. Main thread only.
class PrimitiveMeshes {
public:
    static const Mesh& Get(PrimitiveType type);
    // A fresh copy, for callers that want to own one.
    static Mesh Build(PrimitiveType type);

    static constexpr int RoundSegments = 24;  // around the Y axis
    static constexpr int SphereRings = 16;    // pole to pole
    static constexpr int PlaneCells = 10;     // along each side
};

}  // namespace Engine
