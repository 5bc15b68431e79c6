// The quiz toolbar action: a quiz on the rendered labels, or the hint that it needs more.
#include "annotation/GUI_TESTCREATOR.h"
#include "annotation/LABELS_Script.h"
#include "core/GuiTextTable.h"
#include "gui/GUI_BAR.h"
#include "interaction/GUI_TOOLS.h"

void GUI_BAR::TOOGLE_GUI_QUIZ(const KES::FxArgs&) {
    if (!LABELS_Script_) return MissingPeer("LABELS_Script");
    if (LABELS_Script_->CountRenderedLabels() > 2) {
        if (auto* creator = testcreator())
            startRoutine(creator->CreateTestEnvironment());
        else
            MissingPeer("GUI_TESTCREATOR");
        return;
    }
    auto* t = tools();
    ShowCentred(KES::TRANS_lib::GuiText(929), 5.f, t ? t->TX_Etiquetar.get() : nullptr);
}
