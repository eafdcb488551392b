/*
 * Writes the error lines for a singleton look-up that found no copy or several; choosing a copy is
 * left to FirstFound.
 */
#include "Velnor/Base/SingletonErrors.h"

#include <fmt/format.h>

#include "Engine/Core/Log.h"

namespace Velnor::Base {

void SingletonErrors::NoInstance() {
    Engine::Log::Error("Can't find any instance of singleton");
}

void SingletonErrors::MoreThanOne(const std::vector<std::string>& names) {
    Engine::Log::Error("There are more than one instances of singleton: ");
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The first name, at index 0, is logged as instance 1.
        Engine::Log::Error(fmt::format("Instance {0}  SceneObject name: {1}", i + 1, names[i]));
    }
}

}  // namespace Velnor::Base
