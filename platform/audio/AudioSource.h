#pragma once
// One source for interface sounds: plays a short clip once and says whether it still plays.
// This build has no sound output, so a clip "plays" for its length in frame time.
#include <memory>
#include <string>

namespace platform {

struct AudioClip {
    std::string name;
    double seconds = 0.2;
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
