#pragma once
// One source for interface sounds: plays a short clip once and says whether it still plays (for
// its length in frame time). Its samples reach the sound card when the output is open.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct AudioClip {
    AudioClip() = default;
    AudioClip(std::string clipName, double clipSeconds = 0.2, std::vector<int16_t> pcm = {})
        : name(std::move(clipName)), seconds(clipSeconds), samples(std::move(pcm)) {}

    std::string name;
    double seconds = 0.2;
    std::vector<int16_t> samples; // mono at AudioOutput::kSampleRate; none: silent
};

class AudioSource {
  public:
    bool isPlaying() const;
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void setClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    void play();

  private:
    std::shared_ptr<AudioClip> clip_;
    double endTime_ = -1;
};

} // namespace platform
