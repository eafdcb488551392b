/*
 * Ties the rendering enums and classes to the type registry, so that content can refer to them by
 * name.
 */
#include "Engine/Rendering/RenderingTypes.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Content/TypeRegistry.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/Outline.h"
#include "Engine/Rendering/PrimitiveMeshes.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Rendering/Surface.h"

namespace Engine {

void RegisterRenderingTypes() {
    // The strings are the spellings looked up, each paired by hand with its enumerator. Renaming
    // one breaks content that uses the old spelling.
    TypeRegistry::RegisterEnum<PrimitiveType>({{"Box", PrimitiveType::Box},
                                               {"Sphere", PrimitiveType::Sphere},
                                               {"Capsule", PrimitiveType::Capsule},
                                               {"Cylinder", PrimitiveType::Cylinder},
                                               {"Plane", PrimitiveType::Plane},
                                               {"Quad", PrimitiveType::Quad}});
    // Nothing derives the list from the enum, so a new surface needs its own pair here.
    TypeRegistry::RegisterEnum<Surface>({{"Plain", Surface::Plain},
                                         {"Wood", Surface::Wood},
                                         {"Metal", Surface::Metal},
                                         {"Cloth", Surface::Cloth}});
    TypeRegistry::RegisterEnum<OutlineRenderStyle>({{"FrontOnly", OutlineRenderStyle::FrontOnly},
                                                    {"BackOnly", OutlineRenderStyle::BackOnly},
                                                    {"FrontAndBack", OutlineRenderStyle::FrontAndBack}});
    // LocalBounds is pure virtual, so no plain Renderer can be created; it is registered as a type
    // all the same.
    TypeRegistry::Register<Renderer>();
    TypeRegistry::Register<MeshRenderer>();
    TypeRegistry::Register<Outline>();
}

}  // namespace Engine
