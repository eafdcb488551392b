#pragma once

// Key codes of Input::KeyHeld: printable keys are their ASCII codes (letters lower case, 'a' = 97), other
// keys are numbered from 256. Codes lie in [0, Input::KeyCount).
namespace Engine::KeyCode {

constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int Delete = 127;
constexpr int Up = 256;
constexpr int Down = 257;
constexpr int Left = 258;
constexpr int Right = 259;
constexpr int Shift = 260;
constexpr int Control = 261;
constexpr int Alt = 262;

}  // namespace Engine::KeyCode
