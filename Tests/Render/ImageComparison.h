#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Testing {

// An RGB picture, top row first.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    std::size_t Offset(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
               3;
    }
    const std::uint8_t* At(int x, int y) const { return pixels.data() + Offset(x, y); }
    std::uint8_t* At(int x, int y) { return pixels.data() + Offset(x, y); }
};

// How far a rendering may stray from its reference: a pixel differs when any channel is off by more than
// `channel`; the images match while at most `share` of the pixels differ.
struct Tolerance {
    int channel = 24;
    double share = 0.005;
};

struct Comparison {
    bool matches = false;
    double differingShare = 1.0;
    int largestChannelDifference = 255;
    std::string message;  // why not, where the actual and difference images went
};

// Reads a PNG; an empty image when the file cannot be read.
RgbImage LoadPng(const std::string& path);
void SavePng(const std::string& path, const RgbImage& image);

// Compares a rendering with the reference Tests/Render/references/<name>.png. On a mismatch (or without a
// reference) writes <name>.actual.png and <name>.difference.png (differing pixels red over a dimmed copy)
// to the test output folder. ZANDOR_UPDATE_REFERENCES=1 writes the reference instead; look at it before
// keeping it.
Comparison CompareWithReference(const std::string& name, const RgbImage& actual, Tolerance tolerance = {});

}  // namespace Testing
