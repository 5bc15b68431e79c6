/*
 * Builds a clip by appending one faded sine wave per note to a single sample buffer, whose final
 * length gives the clip's duration.
 */
#include "gui/InterfaceSounds.h"

#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace KES::GUI_lib {

std::shared_ptr<platform::AudioClip> InterfaceTone(const std::string& name, const std::vector<float>& notesHz,
                                                   double noteSeconds) {
    constexpr double kPi = 3.14159265358979323846;
    constexpr double kVolume = 0.3 * 32767;
    const int rate = platform::AudioOutput::kSampleRate;
    // At a rate of 48000, 0.25 seconds gives 12000 samples; a negative length counts as zero and
    // gives an empty clip.
    const auto perNote = static_cast<std::size_t>(std::max(0.0, noteSeconds) * rate);
    auto clip = std::make_shared<platform::AudioClip>();
    clip->name = name;
    clip->samples.reserve(perNote * notesHz.size());
    // A 5 ms rise and fall, so that no note starts or ends with a click.
    const double edge = std::max(1.0, 0.005 * rate);
    for (const float hz : notesHz)
        for (std::size_t i = 0; i < perNote; ++i) {
            const double t = static_cast<double>(i) / rate;
            // The smallest term wins: with an edge of 240 samples, sample 120 has half volume. A
            // note shorter than two edges never reaches full volume.
            const double envelope =
                std::min({1.0, static_cast<double>(i) / edge, static_cast<double>(perNote - i) / edge});
            clip->samples.push_back(static_cast<int16_t>(kVolume * envelope * std::sin(2 * kPi * hz * t)));
        }
    clip->seconds = static_cast<double>(clip->samples.size()) / rate;
    return clip;
}

} // namespace KES::GUI_lib
