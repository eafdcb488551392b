/*
 * Describes a clip curve's fields to the content system; the keyframes go through the FieldCodec
 * specialized for Curve.
 */
#include "Engine/Animation/ClipCurve.h"

#include "Engine/Content/TypeBuilder.h"

namespace Engine {

void ClipCurve::Describe(TypeBuilder<ClipCurve>& type) {
    type.Name("Engine::ClipCurve")
        .Field<&ClipCurve::path>("path")
        .Field<&ClipCurve::property>("property")
        .Field<&ClipCurve::channel>("channel")
        .Field<&ClipCurve::curve>("curve");
}

}  // namespace Engine
