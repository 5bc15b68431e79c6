/*
 * Keeps one SDL device for the whole program and feeds it by queueing samples. Opening twice is
 * harmless, and play does nothing until open has succeeded.
 */
#include "platform/audio/AudioOutput.h"

#include "platform/base/Log.h"

#include <SDL.h>

#include <string>

namespace platform {

namespace {
// 0 means closed; SDL never returns 0 for a device it has opened.
SDL_AudioDeviceID device = 0;
}

bool AudioOutput::open() {
    if (device != 0) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("No sound: ") + SDL_GetError());
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    // No callback means that SDL plays what SDL_QueueAudio supplies; allowing no format changes
    // makes SDL convert for the hardware, so samples can stay as they are.
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        Log::warning(std::string("No sound device: ") + SDL_GetError());
        return false;
    }
    // SDL opens devices paused, so without this call queued sound would stay silent.
    SDL_PauseAudioDevice(device, 0);
    return true;
}

bool AudioOutput::isOpen() {
    return device != 0;
}

void AudioOutput::close() {
    if (device == 0) return;
    SDL_CloseAudioDevice(device);
    device = 0;
}

void AudioOutput::play(const std::vector<int16_t>& samples) {
    if (device == 0 || samples.empty()) return;
    SDL_ClearQueuedAudio(device);
    // SDL wants the length in bytes: one second is 22050 samples, or 44100 bytes.
    if (SDL_QueueAudio(device, samples.data(), static_cast<Uint32>(samples.size() * sizeof(int16_t))) != 0)
        Log::warning(std::string("Sound not played: ") + SDL_GetError());
}

} // namespace platform
