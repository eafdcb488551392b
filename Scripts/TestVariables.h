#pragma once
#include "Engine/Core/DataAsset.h"

// The game's test-override asset, referenced by Main; it carries no data in this game.
class TestVariables : public Engine::DataAsset {};
