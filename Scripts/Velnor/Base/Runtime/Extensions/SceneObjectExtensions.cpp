/*
 * Tests a scene object's layer by equality, so layer is a layer number, not a bit mask.
 */
#include "Velnor/Base/Extensions/SceneObjectExtensions.h"

namespace Velnor::Base::Runtime::Extensions {

bool SceneObjectExtensions::CompareLayer(const Engine::Ref<Engine::SceneObject>& go, int layer) {
    return go->Layer() == layer;
}

}  // namespace Velnor::Base::Runtime::Extensions
