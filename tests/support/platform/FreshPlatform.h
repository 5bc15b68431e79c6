#pragma once
// Gives each test a fresh platform: an empty scene, frame 0, a seeded random source, the real
// clock, default system information and input, and the log printed only from warnings up.
#include <gtest/gtest.h>

namespace atlas::test {

void resetPlatform();

// Runs `count` frames of the current scene at the fixed step.
void runFrames(int count);

class FreshPlatform : public ::testing::Test {
  protected:
    void SetUp() override { resetPlatform(); }
    void TearDown() override { resetPlatform(); }
};

} // namespace atlas::test
