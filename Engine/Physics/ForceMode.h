#pragma once

namespace Engine {

// How RigidBody::AddForce reads its vector: a force (newtons) or an acceleration (m/s²) applied over the
// next physics step, or an impulse (N·s) or a velocity change (m/s) applied at once.
enum class ForceMode { Force = 0, Acceleration = 1, Impulse = 2, VelocityChange = 3 };

}  // namespace Engine
