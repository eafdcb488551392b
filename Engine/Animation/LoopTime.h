#pragma once

namespace Engine {

// Where a looping clip is within its pass.
namespace LoopTime {

// The remainder of time / duration, the same bits as std::fmod gives: for the usual case (a time of
// fewer than 2^24 passes, both positive and finite) it is worked in double, where the quotient and the
// product are exact, instead of by the library's bit-by-bit reduction.
float Remainder(float time, float duration);

}  // namespace LoopTime
}  // namespace Engine
