#pragma once
// The tutorial panel (on "GUI"): a tree of headings that fold and explanations with pictures in
// a kinetic scroll area, and under it the button that opens the error report.
#include "gui/DragHelper.h"
#include "gui/GUIGAL.h"
#include "platform/scene/Component.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <vector>

namespace platform {
struct GuiRect;
class Texture;
} // namespace platform
class GUI_CONTROLLER;

class GUI_TUTORIAL : public platform::Component {
  public:
    enum class TutorialItem_type { undefined = 0, titulo = 1, explicacion = 2 };

    class TutorialItem {
      public:
        TutorialItem(TutorialItem* root, TutorialItem_type tipo, const platform::Texture* image,
                     std::string text, std::string GS);

        TutorialItem* root = nullptr; // the parent; null for the tree root
        bool expanded = false;
        std::string GS; // style name
        TutorialItem_type tipo = TutorialItem_type::undefined;
        // The used slots come first and end at the first empty one.
        std::vector<std::shared_ptr<TutorialItem>> Childs;
        const platform::Texture* image = nullptr; // a manifest picture, or none
        std::string text;
        TutorialItem* LastChild = nullptr;

        // The only way into the tree: the child's parent is always this item, so no item can be
        // its own ancestor. Takes the first empty or undefined slot, growing the array when all
        // are used, and keeps an empty slot after the used ones.
        TutorialItem* AddItem(TutorialItem_type tipo, const platform::Texture* image, const std::string& text,
                              const std::string& GS);
    };

    std::shared_ptr<TutorialItem> ROOT;
    std::string GSTUT_H1 = "GSTUT_H1", GSTUT_H2 = "GSTUT_H2", GSTUT_H3 = "GSTUT_H3", GSTUT_P = "GSTUT_P";
    GUI_CONTROLLER* GUI_CONTROLLER_Script = nullptr;
    GuiIconRef TX_logo32{"tut_logo32"}, TX_faq{"tut_faq"}, TX_Tutorial_Paneles{"tut_paneles"},
        TX_tutorialavanzado{"tut_avanzado"}, TX_search{"tut_search"}, TX_keyboard{"tut_keyboard"},
        TX_Gesture_Move{"tut_gesture_move"}, TX_Gesture_OrbitPanning{"tut_gesture_orbitpanning"},
        TX_Gesture_Zoom{"tut_gesture_zoom"}, TX_Gesture_SimpleClick{"tut_gesture_simpleclick"},
        TX_Gesture_LargeClick{"tut_gesture_largeclick"};
    DragHelper DH_Tutorial;
    glm::vec2 Scroll{0.0f};
    float w = 0, h = 0;

    void onCreate() override;
    // An empty tree: its root only.
    void CrearTutorial();
    // The panel's renderer (W, H: the panel's size).
    void MakeCONTENTS(const platform::GuiRect& WindowRect);
    void Make_DragablArea(const KES::FxArgs& e);
    void PrintChilds(TutorialItem& TutIt);
    void PrintChilds_REPEAT(TutorialItem& TutIt) { PrintChilds(TutIt); }

  private:
    GUI_CONTROLLER* controller();
};
