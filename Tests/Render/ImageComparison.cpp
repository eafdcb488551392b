/*
 * Loads and saves pictures and decides whether a rendering matches its stored reference. The
 * comparison passes through early exits in a fixed order (reference being rewritten, reference
 * absent, sizes unequal) before it looks at pixels, so the pixel loop can index both pictures with
 * the same coordinates. Paths come from folders set at build time, and the result carries a
 * message that says where the written pictures are.
 */
#include "ImageComparison.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <stb_image.h>
#include <stb_image_write.h>

namespace Testing {

RgbImage LoadPng(const std::string& path) {
    RgbImage image;
    int channels = 0;
    // The last argument makes stb_image deliver three bytes a pixel whatever the file holds, which
    // the size computed below relies on; channels receives the file's own count and goes unused.
    stbi_uc* pixels = stbi_load(path.c_str(), &image.width, &image.height, &channels, 3);
    if (!pixels)
        return RgbImage{};
    image.pixels.assign(
        pixels, pixels + static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3);
    stbi_image_free(pixels);
    return image;
}

void SavePng(const std::string& path, const RgbImage& image) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    stbi_write_png(path.c_str(), image.width, image.height, 3, image.pixels.data(), image.width * 3);
}

Comparison CompareWithReference(const std::string& name, const RgbImage& actual, Tolerance tolerance) {
    const std::string referencePath = std::string(ZANDOR_RENDER_REFERENCES) + "/" + name + ".png";
    const std::string outputBase = std::string(ZANDOR_RENDER_OUTPUT) + "/" + name;
    Comparison result;
    // Nothing is compared in this mode, so a test passes whatever it drew.
    if (const char* update = std::getenv("ZANDOR_UPDATE_REFERENCES"); update && std::string(update) == "1") {
        SavePng(referencePath, actual);
        result.matches = true;
        result.differingShare = 0.0;
        result.largestChannelDifference = 0;
        result.message = "wrote the reference " + referencePath;
        return result;
    }
    const RgbImage reference = LoadPng(referencePath);
    if (reference.pixels.empty()) {
        SavePng(outputBase + ".actual.png", actual);
        // The result keeps its default matches = false, so a missing reference fails the test.
        result.message = "no reference " + referencePath + "; the rendering is in " + outputBase +
                         ".actual.png: look at it, and copy it there if it is right";
        return result;
    }
    if (reference.width != actual.width || reference.height != actual.height) {
        SavePng(outputBase + ".actual.png", actual);
        result.message = "the reference is " + std::to_string(reference.width) + " x " +
                         std::to_string(reference.height) + ", the rendering " +
                         std::to_string(actual.width) + " x " + std::to_string(actual.height) + " (in " +
                         outputBase + ".actual.png)";
        return result;
    }
    // Starts as a copy to get the right size; the loop then overwrites its pixels.
    RgbImage difference = actual;
    std::size_t differing = 0;
    int largest = 0;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            const std::uint8_t* a = actual.At(x, y);
            const std::uint8_t* r = reference.At(x, y);
            int worst = 0;
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(static_cast<int>(a[c]) - static_cast<int>(r[c])));
            largest = std::max(largest, worst);
            std::uint8_t* out = difference.At(x, y);
            // The worst channel decides, and the limit itself still passes: with a tolerance of
            // 24, a difference of 24 is accepted and 25 is counted.
            if (worst > tolerance.channel) {
                ++differing;
                out[0] = 255;
                out[1] = 0;
                out[2] = 0;
            } else {
                for (int c = 0; c < 3; ++c)
                    out[c] = static_cast<std::uint8_t>(a[c] / 4);
            }
        }
    }
    // The divisor is not zero here: an empty reference has returned above, and the sizes are
    // equal.
    result.differingShare = static_cast<double>(differing) /
                            (static_cast<double>(actual.width) * static_cast<double>(actual.height));
    result.largestChannelDifference = largest;
    // With the default share of 0.005, a picture of 360 x 640 has 230400 pixels and may have 1152
    // differing ones.
    result.matches = result.differingShare <= tolerance.share;
    if (!result.matches) {
        SavePng(outputBase + ".actual.png", actual);
        SavePng(outputBase + ".difference.png", difference);
        result.message = std::to_string(result.differingShare * 100.0) + "% of the pixels differ from " +
                         referencePath + " by more than " + std::to_string(tolerance.channel) + " (allowed " +
                         std::to_string(tolerance.share * 100.0) + "%); see " + outputBase +
                         ".actual.png and " + outputBase + ".difference.png";
    }
    return result;
}

}  // namespace Testing
