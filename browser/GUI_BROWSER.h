#pragma once
// The content browser panel on "GUI": the page on screen, the two browse histories and the one
// request path every page change goes through. Its routines run on the scene's routines.
#include "browser/BwArg.h"
#include "browser/BwDiv.h"
#include "browser/BwEnums.h"
#include "browser/BwFramework.h"
#include "browser/BwHistory.h"
#include "browser/BwItem.h"
#include "composition/EnvironmentTypes.h"
#include "gui/DragHelper.h"
#include "platform/scene/Component.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

class COMPS_Script;
class AccionActual;
class GUI_FLASH;
class GUI_HOTCOMP;
namespace KES::TASK_lib {
class MultiTASK;
}

class GUI_BROWSER : public platform::Component {
  public:
    using bw_framework = KES::BROWSER_lib::bw_framework;
    using bw_div = KES::BROWSER_lib::bw_div;
    using bw_item = KES::BROWSER_lib::bw_item;
    using Interfaz = KES::BROWSER_lib::bw_framework_interfaz;
    using MultiPtr = std::shared_ptr<KES::TASK_lib::MultiTASK>;

    enum class FilterBy { LAST = 0, SELF = 1, KEYWORD = 2 };

    struct browseurl_prams {
        std::string url;
        bool addstep = false;
        bool forzar = false;
        float TryScroll[2] = {-1.f, -1.f};
        std::shared_ptr<bw_div> fusionate_div;    // paging: the section receiving the items
        std::shared_ptr<bw_item> createitem_data; // album points of the item being created
        // Browse requests are numbered so that only the newest may make its page current;
        // 0 for paging and album-point fetches.
        long number = 0;
        Interfaz interfazBefore = Interfaz::loading; // given back when the browse fails
    };

    // Peers found on creation (any may be missing in a reduced scene).
    std::shared_ptr<platform::Component> GUI_CONTROLLER_Script;
    std::shared_ptr<::COMPS_Script> COMPS_Script;
    std::shared_ptr<platform::Component> LOADER_Script;
    std::shared_ptr<AccionActual> AccionActual_Script;

    KES::BROWSER_lib::bw_history historial;
    KES::BROWSER_lib::bw_history historial_puzzle;
    Interfaz interfaz = Interfaz::loading;
    std::shared_ptr<bw_framework> fw = std::make_shared<bw_framework>();
    std::shared_ptr<bw_item> selectedItem = std::make_shared<bw_item>();
    FilterBy filterby = FilterBy::LAST;
    std::string keyword;
    float w_top = 0.f, w = 0.f, h = 0.f, h_sobrante = 0.f, top_menu_y = 0.f;
    float imgwidth = 0.f, imgwidth_grid = 112.f, mrg = 0.f, mrg_grid = 5.f, mrg_tabtree = 5.f;
    float max_Columns = 0.f, title_height = 0.f;
    platform::GuiRect ItemRect;
    float contentWidth = 0.f; // W: the width of the list's content rectangle
    // Card badges, set at scene set-up: a timeline, labels, a quiz; and the toolbar's
    // on-load-message picture, shown as a card's second badge.
    std::shared_ptr<platform::Texture> TX_timed, TX_labeled, TX_quiz, TX_onloadmsg;
    // The thumbnail shown while a card's own picture is on its way.
    std::shared_ptr<platform::Texture> logo;
    std::shared_ptr<platform::Texture> text_short, tx_swap_indicator;
    // Shown with the instructions of the first puzzle of the run.
    std::shared_ptr<platform::Texture> TX_puzzle_instruction;
    DragHelper DH_Browser; // the page list's scroll view
    bool show_swap_indicator = false;
    std::shared_ptr<bw_item> item_to_swap;
    std::shared_ptr<bw_item> createitem_data = std::make_shared<bw_item>();
    // The kind being prepared: G for an album, F from the scene, the item's own on an edit.
    KES::BROWSER_lib::bw_item_tipo createitem_tipo = KES::BROWSER_lib::bw_item_tipo::F;
    // The album-picture point last clicked in the form, by its place in the picture's list: a
    // right or long press elsewhere on the picture places it there. Dropped when the list
    // changes or the form closes, so it never names another point.
    std::optional<std::size_t> last_group_img_point;
    std::string MoveITEM_returnurl; // the page a move began on, and its scroll position
    float MoveITEM_returnscroll[2] = {-1.f, -1.f};
    DragHelper DH_CreateItem;         // the item form's scroll view
    float additemmenu_expanded = 0.f; // drawings left of the expanded add-item menu

