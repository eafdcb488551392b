/*
 * Tests a component's layer by equality, so layer is a layer number, not a bit mask.
 */
#include "Velnor/Base/Extensions/ComponentExtensions.h"

namespace Velnor::Base::Runtime::Extensions {

bool ComponentExtensions::CompareLayer(const Engine::Ref<Engine::Component>& c, int layer) {
    return c->sceneObject().Layer() == layer;
}

}  // namespace Velnor::Base::Runtime::Extensions
