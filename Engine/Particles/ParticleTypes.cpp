/*
 * Makes the particle system and its three enums known to the TypeRegistry, pairing each enum value
 * with a text name.
 */
#include "Engine/Particles/ParticleTypes.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Content/TypeRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Particles/ParticleWorld.h"

namespace Engine {

// Names are tied to enumerators, not to their order, so a new enumerator needs its own entry here.
// The enums go in ahead of ParticleSystem, whose Describe binds fields of all three.
void RegisterParticleTypes() {
    TypeRegistry::RegisterEnum<EmitterShape>(
        {{"Point", EmitterShape::Point}, {"Sphere", EmitterShape::Sphere}, {"Cone", EmitterShape::Cone}});
    TypeRegistry::RegisterEnum<ParticleForceTarget>({{"None", ParticleForceTarget::None},
                                                     {"Point", ParticleForceTarget::Point},
                                                     {"Transform", ParticleForceTarget::Transform},
                                                     {"Path", ParticleForceTarget::Path}});
    TypeRegistry::RegisterEnum<ParticleCollisionResponse>(
        {{"Kill", ParticleCollisionResponse::Kill}, {"Bounce", ParticleCollisionResponse::Bounce}});
    TypeRegistry::Register<ParticleSystem>();
}

}  // namespace Engine
