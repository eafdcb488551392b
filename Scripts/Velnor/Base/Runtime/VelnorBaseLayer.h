#pragma once

namespace Velnor::Base {

// Registers the engine's and the foundation library's classes that content names, and the library's
// start-up and shutdown work. Call it once, before the first
// Engine::Runtime is created (the application's main, a test fixture); every Runtime then runs that work
// at its start, before any scene exists. Calling it again adds nothing.
void RegisterLayer();

}  // namespace Velnor::Base
