#pragma once
#include <string>

namespace Testing {

// The filler that the save writer stores beside version n: large enough that writing a version takes a
// while, and different for each version, so that parts of two versions never pass for one.
inline std::string SaveWriterFiller(int version) {
    return std::to_string(version) + std::string(8 * 1024, static_cast<char>('a' + version % 26));
}

}  // namespace Testing
