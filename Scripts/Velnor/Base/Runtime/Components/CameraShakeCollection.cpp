/*
 * Binds the list of shakes to its field name in the engine's type description.
 */
#include "Velnor/Base/Components/CameraShakeCollection.h"

#include "Engine/Content/TypeBuilder.h"

namespace Velnor::Base {

void CameraShakeCollection::Describe(Engine::TypeBuilder<CameraShakeCollection>& type) {
    type.Field<&CameraShakeCollection::shakes>("shakes");
}

}  // namespace Velnor::Base
