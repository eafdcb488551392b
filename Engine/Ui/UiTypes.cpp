/*
 * Makes the UI enums and component types known to TypeRegistry, so that content can refer to them
 * by name. It only fills the registry and creates no components.
 */
#include "Engine/Ui/UiTypes.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Content/TypeRegistry.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/UiRect.h"

namespace Engine {

void RegisterUiTypes() {
    // The strings are the spellings content uses: changing one breaks content that has the old
    // spelling, and a new enumerator needs its own entry here.
    TypeRegistry::RegisterEnum<RenderMode>({{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                            {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera}});
    TypeRegistry::RegisterEnum<TextAlignment>({{"TopLeft", TextAlignment::TopLeft},
                                               {"Top", TextAlignment::Top},
                                               {"TopRight", TextAlignment::TopRight},
                                               {"Left", TextAlignment::Left},
                                               {"Center", TextAlignment::Center},
                                               {"Right", TextAlignment::Right},
                                               {"BottomLeft", TextAlignment::BottomLeft},
                                               {"Bottom", TextAlignment::Bottom},
                                               {"BottomRight", TextAlignment::BottomRight}});
    // The field names of UiRect and Label are in their Describe functions, so a new field is added
    // there and not here.
    TypeRegistry::Register<UiRect>();
    TypeRegistry::Register<Canvas>();
    TypeRegistry::Register<Label>();
    TypeRegistry::Register<Button>();
}

}  // namespace Engine
