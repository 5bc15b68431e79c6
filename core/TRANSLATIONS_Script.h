#pragma once
// The loader of the GUI text table (on "ARRAYS"): fills it from the built-in GUI text pack.
#include "core/MultiTASK.h"
#include "platform/scene/Component.h"

#include <memory>
#include <optional>
#include <string>

class TRANSLATIONS_Script : public platform::Component {
  public:
    // The pack's text, set in the scene; without it the table stays empty.
    std::optional<std::string> TransPack;
    bool TranslationQuerried = false;

    // Replaces the table by a new one filled from the pack, as the item "Main" of `MT`, and
    // marks the pack loaded. Never fails.
    void StartGUITranslations(const std::shared_ptr<KES::TASK_lib::MultiTASK>& MT);
};
