/*
 * Times a clip by the frame clock and not by the sound card, so isPlaying gives the same answer
 * with the output closed.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioOutput.h"

#include "platform/base/FrameClock.h"

namespace platform {

bool AudioSource::isPlaying() const {
    return clip_ && FrameClock::time() < endTime_;
}

void AudioSource::play() {
    if (!clip_) return;
    endTime_ = FrameClock::time() + clip_->seconds;
    AudioOutput::play(clip_->samples);
}

} // namespace platform
