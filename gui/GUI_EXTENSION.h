#pragma once
// The panel table (on "GUI"): one window per panel kind, each bound to a renderer that places
// the window for the current screen, draws its owner's content and, for some, closes it on ESC.
// Callers open a panel by handing its window to the window manager and compare the open window
// with these to know which panel is open.
#include "gui/InterfaceWindow.h"
#include "platform/gui/GuiRect.h"
#include "platform/scene/Component.h"

#include <string>

class GUI_BAR;
class GUI_CONTROLLER;
class TEST_Script;

class GUI_EXTENSION : public platform::Component {
  public:
    using Window = KES::GUI_lib::InterfaceWindow;

    GUI_CONTROLLER* GUI_CONTROLLER_Script = nullptr;
    ::TEST_Script* TEST_Script = nullptr;
    Window IF_EXT_LOGIN{"IF_EXT_LOGIN"};
    Window IF_EXT_TUTORIAL{"IF_EXT_TUTORIAL"};
    Window IF_EXT_BROWSER{"IF_EXT_BROWSER", {0, 0, 350, 720}};
    Window IF_EXT_ENVIRONMENT{"IF_EXT_ENVIRONMENT"};
    Window IF_EXT_LOADINGCOMP{"IF_EXT_LOADINGCOMP"};
    Window IF_EXT_TIMELINE_easy{"IF_EXT_TIMELINE_easy"};
    Window IF_EXT_TIMELINE{"IF_EXT_TIMELINE"};
    Window IF_EXT_DESLIZADOR{"IF_EXT_DESLIZADOR"};
    Window IF_EXT_PERSONAL{"IF_EXT_PERSONAL"};
    Window IF_EXT_EDITLABEL{"IF_EXT_EDITLABEL"};
    Window IF_EXT_EDITCOLORBALLS{"IF_EXT_EDITCOLORBALLS"};
    Window IF_EXT_AJUSTES{"IF_EXT_AJUSTES"};
    Window IF_EXT_ERRORREPORT{"IF_EXT_ERRORREPORT"};
    Window IF_EXT_RESOLUTIONS{"IF_EXT_RESOLUTIONS"};
    Window IF_EXT_HISTOLOGY{"IF_EXT_HISTOLOGY"};
    Window IF_EXT_TEST_easy_FindWord{"IF_EXT_TEST_easy_FindWord"};
    Window IF_EXT_TEST_easy_FindPoint{"IF_EXT_TEST_easy_FindPoint"};
    Window IF_EXT_TEST_easy_WrongAnswers{"IF_EXT_TEST_easy_WrongAnswers"};
    Window IF_EXT_TRANSEDITOR{"IF_EXT_TRANSEDITOR"};
    Window IF_EXT_IMGCREATOR{"IF_EXT_IMGCREATOR"};
    Window IF_EXT_TABLEVIEWER{"IF_EXT_TABLEVIEWER"};
    Window IF_EXT_HTML_easy{"IF_EXT_HTML_easy"};
    Window IF_EXT_PUZZLE_easy{"IF_EXT_PUZZLE_easy"};
    Window IF_EXT_ONLOADMSG_easy{"IF_EXT_ONLOADMSG_easy"};

    // Binds only the sign-in window, so that it works before the rest of the table.
    void onCreate() override;
    // Binds every window to its renderer, in table order; the start-up chain calls it once the
    // welcome step is done.
    void Generate_InterfaceWindows();

    // The ESC close of side panels (no drawn button).
    void SHOW_CLOSEBUTT_EXTENSION(const platform::GuiRect& Area);
    void close_EXT();
    void close_EASY();
    void SHOW_CLOSEBUTT_EASY(const platform::GuiRect& Area);
    // A window's menu strip.
    void RenderMenu(Window& IFW);

    // The renderers.
    void EXT_LOGIN();
    void EXT_TUTORIAL();
    void EXT_BROWSER();
    void EXT_ENVIRONMENT();
    void EXT_LOADINGCOMP();
    void EXT_TIMELINE_easy();
    void EXT_TIMELINE();
    void EXT_DESLIZADOR();
    void EXT_PERSONAL();
    void EXT_EDITLABEL();
    void EXT_EDITCOLORBALLS();
    void EXT_AJUSTES();
    void EXT_ERRORREPORT();
    void EXT_RESOLUTIONS();
    void EXT_HISTOLOGY();
    void EXT_TEST_easy_FindWord();
    void EXT_TEST_easy_FindPoint();
    void EXT_TEST_easy_WrongAnswers();
    void EXT_TRANSEDITOR();
    void EXT_IMGCREATOR();
    void EXT_TABLEVIEWER();
    void EXT_HTML_easy();
    void EXT_PUZZLE_easy();
    void EXT_ONLOADMSG_easy();

  private:
    GUI_BAR* bar();
    template <class T> T* Owner();
    // A content whose owner is not built yet: nothing drawn, said once.
    void NotBuilt(const std::string& content);
    float SW() const;
    float SH() const;
    platform::GuiRect MA() const;
    float BottomRule() const;
    void Bind(Window& w, void (GUI_EXTENSION::*renderer)());
    GUI_BAR* bar_ = nullptr;
};