    void onCreate() override;

    void browserurl(const std::string& url);
    void browserurl(browseurl_prams bup);
    void LoadFW(const std::shared_ptr<bw_framework>& new_fw, const browseurl_prams& bup);
    platform::Routine geturlcontents_corr(browseurl_prams bup);
    void grow(const std::shared_ptr<bw_div>& div);
    void browse_home();
    void browse_myitems();

    // The panel, drawn once per GUI pass inside the side panel's window.
    void Make_MAIN(const platform::GuiRect& WindowRect);
    void Make_BROWSER(const platform::GuiRect& WindowRect);
    void Make_BROWSER_topmenu(const platform::GuiRect& WindowRect);
    void Make_BROWSER_DragablArea();
    void Print_div(const std::shared_ptr<bw_div>& div);
    std::string Get_TittleText(const bw_div& div, std::size_t index) const;
    bool isRendered(float RectY, float RectHeight) const;
    float get_imgwidth() const { return imgwidth_grid; }
    float get_mrg() const { return mrg_grid; }
    // A press on a grid card, by the first rule that applies: reorder, the central menu on a
    // long or right press, Ctrl + Alt removal from the page in memory, Shift for the ids, or
    // the item's action.
    void CardPressed(const std::shared_ptr<bw_item>& item, const std::shared_ptr<bw_div>& div);

    void EvaluateClick(const std::shared_ptr<bw_item>& item);
    void EvaluateClick(const std::shared_ptr<bw_div>& div);
    void EvaluateClick(const KES::BROWSER_lib::bw_arg& arg);

    platform::Routine DownloadAndLoadEnviroment(std::string xml_id, KES::ENVIRONMENT_lib::LoadMode Modo,
                                                std::string PARAMS);
    void ResetAllExceptFirstMenu() { historial.ResetCache(); }
    void ResetConflictiveSteps(const std::string& url, const std::string& item_id) {
        historial.ResetConflictiveSteps(url, item_id);
    }

