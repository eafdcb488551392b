#pragma once
#include <typeindex>

namespace Engine {

// What a copy of a component class takes beyond its own object memory (a particle system's place in its
// world and its particle storage): the class names a function that sets aside enough for one copy, and a
// template runs it once for each copy it holds as it loads, so that building the copy in play asks the heap
// for nothing. Main thread.
class TemplateStock {
public:
    using StockCopy = void (*)();

    // Replaces what an earlier call named for the class.
    static void Register(std::type_index type, StockCopy stock);
    // Sets aside what one copy of the class takes; nothing for a class that named nothing.
    static void ForCopyOf(std::type_index type);
};

}  // namespace Engine
