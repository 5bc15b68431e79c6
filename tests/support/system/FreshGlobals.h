#pragma once
// A fresh platform and fresh global packs for each test.
#include "support/platform/FreshPlatform.h"

namespace atlas::test {

void resetGlobals();

class FreshGlobals : public ::testing::Test {
  protected:
    void SetUp() override { resetGlobals(); }
    void TearDown() override { resetGlobals(); }
};

} // namespace atlas::test