    // Page internals and item operations; each is completed by the panel's own subsystems.
    void GetInternals(const MultiPtr& MT);
    // Starts bringing the list to `TryScroll`; (-1, -1) is the top of the list.
    void SetScroll(const float TryScroll[2]);
    platform::Routine SetScroll_corr(glm::vec2 target);
    bool IsScrolling() const { return scrolling_ != 0; }
    // A press, drag or wheel turn on the list: the user takes the scroll position over.
    void TouchList() { listTouched_ = true; }
    platform::Routine FusionateFW(std::shared_ptr<bw_framework> page, browseurl_prams bup);
    // The next page of a section whose end strip is (or is not) in view. True when the busy
    // icon belongs at the end, while the fetch runs.
    bool PagingTrigger(const std::shared_ptr<bw_div>& div, bool endVisible);
    void Fusionar_FW_on_CreateItem_for_GroupImg(const std::shared_ptr<bw_framework>& page,
                                                const browseurl_prams& bup);
    platform::Routine GeneratePuzzleFromFramework(MultiPtr MT);
    // The item form: the add-item menu at the foot of a page, the preparations of a new album,
    // a new composition item from the scene or an edit, and the form itself.
    void Make_BROWSER_additemmenu(const platform::GuiRect& row);
    void PrepararCrear_group();
    platform::Routine PrepararCrear_item_CORR();
    void PrepararCrear_item();
    void PrepararEditar(const std::shared_ptr<bw_item>& item);
    platform::Routine Do_IMG(std::shared_ptr<bw_item> item);
    // The thumbnail of `createitem_data` from `picture`, or from the 3D view without one. A
    // capture that gives nothing (one was already running) leaves the item's picture as it is.
    platform::Routine DoIMG_Subfx(std::shared_ptr<platform::Texture> picture);
    platform::Routine Do_XML(std::shared_ptr<bw_item> item);
    void Make_CREATEITEM(const platform::GuiRect& WindowRect);
    void Make_CREATEITEM_DragablArea();
    void Prepare_GalleryImageToCreateItem();
    // The album's children as points of `createitem_data`'s picture, and the points drawn over
    // a picture shown at `width` x `height` (editable in the form).
    void Get_GroupImg_Points(const std::shared_ptr<bw_item>& album);
    void Draw_GropImgPoints(bool editable, KES::BROWSER_lib::bw_group_img& picture, float width,
                            float height);
    // Trimmed, quotes as acute accents, returns and tabs as line feeds and spaces, doubled
    // spaces halved, control characters and odd separators dropped.
    static std::string CheckChars(const std::string& text);
    // Whether a page of this kind takes new or updated items: the server's, or the local creations.
    static bool TakesItems(KES::BROWSER_lib::bw_additemto additemto);
    // `fromForm`: a refusal returns to the form with what was typed instead of reloading the page.
    platform::Routine CreateITEM(std::shared_ptr<bw_item> item, bool refresh,
                                 KES::BROWSER_lib::bw_additemto additemto, bool fromForm = false);
    // Re-captures an item's thumbnail and scene from the scene on screen and sends it again; the
    // batch form does so for every 3D composition of the page's first section.
    platform::Routine Actualizar(std::shared_ptr<bw_item> item);
    platform::Routine ActualizarItemsCorr();
    // A move in two halves: the parent-choice page, then the request from its "moveitem=" click.
    void PrepararMover(const std::shared_ptr<bw_item>& item);
    platform::Routine MoveITEM(std::string item_id, std::string new_parent_id);
    // Puts `item` at the place of the item whose `orden` is `new_orden`, then loads the page again.
    platform::Routine SwapITEM(std::shared_ptr<bw_item> item, std::string new_orden);
    platform::Routine DeleteITEM(std::shared_ptr<bw_item> item, bool refresh);
    // Deletes every item of the page's first section at once; nothing reloads the page.
    platform::Routine FullDeletion();
    // The local creations beside this panel; nullptr (with a warning) when the scene has none.
    GUI_HOTCOMP* Hotcomp() const;

  private:
    using Text = std::shared_ptr<KES::TRANS_lib::TransHelper>;
    static std::vector<std::string> SectionTitles(const bw_div& div);
    // The create request's one field: eighteen pairs in a fixed order.
    std::string CreatePayload(bw_item& item) const;
    std::string CaptionOf(const std::vector<std::string>& titles, std::size_t index) const;
    void SubmitItem();
    void AlbumPointsRow(bw_item& album, float x);
    // A point out of edit mode: the first click names its item, the second opens it.
    void OpenPointItem(const std::string& identificador);
    void PlaceGroupImgPoint(KES::BROWSER_lib::bw_group_img& picture, const platform::GuiRect& area);
    // An item whose texts can be edited without touching the one on the page.
    static std::shared_ptr<bw_item> EditableCopy(const bw_item& item);
    // The local creations' half of CreateITEM: stored, then the creations shown again.
    void SaveLocally(const bw_item& item);
    // The item's own picture as the encrypted texture record it is sent with.
    void PrepareThumbnailRecord(bw_item& item, const std::vector<uint8_t>& jpeg);
    void CommunityMenu(float W);
    void DrawCard(const std::shared_ptr<bw_item>& item, const std::shared_ptr<bw_div>& div,
                  const std::string& caption);
    void OnFetchFailed(const browseurl_prams& bup);
    bool IsStale(const browseurl_prams& bup) const;
    void GiveInterfaceBack(const browseurl_prams& bup);
    void EvaluateAction(const std::shared_ptr<bw_item>& item, const std::shared_ptr<bw_div>& div,
                        const std::string& onclick);
    void OpenWebAddress(const std::string& onclick);

    long lastBrowseNumber_ = 0;
    long pagesLoaded_ = 0;  // counts LoadFW: a new page ends any scrolling towards the old one
    long scrolling_ = 0;    // the number of the running SetScroll, 0 when none
    long scrollNumber_ = 0; // counts SetScroll: a newer one replaces the running one
    bool listTouched_ = false;
    bool formShown_ = false; // the item form was drawn in an earlier pass and is still open
};
