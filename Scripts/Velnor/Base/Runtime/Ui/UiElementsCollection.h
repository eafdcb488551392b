#pragma once
#include <vector>

#include "Engine/Content/Template.h"
#include "Engine/Core/DataAsset.h"
#include "Velnor/Base/Ui/BasePanel.h"

namespace Velnor::Base::Ui {

// The panel and overlay templates the UiManager can show, one per class.
class UiElementsCollection : public Engine::DataAsset {
public:
    std::vector<Engine::Template<BasePanel>> panels;  // authored

    static void Describe(Engine::TypeBuilder<UiElementsCollection>& type);
};

}  // namespace Velnor::Base::Ui
