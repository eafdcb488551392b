/*
 * Shared ground for the UI tests: a runtime with a canvas and scripted input, and helpers that
 * turn a Layout into a UiRect and compare points with a tolerance. A test adds rectangles or
 * buttons, scripts taps if it needs them, and calls Run where the result depends on frames
 * passing.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>
#include <glm/gtx/string_cast.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/ScriptedInput.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/UiRect.h"

namespace Testing {

constexpr float kFrame = 1.0f / 60.0f;

// The distance must be strictly below the tolerance; a NaN in either point fails too, since the
// comparison is then false.
inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_LT(glm::distance(actual, expected), tolerance)
        << "actual " << glm::to_string(actual) << ", expected " << glm::to_string(expected);
}

// How a rectangle sits in its parent.
struct Layout {
    // The defaults put a 100 x 100 rectangle in the middle of its parent, so a test names just the
    // fields it changes.
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f};
    glm::vec2 anchoredPosition{0.0f};
};

inline Engine::UiRect& AddRect(Engine::Runtime& runtime, const std::string& name, Engine::Transform& parent,
                               const Layout& layout) {
    Engine::UiRect& rect = runtime.CreateObject(name, &parent).AddComponent<Engine::UiRect>();
    rect.SetAnchorMin(layout.anchorMin);
    rect.SetAnchorMax(layout.anchorMax);
    rect.SetPivot(layout.pivot);
    rect.SetSizeDelta(layout.sizeDelta);
    rect.SetAnchoredPosition(layout.anchoredPosition);
    return rect;
}

// A Runtime with scripted input and one overlay canvas over the headless 720 x 1280 screen.
class UiTest : public ::testing::Test {
protected:
    UiTest() : canvas(runtime.CreateObject("Canvas").AddComponent<Engine::Canvas>()) {
        Engine::Input::AddSource(script);
    }

    // A button of the given layout, directly on the canvas unless a parent is given.
    Engine::Button& AddButton(const std::string& name, const Layout& layout,
                              Engine::Transform* parent = nullptr) {
        Engine::UiRect& rect = AddRect(runtime, name, parent ? *parent : canvas.transform(), layout);
        return rect.sceneObject().AddComponent<Engine::Button>();
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            runtime.Tick(kFrame);
    }

    // Declared ahead of canvas, because members are built in this order and canvas refers to a
    // component that runtime creates.
    Engine::Runtime runtime;
    Engine::ScriptedInput script;
    Engine::Canvas& canvas;
};

}  // namespace Testing
