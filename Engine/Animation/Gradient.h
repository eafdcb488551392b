#pragma once
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine {

class ContentNode;
class ContentReader;

enum class GradientMode {
    Blend = 0,  // linear between neighbouring keys
    Fixed = 1,  // each key holds from its time until the next key
};

struct GradientColorKey {
    glm::vec3 color{1.0f};  // linear RGB, 0..1
    float time = 0.0f;      // 0..1
    bool operator==(const GradientColorKey&) const = default;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;  // 0..1
    bool operator==(const GradientAlphaKey&) const = default;
};

// A colour over the range 0..1, from colour keys and, separately, alpha keys. By default it is opaque white
// in blend mode (two white keys and two opaque keys at 0 and 1). Before its first key and after its last a
// channel holds; with no keys at all the colour is white and the alpha 1.
class Gradient {
public:
    Gradient();

    glm::vec4 Evaluate(float time) const;

    const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys; }
    // Both arrays at once, each sorted by time (equal times keep their order).
    void SetKeys(std::vector<GradientColorKey> newColorKeys, std::vector<GradientAlphaKey> newAlphaKeys);

    GradientMode Mode() const { return mode; }
    void SetMode(GradientMode value) { mode = value; }

    bool operator==(const Gradient&) const = default;

private:
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    GradientMode mode = GradientMode::Blend;
};

// Forward-declared so that a class with a Gradient field can be described without the content headers.
struct FieldShape;
template <class T, class Enable>
struct FieldCodec;

// Content form: {"mode": "Blend", "colorKeys": [{"color": "#FF0000", "time": 0}, ...],
// "alphaKeys": [{"alpha": 1, "time": 0}, ...]}; every member is optional (absent ones keep the defaults).
// A key's colour takes the forms of colour fields; its alpha is ignored.
template <>
struct FieldCodec<Gradient, void> {
    // The schema writer's "gradient" form.
    static const FieldShape& Shape();
    static void Read(const ContentNode& node, Gradient& value, ContentReader& reader);
};

}  // namespace Engine
