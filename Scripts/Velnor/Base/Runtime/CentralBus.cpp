#include "Velnor/Base/CentralBus.h"

#include <stdexcept>

namespace Velnor::Base {

void CentralBus::InitOnLoad() {
    eventBus.emplace();
    ++runNumber;
}

void CentralBus::Shutdown() {
    eventBus.reset();
}

void CentralBus::ThrowNotCreated() {
    throw std::logic_error(
        "CentralBus: the event bus does not exist; CentralBus::InitOnLoad has not run. Call "
        "Velnor::Base::RegisterLayer() before creating the Engine::Runtime");
}

}  // namespace Velnor::Base
