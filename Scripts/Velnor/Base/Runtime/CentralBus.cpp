/*
 * Opens and closes the event bus around each run of the application.
 */
#include "Velnor/Base/CentralBus.h"

namespace Velnor::Base {

void CentralBus::InitOnLoad() {
    bus.Open();
    // Connections made in an earlier run hold a lower number and so leave the new bus alone.
    ++runNumber;
}

void CentralBus::Shutdown() {
    bus.Close();
}

}  // namespace Velnor::Base
