/*
 * Names the component's two authored numbers for content, which sets them under these names.
 */
#include "Velnor/Runner/SegmentPositioner.h"

#include "Engine/Content/TypeBuilder.h"

namespace Velnor::Runner {

void SegmentPositioner::Describe(Engine::TypeBuilder<SegmentPositioner>& type) {
    type.Field<&SegmentPositioner::position>("position").Field<&SegmentPositioner::x>("x");
}

}  // namespace Velnor::Runner
