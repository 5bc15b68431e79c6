#pragma once
// The page panel (on "GUI"): the page of a 2D page composition, drawn as a column of texts,
// pictures with labelled points and picture sequences, and tables inside a kinetic scroll view,
// and edited in place by a signed-in author.
#include "browser/HtmlPage.h"
#include "gui/DragHelper.h"
#include "platform/gfx/Color.h"
#include "platform/gui/GuiRect.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

#include <memory>
#include <string>

class GUI_CONTROLLER;
class GUI_TRANSEDITOR;
class COMPS_Script;
namespace KES::TASK_lib {
class MultiTASK;
}

class GUI_HTML : public platform::Component {
  public:
    using ItemPtr = std::shared_ptr<KES::HTML_lib::html_item>;
    using PointPtr = std::shared_ptr<KES::HTML_lib::bw_item_img_point>;

    DragHelper DH;
    std::shared_ptr<KES::HTML_lib::html_fw> fw = std::make_shared<KES::HTML_lib::html_fw>();
    float h = 0;
    float w = 0;
    float w_top = 0;
    platform::GuiRect DH_BOX;
    ItemPtr selectedItem;
    std::string lastitemclicked;
    // Editing is for signed-in authors: it follows the account at every drawing.
    bool editmode = false;
    ItemPtr CopyPasteBackup;
    ItemPtr editing_img_point_item;
    PointPtr editing_img_point;
    PointPtr last_img_point;
    platform::Color GUIColor{1.0f};
    platform::Color ImageFadeColor{1.0f};

    // The page panel in its window.
    void Make_MAIN(const platform::GuiRect& WindowRect);
    // The scroll view's content: every item, then the add row.
    void Make_DragableArea_HTML();
    // Asks for the translations and pictures every item needs, under MT.
    platform::Routine GetInternals(std::shared_ptr<KES::TASK_lib::MultiTASK> MT);
    void PrepareToAddImage(ItemPtr onItem);
    void ComputeStyle(KES::HTML_lib::html_item& item);
    void FadeImg(const ItemPtr& item, float max_time, float stay);
    platform::Routine FadeImg_CORR(ItemPtr item, float max_time, float stay);
    void PrintImage(bool fading, KES::HTML_lib::html_item& item, const KES::HTML_lib::bw_item_img& img,
                    const platform::GuiRect& R);
    void PrintImgPoints(const ItemPtr& item, const platform::GuiRect& R, bool editmode);
    void Print_Table(KES::HTML_lib::html_item& item, float width);
    // The undo button of a floating panel, and the browser's return after a load.
    void MakeBACK(const platform::GuiRect& WindowRect);
    platform::Routine OpenBrowserOnBack();

  private:
    void DrawText(const ItemPtr& item, float CW);
    void DrawTable(const ItemPtr& item, float CW);
    void DrawImage(const ItemPtr& item, float CW);
    void DrawCaption(const ItemPtr& item, float CW);
    void LabelEditor(const ItemPtr& item, const platform::GuiRect& P);
    // The language switcher row over an edited text, when there is more than one language.
    void LangSwitcherRow(GUI_TRANSEDITOR* editor);
    void AddRow(float CW);
    void EndOfItem(KES::HTML_lib::html_item& item);
    void Clicked(const ItemPtr& item);
    // The central menu for the page items, at the pointer plus `dx`.
    void OpenItemMenu(float dx);
    void ScrollToEnd();
    // A press held past 0.4 s (still held, or released in this frame), or the right button.
    static bool LongOrRight();
    void AddUndoState();
    GUI_CONTROLLER* controller();
    platform::GuiRect img_absolute(const platform::GuiRect& P) const;
};
