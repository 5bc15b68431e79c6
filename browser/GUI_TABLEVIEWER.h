#pragma once
// The table viewer (on "GUI"): draws every table of a page for viewing and editing, shows its
// current table in the table panel (a narrow layout below 1000 units of screen width), and
// queues the translations of a table's texts.
#include "browser/AtlasTable.h"
#include "gui/DragHelper.h"
#include "platform/gui/GuiRect.h"
#include "platform/scene/Component.h"

#include <memory>
#include <string>

class GUI_CONTROLLER;
class GUI_TRANSEDITOR;
namespace KES::HTML_lib {
class html_item;
}
namespace KES::TASK_lib {
class MultiTASK;
}

class GUI_TABLEVIEWER : public platform::Component {
  public:
    using TablePtr = std::shared_ptr<KES::TABLE_lib::ATLAS_Table>;

    TablePtr CurrentTable;
    bool EditingTable = false;
    // One flag for every table drawn.
    bool deletemode = false;
    DragHelper DH;
    float zoom2 = 1;

    void onCreate() override;

    void NewTable();
    TablePtr GetCurrentTable() const { return CurrentTable; }
    TablePtr SetCurrentTable(TablePtr table);
    // Leaves the panel: editing ends, the browser comes back in the dissection mode.
    void Return();
    void Return_SOLOCERRAR() {}
    void Make_HotCOMPSColumn() {}

    // The panel's content in its window.
    void MakeCONTENTs(const platform::GuiRect& WindowRect);
    void Make_DragableArea_TABLE();
    void showInterface_MOBILE(KES::TABLE_lib::ATLAS_Table& table, int width);
    void showInterface(KES::TABLE_lib::ATLAS_Table& table, int editable, int width, int rowHeight,
                       const std::string& language);
    void drawTable_MOBILE();
    // A page item's table at its width, with the styles the page set.
    void drawTable(KES::HTML_lib::html_item& element);
    // One task item per text of the table, each text's numbered translations asked for.
    void TranslateTable(KES::TASK_lib::MultiTASK& MT, const TablePtr& table);

  private:
    // Viewing or editing; `key` names the text areas. Sets the table's height.
    void DrawTableAt(KES::TABLE_lib::ATLAS_Table& table, bool editing, const std::string& key);
    void DrawViewing(KES::TABLE_lib::ATLAS_Table& table);
    void DrawEditing(KES::TABLE_lib::ATLAS_Table& table, const std::string& key);
    // The column buttons and the delete-mode toggle; false when the table changed.
    void ColumnButtons(KES::TABLE_lib::ATLAS_Table& table);
    bool HeaderAreas(KES::TABLE_lib::ATLAS_Table& table, const std::string& key);
    bool RowAreas(KES::TABLE_lib::ATLAS_Table& table, const std::string& key);
    void AddUndoState();
    GUI_CONTROLLER* controller();
    GUI_TRANSEDITOR* editor();
    float h_ = 0; // running height of the drawing
    // The panel's own last drawing height: a page may draw the same table at another width.
    float panelHeight_ = 0;
};
