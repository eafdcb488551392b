#pragma once
#include "Engine/Core/DataAsset.h"

// The game's tuning asset, referenced by Main; it carries no data in this game.
class Variables : public Engine::DataAsset {};
