#pragma once
// The notice overlay (on "GUI"): at most one notice in the middle of the screen, above the panels
// and bars. The window manager owns its window and closes it on a click outside the content;
// the notices themselves are drawn into `AddCentralArea`.
#include "gui/DragHelper.h"
#include "platform/gui/GuiRect.h"
#include "platform/scene/Component.h"

#include <string>

class GUI_BAR;

class GUI_ADDS : public platform::Component {
  public:
    DragHelper DH_adds; // the notice's scroll state
    enum class AddType { undefined, RANDOM, Rating, Translate, PrivacyPolicy, OFF };

    AddType CurrentAddType = AddType::undefined;
    platform::GuiRect AddCentralArea;
    float AddTime = 0;            // seconds the current notice has been drawn
    float AddTime_controller = 0; // AddTime advances once per frame
    bool Disable_AddClose = false;
    // The rating answer stored under "RATED_str", read at creation; RATED when the key exists.
    bool RATED = false;
    std::string RATED_str_value;

    void onCreate() override;

    void update() override { AddTime_controller = 0; }
    // A random request keeps the notice as it is (the rating prompt's conditions come with the
    // notices); every selection hands the window manager a renderer.
    void SelectAdd(AddType t);
    void SelectAdd() { SelectAdd(AddType::RANDOM); }
    void CloseADD();
    // The notice's content; nothing drawn yet.
    void MakeCONTENTS();

  private:
    GUI_BAR* bar();
    GUI_BAR* bar_ = nullptr;
};
