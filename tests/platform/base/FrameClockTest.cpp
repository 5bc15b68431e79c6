// The frame clock: a fixed step ignores the real time; without one, frames last the real time
// passed in, at most a third of a second.
#include "platform/base/FrameClock.h"

#include <gtest/gtest.h>

namespace {
using platform::FrameClock;

class FrameClockTest : public ::testing::Test {
  protected:
    void SetUp() override { FrameClock::reset(); }
    void TearDown() override { FrameClock::reset(); }
};

TEST_F(FrameClockTest, RealFramesAreClampedAndFixedOnesAreNot) {
    struct Case {
        double fixedStep, real, expected;
    } cases[] = {{0, 0.01, 0.01}, {0, 2.0, 1.0 / 3.0}, {0, -1, 0}, {1.0 / 64.0, 2.0, 1.0 / 64.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.real);
        FrameClock::reset();
        FrameClock::setFixedStep(c.fixedStep);
        FrameClock::beginFrame(c.real);
        EXPECT_FLOAT_EQ(FrameClock::deltaTime(), static_cast<float>(c.expected));
        EXPECT_DOUBLE_EQ(FrameClock::realTime(), c.expected);
    }
}

} // namespace
