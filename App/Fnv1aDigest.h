#pragma once
#include <cstdint>
#include <string_view>

// 64-bit FNV-1a over bytes: the same digest on every machine and build, for checksums that files keep.
class Fnv1aDigest {
public:
    void AddBytes(std::string_view bytes) {
        for (const char c : bytes)
            AddByte(static_cast<std::uint8_t>(c));
    }
    // Little-endian, whatever the machine.
    void AddWord(std::uint64_t value) {
        for (int byte = 0; byte < 8; ++byte)
            AddByte(static_cast<std::uint8_t>(value >> (8 * byte)));
    }
    std::uint64_t Value() const { return hash; }

private:
    void AddByte(std::uint8_t b) {
        hash ^= b;
        hash *= 1099511628211ull;
    }
    std::uint64_t hash = 14695981039346656037ull;
};
