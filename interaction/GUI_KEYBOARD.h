#pragma once
// The keyboard component on "GUI": once per update pass it runs the command table (camera pan,
// turn and zoom from the named axes, shortcut keys), then keeps the modifier and Escape flags of
// the actions record. It filters Escape for every window and offers the per-frame actions on
// the structure under the pointer that tool drags run.
#include "interaction/HitPoint.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

#include <glm/glm.hpp>

#include <memory>

class GUI_CURSOR;
class GUI_TOOLS;
class MouseOrbit;
class OrientarPlano;
class STATER_Script;
namespace KES {
class ObjDat;
}

class GUI_KEYBOARD : public platform::Component {
  public:
    // Frames since Escape was last acted on; counts up to 5.
    int ListenESC_counter = 0;
    int LabelChangerN = -1;
    // The selection drag selects (true) or deselects.
    bool SeleccionarUnderMouseAction = false;
    std::weak_ptr<KES::ObjDat> LAST_OD; // whose name the name tool showed last
    int time = 0;                       // name-tool pick countdown, frames
    glm::vec3 CTposition{0.0f};
    bool premitirPagUp = true, premitirPagDown = true;

    void update() override;

    // The command table; skipped but for the wheel while a text control has the keyboard.
    void CommandTable();
    void evaluar_TECLAS();
    // Escape was released in this or the previous frame and no window acted on one in the last
    // four frames. A window that acts sets ListenESC_counter to 0.
    bool CheckESC() const;

    // Per frame while the matching tool drags; nothing over empty space. Each edit asks for an
    // undo snapshot at the release.
    void ColorizeUnderMouse();
    void DescolorizeUnderMouse();
    void DestruirUnderMouse();
    void DescortarUnderMouse();
    void SeleccionarUnderMouse();
    void OrientandoPlanoUnderMouse();
    void NameToolUnderMouse();

    // F3: draws a side and toggles the selection of the structures wholly on it (no bound
    // point at x > 0 is the left side).
    void RandomSideSelection();
    // F8: overlay colours and colour-ball points a quarter nearer white and a little more
    // saturated.
    void Lighten();
    // F4: the scene's on-load message becomes the selected browser item's title and description
    // (Spanish and English), and the item's description is emptied; nothing without a selection.
    void OnLoadMessageFromBrowser();

    void Requested_Exit_YES();
    void Requested_Exit_NO();
    void Create_CameraTargetCircle();
    platform::Routine ReactivarPagUpDown();

  private:
    KES::HITTING_lib::HitPointPtr pickUnderPointer(bool second) const;
    void AskUndo() const;
    void CameraAxes();
    void Wheel();
    void ShortcutKeys();
    void OpenMenuFromKeys();
    void DeleteKeys();
    // Ctrl+Z steps the undo history back; Ctrl+Y and Ctrl+Shift+Z step it forward.
    void UndoKeys();
    void NextLabel();
    // Row 10: the browser button's action while B is held; row 13 looks up "BROWSER".
    void OpenBrowserFromKey();
    void ClickBrowserButton();
    MouseOrbit* orbit() const;
    GUI_TOOLS* tools() const;
    GUI_CURSOR* cursor() const;
    STATER_Script* stater() const;
};
