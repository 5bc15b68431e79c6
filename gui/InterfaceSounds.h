#pragma once
// The interface's short sounds, made from notes (sine tones with soft edges) rather than files.
#include <memory>
#include <string>
#include <vector>

namespace platform {
struct AudioClip;
}

namespace KES::GUI_lib {

// One note after another, each `noteSeconds` long; the clip lasts as long as its notes.
std::shared_ptr<platform::AudioClip> InterfaceTone(const std::string& name, const std::vector<float>& notesHz,
                                                   double noteSeconds);

} // namespace KES::GUI_lib
