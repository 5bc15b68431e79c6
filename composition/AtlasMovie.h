#pragma once
// A movie record. No reader fills it: replies register movie records without content, and a
// movie texture's controls only keep its state, so nothing downloaded is ever run as a movie.
#include "core/AtlasObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/gfx/Texture.h"

#include <memory>
#include <string>

namespace KES::MOVIES_lib {

// A texture that would play a movie.
class MovieTexture : public platform::Texture {
  public:
    MovieTexture() : platform::Texture(0, 0) {}
    MovieTexture(int width, int height) : platform::Texture(width, height) {}
    std::shared_ptr<platform::AudioClip> audioClip;
    bool loop = false;
    bool isPlaying = false;
    bool isReadyToPlay = false;
    void Play() { isPlaying = true; }
    void Stop() { isPlaying = false; }
    void Pause() { isPlaying = false; }
};

class ATLAS_Movie : public ATLAS_OBJECT {
  public:
    ATLAS_Movie() = default;
    explicit ATLAS_Movie(const std::string& id) { SetID(id); }
    std::shared_ptr<MovieTexture> movietexture;
    // The downloaded package that would hold the movie; never filled.
    std::shared_ptr<ATLAS_OBJECT> assetbundle;
};

} // namespace KES::MOVIES_lib
