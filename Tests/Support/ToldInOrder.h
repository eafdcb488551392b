#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Testing {

// Every expected line appears in order, each as the start of a told line.
inline void ExpectToldInOrder(const std::vector<std::string>& told,
                              const std::vector<std::string>& expected) {
    std::size_t at = 0;
    for (const std::string& line : told) {
        if (at < expected.size() && line.rfind(expected[at], 0) == 0)
            ++at;
    }
    std::string all;
    for (const std::string& line : told)
        all += line + "\n";
    EXPECT_EQ(at, expected.size()) << "missing \"" << (at < expected.size() ? expected[at] : "") << "\" in:\n"
                                   << all;
}

}  // namespace Testing
