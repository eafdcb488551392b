#pragma once
#include <cstring>

namespace Engine {

// Equal to the bit, for plain values without padding: a -0 differs from a 0 and a NaN equals itself, so work
// is skipped only where its inputs are exactly what they were.
template <class Value>
bool SameBits(const Value& a, const Value& b) {
    return std::memcmp(&a, &b, sizeof(Value)) == 0;
}

}  // namespace Engine
