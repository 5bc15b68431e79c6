// The interface's tones: as long as their notes, quiet, and without a click at either end; with
// no sound device open a clip still plays for its length.
#include "gui/InterfaceSounds.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/FrameClock.h"
#include "support/system/FreshGlobals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Checks generated interface tones sample by sample, then their playback without a sound device.
// InterfaceTone lays its notes end to end, each of the given length, and the second test follows
// an AudioSource by advancing FrameClock itself instead of waiting in real time.
class InterfaceSounds : public atlas::test::FreshGlobals {};

TEST_F(InterfaceSounds, ATonesNotesFollowOneAnotherSoftly) {
    const auto clip = KES::GUI_lib::InterfaceTone("sx_correct", {660, 880}, 0.12);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "sx_correct");
    const int rate = platform::AudioOutput::kSampleRate;
    // Each note is cut to whole samples before doubling; cutting 0.24 * rate once could come out
    // one sample longer.
    EXPECT_EQ(clip->samples.size(), static_cast<std::size_t>(2 * static_cast<int>(0.12 * rate)));
    EXPECT_NEAR(clip->seconds, 0.24, 1.0 / rate);
    int peak = 0;
    for (const int16_t s : clip->samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 5000);
    // The ceiling is 0.3 * 32767 = 9830.1, and the extra 1 leaves room for rounding.
    EXPECT_LE(peak, 0.3 * 32767 + 1);
    EXPECT_LT(std::abs(static_cast<int>(clip->samples.front())), 100);
    EXPECT_LT(std::abs(static_cast<int>(clip->samples.back())), 300);
    EXPECT_TRUE(KES::GUI_lib::InterfaceTone("none", {}, 0.1)->samples.empty());
}

TEST_F(InterfaceSounds, WithoutADeviceAClipStillPlaysForItsLength) {
    ASSERT_FALSE(platform::AudioOutput::isOpen());
    platform::AudioSource source;
    source.setClip(KES::GUI_lib::InterfaceTone("sx_wrong", {220, 165}, 0.18));
    source.play();
    EXPECT_TRUE(source.isPlaying());
    const double start = platform::FrameClock::time();
    // Two notes of 0.18 s last 0.36 s, so the checks aim just before and just after that end.
    while (platform::FrameClock::time() < start + 0.35)
        platform::FrameClock::beginFrame(platform::FrameClock::fixedStep());
    EXPECT_TRUE(source.isPlaying()) << "0.36 s long";
    while (platform::FrameClock::time() < start + 0.37)
        platform::FrameClock::beginFrame(platform::FrameClock::fixedStep());
    EXPECT_FALSE(source.isPlaying());
}

} // namespace
