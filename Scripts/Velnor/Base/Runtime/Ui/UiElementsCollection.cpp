/*
 * Registers the template list under the name "panels", which ties authored data to the field.
 */
#include "Velnor/Base/Ui/UiElementsCollection.h"

#include "Engine/Content/TypeBuilder.h"

namespace Velnor::Base::Ui {

void UiElementsCollection::Describe(Engine::TypeBuilder<UiElementsCollection>& type) {
    type.Field<&UiElementsCollection::panels>("panels");
}

}  // namespace Velnor::Base::Ui
