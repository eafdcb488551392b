/*
 * Feeds hand-made SDL events to SdlInput and compares the engine events that come out. Handle
 * takes one event and returns whether it was used, and Poll delivers what has gathered since the
 * last call. The cases cover the change from window to drawable coordinates, the sharing of
 * pointer numbers between mouse and fingers, and the key numbering. No window is opened: the
 * fixture only tells the input the two sizes it converts between.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <SDL.h>

#include "Engine/Input/InputEvent.h"
#include "Engine/Input/KeyCode.h"
#include "Engine/Render/SdlInput.h"

namespace Testing {
namespace {

using Engine::InputEvent;
using Engine::InputEventKind;

// Positions are in window units from the top left, as SDL reports them. The default values
// describe a left click of a real mouse, so a test names only what differs.
SDL_Event MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// Unlike the mouse, x and y are fractions of the window from 0 to 1, with y growing downwards.
SDL_Event Touch(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// A held key arrives from SDL as further key-down events with repeat set, which is what the last
// parameter imitates.
SDL_Event Key(bool down, SDL_Keycode key, bool repeat = false) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = key;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

// Starts from an empty list each time, so the result holds only what this one Poll delivered.
std::vector<InputEvent> Drain(Engine::SdlInput& input) {
    std::vector<InputEvent> events;
    input.Poll(1, events);
    return events;
}

// A 360 x 640 window drawn at twice its size, as on a high-density screen.
class SdlInputTest : public ::testing::Test {
protected:
    // The factor of 2 makes a mix-up of window units and drawable pixels visible; with equal sizes
    // it would go unnoticed.
    void SetUp() override { input.SetWindowSizes({360, 640}, {720, 1280}); }
    Engine::SdlInput input;
};

// A window unit maps to the middle of the pixels it covers, and y is flipped. For (100, 600), x is
// 100.5 * 2 = 201 and y is 1280 - 600.5 * 2 = 79.
TEST_F(SdlInputTest, MousePositionsBecomeDrawablePixelsFromTheBottomLeft) {
    input.Handle(MouseMotion(0, 0));
    input.Handle(MouseButton(true, 100, 600));
    input.Handle(MouseButton(false, 359, 639));
    EXPECT_EQ(Drain(input), (std::vector<InputEvent>{
                                {InputEventKind::PointerMove, 0, {1.0f, 1279.0f}},
                                {InputEventKind::PointerDown, 0, {201.0f, 79.0f}},
                                {InputEventKind::PointerUp, 0, {719.0f, 1.0f}},
                            }));
    // A second Poll without new events must find nothing, or a click would be handled twice.
    EXPECT_TRUE(Drain(input).empty()) << "events are delivered once";
}

// Goes the other way and back. Screen pixel (201.3, 79.9) lies in window point (100, 600), which
// reads back as (201, 79), well within the limit of 2.
TEST_F(SdlInputTest, AScreenPixelMapsToTheWindowPointThatReadsBackInsideIt) {
    for (const glm::vec2 screen :
         {glm::vec2{0.0f, 0.0f}, glm::vec2{201.3f, 79.9f}, glm::vec2{719.9f, 1279.9f}}) {
        SCOPED_TRACE(screen.x);
        const glm::ivec2 window = input.ToWindow(screen);
        input.Handle(MouseMotion(window.x, window.y));
        // at() throws if the motion gave no event, so an empty result fails the test instead of
        // reading past the end.
        const glm::vec2 read = Drain(input).at(0).position;
        // A window unit covers two drawable pixels here.
        EXPECT_LE(std::abs(read.x - screen.x), 2.0f);
        EXPECT_LE(std::abs(read.y - screen.y), 2.0f);
    }
}

// SDL can also report a finger as a mouse, marked with SDL_TOUCH_MOUSEID. Taking those events as
// well would count each touch twice.
TEST_F(SdlInputTest, OnlyTheLeftButtonAndRealMiceCount) {
    EXPECT_FALSE(input.Handle(MouseButton(true, 10, 10, SDL_BUTTON_RIGHT)));
    EXPECT_FALSE(input.Handle(MouseButton(true, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(input.Handle(MouseMotion(10, 10, SDL_TOUCH_MOUSEID)));
    EXPECT_TRUE(Drain(input).empty());
}

// Finger ids are arbitrary numbers from SDL, while pointers are small and reused: 71 gets 0, 72
// gets 1, and once 71 is lifted, 73 gets 0 although 72 is still down.
TEST_F(SdlInputTest, FingersTakeTheLowestFreePointer) {
    input.Handle(Touch(SDL_FINGERDOWN, 71, 0.25f, 0.75f));  // pointer 0
    input.Handle(Touch(SDL_FINGERDOWN, 72, 0.5f, 0.5f));    // pointer 1
    input.Handle(Touch(SDL_FINGERMOTION, 72, 0.5f, 0.25f));
    input.Handle(Touch(SDL_FINGERUP, 71, 0.25f, 0.75f));
    input.Handle(Touch(SDL_FINGERDOWN, 73, 1.0f, 0.0f));  // pointer 0 again
    input.Handle(Touch(SDL_FINGERUP, 99, 0.0f, 0.0f));    // never went down
    // Fingers have no half-unit shift: 0.25 * 720 = 180 and (1 - 0.75) * 1280 = 320. Five events
    // come from six touches, because lifting the unknown finger 99 adds none.
    EXPECT_EQ(Drain(input), (std::vector<InputEvent>{
                                {InputEventKind::PointerDown, 0, {180.0f, 320.0f}},
                                {InputEventKind::PointerDown, 1, {360.0f, 640.0f}},
                                {InputEventKind::PointerMove, 1, {360.0f, 960.0f}},
                                {InputEventKind::PointerUp, 0, {180.0f, 320.0f}},
                                {InputEventKind::PointerDown, 0, {720.0f, 1280.0f}},
                            }));
}

// The mouse takes part in the same numbering. It holds pointer 0 while finger 5 gets 1; after both
// are released finger 6 gets 0, and the mouse is then refused.
TEST_F(SdlInputTest, TheMouseAndAFingerShareNoPointer) {
    input.Handle(MouseButton(true, 0, 639));
    input.Handle(Touch(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    input.Handle(MouseButton(false, 0, 639));
    input.Handle(Touch(SDL_FINGERUP, 5, 0.5f, 0.5f));
    input.Handle(Touch(SDL_FINGERDOWN, 6, 0.5f, 0.5f));
    EXPECT_FALSE(input.Handle(MouseButton(true, 0, 0))) << "pointer 0 is a finger's";
    const std::vector<InputEvent> events = Drain(input);
    // The five are two presses, two releases and the press of finger 6. The refused mouse press
    // must not be among them, and the indexes below depend on this size.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[1].code, 1) << "the mouse holds pointer 0";
    EXPECT_EQ(events[4].code, 0);
    // The mirror case of SDL_TOUCH_MOUSEID: a touch made up from the mouse would press a second
    // pointer for the same click.
    EXPECT_FALSE(input.Handle(Touch(SDL_FINGERDOWN, 7, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)))
        << "touches SDL makes from the mouse";
}

// Printable keys keep their character value, left and right modifiers share one code, and a key
// the engine has no number for gives -1. KeyCodeOf is static, so no fixture is needed.
TEST(SdlInput, KeysAreNumberedAsKeyCodeSays) {
    struct Case {
        SDL_Keycode key;
        int expected;
    };
    const Case cases[] = {
        {SDLK_a, 'a'},
        {SDLK_z, 'z'},
        {SDLK_1, '1'},
        {SDLK_SPACE, Engine::KeyCode::Space},
        {SDLK_RETURN, Engine::KeyCode::Return},
        {SDLK_ESCAPE, Engine::KeyCode::Escape},
        {SDLK_BACKSPACE, Engine::KeyCode::Backspace},
        {SDLK_TAB, Engine::KeyCode::Tab},
        {SDLK_DELETE, Engine::KeyCode::Delete},
        {SDLK_UP, Engine::KeyCode::Up},
        {SDLK_DOWN, Engine::KeyCode::Down},
        {SDLK_LEFT, Engine::KeyCode::Left},
        {SDLK_RIGHT, Engine::KeyCode::Right},
        {SDLK_LSHIFT, Engine::KeyCode::Shift},
        {SDLK_RSHIFT, Engine::KeyCode::Shift},
        {SDLK_RCTRL, Engine::KeyCode::Control},
        {SDLK_LALT, Engine::KeyCode::Alt},
        {SDLK_F5, -1},
        {SDLK_KP_ENTER, -1},
    };
    for (const Case& c : cases) {
        // Names the key in a failure message, since the check itself prints only two numbers.
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        EXPECT_EQ(Engine::SdlInput::KeyCodeOf(c.key), c.expected);
    }
}

// The repeated space press adds no event, and F5, which has no key code, is refused. On release
// only space is still held, since 'a' has already come up.
TEST_F(SdlInputTest, KeysGoDownOnceAndComeUpOnFocusLoss) {
    input.Handle(Key(true, SDLK_SPACE));
    input.Handle(Key(true, SDLK_SPACE, true));
    input.Handle(Key(true, SDLK_a));
    input.Handle(Key(false, SDLK_a));
    EXPECT_FALSE(input.Handle(Key(true, SDLK_F5)));
    input.ReleaseKeys();
    // The second call finds no key held and must add nothing, so losing focus twice does no harm.
    input.ReleaseKeys();
    EXPECT_EQ(Drain(input), (std::vector<InputEvent>{
                                {InputEventKind::KeyDown, 32, {}},
                                {InputEventKind::KeyDown, 'a', {}},
                                {InputEventKind::KeyUp, 'a', {}},
                                {InputEventKind::KeyUp, 32, {}},
                            }));
}

}  // namespace
}  // namespace Testing
