#pragma once
// The loader of the GUI text table (on "ARRAYS"): fills it from the built-in GUI text pack, or
// with placeholders when the scene turns loading off.
#include "core/MultiTASK.h"
#include "platform/scene/Component.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class TRANSLATIONS_Script : public platform::Component {
  public:
    // Set in the scene: load the pack at start, else fill the table with placeholders.
    bool CargarTraducciones = true;
    bool TranslationQuerried = false;
    // Called once the table has been filled at start.
    std::function<void()> OnGuiTextsLoaded;

    // At start: placeholders at once when loading is off; else, one frame later, the pack as
    // the registered multi-task "GENERATE_GUI_TRANSLATIONS".
    void onCreate() override;
    // Replaces the table by a new one filled from the GUI controller's pack (on "GUI"), as the
    // item "Main" of `MT`, and marks the pack loaded. Never fails; without a controller the
    // table stays empty.
    void StartGUITranslations(const std::shared_ptr<KES::TASK_lib::MultiTASK>& MT);

  private:
    platform::Routine LoadAtStart();
};
