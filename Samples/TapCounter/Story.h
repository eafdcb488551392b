#pragma once
#include <cstdio>
#include <map>
#include <string>

#include <Engine/Core/Connection.h>

#include "RoundOver.h"
#include "Tapped.h"

namespace TapGame {

// Prints what a player would see: every label's text when it changes, and each round's end.
class Story {
public:
    Story();
    // Looks at the labels; call after every frame.
    void Observe();
    bool RoundPlaying() const { return roundPlaying; }
    int RoundsOver() const { return roundsOver; }

private:
    void OnTapped(Tapped& tapped);
    void OnRoundOver(RoundOver& over);

    std::map<std::string, std::string> shown;  // label object name -> text
    Engine::Connection tapped;
    Engine::Connection roundOver;
    bool roundPlaying = false;
    int roundsOver = 0;
};

}  // namespace TapGame
