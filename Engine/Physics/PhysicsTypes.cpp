/*
 * Enters two physics enums and five component types in TypeRegistry through one function, enums
 * first.
 */
#include "Engine/Physics/PhysicsTypes.h"

#include "Engine/Content/TypeRegistry.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/ForceMode.h"
#include "Engine/Physics/RigidBody.h"
#include "Engine/Physics/SphereCollider.h"

namespace Engine {

void RegisterPhysicsTypes() {
    // Each string is paired by hand with its enumerator, so renaming an enumerator in code leaves
    // the registered string unchanged.
    TypeRegistry::RegisterEnum<ForceMode>({{"Force", ForceMode::Force},
                                           {"Acceleration", ForceMode::Acceleration},
                                           {"Impulse", ForceMode::Impulse},
                                           {"VelocityChange", ForceMode::VelocityChange}});
    TypeRegistry::RegisterEnum<CapsuleDirection>(
        {{"X", CapsuleDirection::X}, {"Y", CapsuleDirection::Y}, {"Z", CapsuleDirection::Z}});
    // No name is passed here, unlike the enum values above; a new component type is not picked up
    // without its own call.
    TypeRegistry::Register<RigidBody>();
    TypeRegistry::Register<Collider>();
    TypeRegistry::Register<BoxCollider>();
    TypeRegistry::Register<SphereCollider>();
    TypeRegistry::Register<CapsuleCollider>();
}

}  // namespace Engine
