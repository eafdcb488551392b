#pragma once
#include <cstdint>

// Where the game is, for authored content; the gaps between the values belong to the enumeration.
enum class GameState : std::int32_t { Start = 0, Ingame = 1, GameDone = 10, GameOver = 20 };
