// Input of a frame: pressed / held / released, wheel, touches in order, keys, typed text and
// the named axes and buttons.
#include "platform/input/Input.h"
#include "platform/base/LogCapture.h"
#include "support/platform/FreshPlatform.h"

#include <gtest/gtest.h>

using platform::Input;
using platform::Key;

namespace atlas::test {
namespace {

class InputFrame : public FreshPlatform {};

TEST_F(InputFrame, PressesAndReleasesLastOneFrameAndHeldStateStays) {
    struct Case {
        const char* events; // p = press, r = release, | = next frame
        bool down, held, up;
    };
    const Case cases[] = {
        {"p", true, true, false},  {"p|", false, true, false}, {"p|r", false, false, true},
        {"pr", true, false, true}, {"p|rp", true, true, true}, {"r", false, false, false},
        {"pp", true, true, false},
    };
    for (const Case& c : cases) {
        Input::reset();
        Input::beginFrame();
        for (const char* e = c.events; *e; ++e) {
            if (*e == '|') Input::beginFrame();
            if (*e == 'p') Input::pressMouseButton(0);
            if (*e == 'r') Input::releaseMouseButton(0);
        }
        EXPECT_EQ(Input::mouseButtonDown(0), c.down) << c.events;
        EXPECT_EQ(Input::mouseButton(0), c.held) << c.events;
        EXPECT_EQ(Input::mouseButtonUp(0), c.up) << c.events;
    }
    EXPECT_FALSE(Input::mouseButton(7));
    Input::pressMouseButton(-1);
}

TEST_F(InputFrame, WheelTextAndKeyEventsAreOfThisFrameOnly) {
    Input::beginFrame();
    Input::addMouseWheel({0.0f, 2.0f});
    Input::addMouseWheel({0.0f, -0.5f});
    Input::pressKey(Key::B);
    Input::addText("hé");
    Input::pressKey(Key::B, true);
    Input::releaseKey(Key::B);
    EXPECT_FLOAT_EQ(Input::mouseWheel().y, 1.5f);
    EXPECT_EQ(Input::inputString(), "hé");
    ASSERT_EQ(Input::keyboardEvents().size(), 4u);
    EXPECT_EQ(Input::keyboardEvents()[1].kind, platform::KeyboardEvent::Kind::Text);
    EXPECT_TRUE(Input::keyboardEvents()[2].repeat);
    EXPECT_TRUE(Input::keyDown(Key::B));
    EXPECT_TRUE(Input::keyUp(Key::B));
    EXPECT_FALSE(Input::key(Key::B));
    Input::beginFrame();
    EXPECT_FLOAT_EQ(Input::mouseWheel().y, 0.0f);
    EXPECT_TRUE(Input::inputString().empty());
    EXPECT_TRUE(Input::keyboardEvents().empty());
    EXPECT_FALSE(Input::keyUp(Key::B));
}

TEST_F(InputFrame, TouchesKeepTheirOrder) {
    Input::setTouches({{4, {10, 20}}, {1, {30, 40}}, {2, {50, 60}}});
    ASSERT_EQ(Input::touchCount(), 3);
    EXPECT_EQ(Input::touch(0).fingerId, 4);
    EXPECT_EQ(Input::touch(2).position, glm::vec2(50, 60));
    EXPECT_EQ(Input::touch(3).position, glm::vec2(0, 0));
    EXPECT_EQ(Input::touch(-1).fingerId, 0);
}

TEST_F(InputFrame, NamedAxesReadTheirKeysAndTheWheel) {
    struct Case {
        std::vector<Key> held;
        float wheel;
        float vertical, horizontal, scroll;
    };
    const Case cases[] = {
        {{}, 0.0f, 0.0f, 0.0f, 0.0f},
        {{Key::Up}, 0.0f, 1.0f, 0.0f, 0.0f},
        {{Key::S}, 0.0f, -1.0f, 0.0f, 0.0f},
        {{Key::W, Key::Down}, 0.0f, 0.0f, 0.0f, 0.0f},
        {{Key::Left, Key::D, Key::Right}, 0.0f, 0.0f, 0.0f, 0.0f},
        {{Key::A}, -3.0f, 0.0f, -1.0f, -0.3f},
    };
    for (const Case& c : cases) {
        Input::reset();
        Input::beginFrame();
        for (Key k : c.held)
            Input::pressKey(k);
        Input::addMouseWheel({0.0f, c.wheel});
        EXPECT_FLOAT_EQ(Input::axis("Vertical"), c.vertical);
        EXPECT_FLOAT_EQ(Input::axis("Horizontal"), c.horizontal);
        EXPECT_FLOAT_EQ(Input::axis("Mouse ScrollWheel"), c.scroll);
        EXPECT_FLOAT_EQ(Input::axis("Zoom"), 0.0f);
        EXPECT_FLOAT_EQ(Input::axis("RotationX"), 0.0f);
    }
    Input::setAxisValue("Zoom", 0.25f);
    EXPECT_FLOAT_EQ(Input::axis("Zoom"), 0.25f);
    Input::beginFrame();
    EXPECT_FLOAT_EQ(Input::axis("Zoom"), 0.0f);
}

TEST_F(InputFrame, NamedButtonsTakeEitherKeyAndFireOncePerPress) {
    Input::beginFrame();
    Input::pressKey(Key::LeftShift);
    EXPECT_TRUE(Input::buttonDown("Shift"));
    Input::beginFrame();
    Input::pressKey(Key::RightShift); // Shift was already held: not a new press
    EXPECT_FALSE(Input::buttonDown("Shift"));
    Input::beginFrame();
    Input::releaseKey(Key::LeftShift);
    EXPECT_FALSE(Input::buttonUp("Shift"));
    EXPECT_TRUE(Input::button("Shift"));
    Input::beginFrame();
    Input::releaseKey(Key::RightShift);
    EXPECT_TRUE(Input::buttonUp("Shift"));
    Input::beginFrame();
    Input::pressKey(Key::Escape);
    Input::releaseKey(Key::Escape);
    EXPECT_TRUE(Input::buttonDown("Escape"));
    EXPECT_TRUE(Input::buttonUp("Escape"));
    for (const char* name : {"Alt", "Ctrl"})
        EXPECT_FALSE(Input::button(name));
}

TEST_F(InputFrame, UnknownNamesReadNothingAndWarnOnce) {
    platform::LogCapture log;
    EXPECT_FLOAT_EQ(Input::axis("Mouse X"), 0.0f);
    EXPECT_FLOAT_EQ(Input::axis("Mouse X"), 0.0f);
    EXPECT_FALSE(Input::button("Fire1"));
    EXPECT_EQ(log.count(platform::LogLevel::Warning, "Mouse X"), 1);
    EXPECT_EQ(log.count(platform::LogLevel::Warning, "Fire1"), 1);
}

TEST_F(InputFrame, TheKeyMapCanBindMore) {
    Input::keyMap().setAxis("Zoom",
                            {platform::AxisSource::Keys, {Key::KeypadPlus}, {Key::KeypadMinus}, 0.5f});
    Input::keyMap().setButton("Fire", {Key::Space});
    Input::beginFrame();
    Input::pressKey(Key::KeypadMinus);
    Input::pressKey(Key::Space);
    EXPECT_FLOAT_EQ(Input::axis("Zoom"), -0.5f);
    EXPECT_TRUE(Input::buttonDown("Fire"));
}

TEST(KeyNames, RoundTripAndAliases) {
    for (int i = 1; i < platform::kKeyCount; ++i) {
        const auto key = static_cast<Key>(i);
        EXPECT_EQ(platform::keyFromName(platform::keyName(key)), key) << platform::keyName(key);
    }
    EXPECT_EQ(platform::keyFromName("enter"), Key::Return);
    EXPECT_EQ(platform::keyFromName("ESC"), Key::Escape);
    EXPECT_EQ(platform::keyFromName("f7"), Key::F7);
    EXPECT_EQ(platform::keyFromName("NoSuchKey"), std::nullopt);
    EXPECT_EQ(platform::keyName(static_cast<Key>(250)), "None");
}

} // namespace
} // namespace atlas::test
