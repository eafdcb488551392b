#pragma once
#include "Scripts/GameState.h"
#include "Velnor/Base/Values/BaseValue.h"

// An observable value asset holding a GameState; the game's code neither reads nor writes one.
class GameStateValue : public Velnor::Base::Values::BaseValue<GameState> {};
