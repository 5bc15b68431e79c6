// SDL2 events into Input, without a window: the pointer flips to the bottom-left origin on the
// screen the system information holds.
#include "platform/input/SdlInput.h"
#include "platform/input/Input.h"
#include "platform/system/SystemInfo.h"
#include "support/platform/FreshPlatform.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

using platform::Input;
using platform::Key;
using platform::SdlInput;

namespace atlas::test {
namespace {

class SdlEvents : public FreshPlatform {
  protected:
    void SetUp() override {
        FreshPlatform::SetUp();
        platform::SystemInfo::setScreen(800, 600, 96.0f);
        SdlInput::reset();
        Input::beginFrame();
    }
    void TearDown() override {
        SdlInput::reset();
        FreshPlatform::TearDown();
    }

    static SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event key(Uint32 type, SDL_Scancode sc, int repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = sc;
        e.key.repeat = static_cast<Uint8>(repeat);
        return e;
    }
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
};

TEST_F(SdlEvents, PointerButtonsAndWheelReachInputWithYFromTheBottom) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 100;
    motion.motion.y = 150;
    EXPECT_TRUE(SdlInput::handleEvent(motion));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 450));
    SdlInput::handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20));
    EXPECT_TRUE(Input::mouseButtonDown(1));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(10, 580));
    SdlInput::handleEvent(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 10, 20));
    EXPECT_TRUE(Input::mouseButtonUp(1));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    SdlInput::handleEvent(wheel);
    EXPECT_FLOAT_EQ(Input::mouseWheel().y, 2.0f);
    SDL_Event other{};
    other.type = SDL_WINDOWEVENT;
    EXPECT_FALSE(SdlInput::handleEvent(other));
}

TEST_F(SdlEvents, KeysByScancodeAndTypedText) {
    struct Case {
        SDL_Scancode sc;
        Key key;
    };
    const Case cases[] = {{SDL_SCANCODE_T, Key::T},
                          {SDL_SCANCODE_1, Key::Digit1},
                          {SDL_SCANCODE_0, Key::Digit0},
                          {SDL_SCANCODE_F8, Key::F8},
                          {SDL_SCANCODE_ESCAPE, Key::Escape},
                          {SDL_SCANCODE_KP_CLEAR, Key::Clear},
                          {SDL_SCANCODE_APPLICATION, Key::Menu},
                          {SDL_SCANCODE_RCTRL, Key::RightCtrl}};
    for (const Case& c : cases) {
        Input::beginFrame();
        SdlInput::handleEvent(key(SDL_KEYDOWN, c.sc));
        EXPECT_TRUE(Input::keyDown(c.key)) << platform::keyName(c.key);
        SdlInput::handleEvent(key(SDL_KEYUP, c.sc));
        EXPECT_TRUE(Input::keyUp(c.key)) << platform::keyName(c.key);
    }
    Input::beginFrame();
    SdlInput::handleEvent(key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE));
    SdlInput::handleEvent(key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, 1));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "ñ");
    SdlInput::handleEvent(text);
    EXPECT_EQ(Input::inputString(), "ñ");
    ASSERT_EQ(Input::keyboardEvents().size(), 3u);
    EXPECT_TRUE(Input::keyboardEvents()[1].repeat);
    // Keys we do not name change nothing.
    SdlInput::handleEvent(key(SDL_KEYDOWN, SDL_SCANCODE_F20));
    EXPECT_EQ(Input::keyboardEvents().size(), 3u);
}

TEST_F(SdlEvents, FingersBecomeTouchesInTheOrderTheyBegan) {
    SdlInput::handleEvent(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    SdlInput::handleEvent(finger(SDL_FINGERDOWN, 12, 0.25f, 0.0f));
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::touch(0).position, glm::vec2(400, 300));
    EXPECT_EQ(Input::touch(1).position, glm::vec2(200, 600));
    SdlInput::handleEvent(finger(SDL_FINGERMOTION, 12, 0.5f, 1.0f));
    EXPECT_EQ(Input::touch(1).position, glm::vec2(400, 0));
    SdlInput::handleEvent(finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touch(0).fingerId, 1);
    SdlInput::handleEvent(finger(SDL_FINGERDOWN, 5, 0.0f, 0.0f));
    EXPECT_EQ(Input::touch(1).fingerId, 0); // the freed small id is taken again
}

} // namespace
} // namespace atlas::test
