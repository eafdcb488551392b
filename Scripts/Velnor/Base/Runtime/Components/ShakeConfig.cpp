/*
 * Ties each field of a shake to its name in the engine's type description, in the order the class
 * declares them.
 */
#include "Velnor/Base/Components/ShakeConfig.h"

#include "Engine/Content/TypeBuilder.h"

namespace Velnor::Base {

void ShakeConfig::Describe(Engine::TypeBuilder<ShakeConfig>& type) {
    type.Field<&ShakeConfig::key>("key")
        .Field<&ShakeConfig::fullDuration>("fullDuration")
        .Field<&ShakeConfig::fullStrength>("fullStrength")
        .Field<&ShakeConfig::vibrato>("vibrato")
        .Field<&ShakeConfig::randomness>("randomness")
        .Field<&ShakeConfig::fadeOut>("fadeOut");
}

}  // namespace Velnor::Base
