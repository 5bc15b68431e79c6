#pragma once
// The notice overlay (on "GUI"): at most one notice in the middle of the screen, above the panels
// and bars: the rating prompt, the community translation page, the privacy and ads consent, and
// the offline edition's notice. The window manager owns its window and closes it on a click
// outside the content; the notices themselves are drawn into `AddCentralArea`.
#include "core/FxHandler.h"
#include "gui/DragHelper.h"
#include "gui/GUIGAL.h"
#include "platform/gui/GuiRect.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class GUI_BAR;
class GUI_CONTROLLER;
class LOADER_Script;

class GUI_ADDS : public platform::Component {
  public:
    enum class AddType { undefined, RANDOM, Rating, Translate, PrivacyPolicy, OFF };

    // A caption with a callback; kept with the overlay's types, no notice uses it.
    struct AddChoice {
        std::string text;
        KES::FxHandler Fx;
        void Launch_Fx() const { Fx.invoke(); }
    };

    // One translation task of the community translation service (dialogs/ComTranslation.cpp).
    struct ComTransObject {
        std::string id, en, lid, pt;
        std::vector<std::string> sug;
        // The task of a reply whose first line starts "id:"; nullopt for any other reply. A
        // line whose Base64 does not decode is skipped (logged).
        static std::optional<ComTransObject> Parse(const std::string& reply);
    };

    GUI_CONTROLLER* GUI_CONTROLLER_Script = nullptr;
    LOADER_Script* LOADER_Script_ = nullptr;
    DragHelper DH_adds; // the notice's scroll state
    AddType CurrentAddType = AddType::undefined;
    platform::GuiRect AddCentralArea;
    float AddTime = 0;            // seconds the current notice has been drawn
    float AddTime_controller = 0; // AddTime advances once per frame
    bool Disable_AddClose = false;
    // The rating answer stored under "RATED_str", read at creation; RATED when the key exists.
    bool RATED = false;
    std::string RATED_str_value;
    bool ShowAfterRating = false;
    float LastShowedRating = -999999; // running time when the rating prompt was last chosen
    std::string RatingButton = "RatingButton", ShowAfterRating_RatingAdvice = "ShowAfterRating_RatingAdvice";
    GuiIconRef RatingStar{"RatingStar"}, GooglePlay{"GooglePlay"}, kestrovaoff{"kestrovaoff"};
    // The translation page.
    float h_transadd = 90;
    std::string submitedtext;
    ComTransObject CTO;
    GuiIconRef TX_upvote{"TX_upvote"}, TX_downvote{"TX_downvote"};

    void onCreate() override;
    void update() override { AddTime_controller = 0; }

    // A random request may become the rating prompt; every selection hands the window manager a
    // renderer.
    void SelectAdd(AddType t);
    void SelectAdd() { SelectAdd(AddType::RANDOM); }
    void CloseADD();
    // The notice's content in AddCentralArea, and its scroll view's content.
    void MakeCONTENTS();
    void Make_DragableArea(const KES::FxArgs& e);

    // The translation service (dialogs/ComTranslation.cpp).
    void GetNewComTransObject();
    void GetNewComTransObject(const std::string& lid);
    void SubmitSugestion(const std::string& tid, const std::string& lid, const std::string& sug,
                         const std::string& vot);
    // The video-ad service, once the user has consented (dialogs/AdStartup.cpp).
    void Initialize_Advertisement();
    // The ad service's account id: the setting "ads_app_id".
    static std::string Ads_appId();

  private:
    GUI_BAR* bar();
    GUI_BAR* bar_ = nullptr;
    bool RatingChosenAtRandom() const;
    void RatingPage(float W, float H);
    void ConsentPage(float W, float H);
    void OfflinePage(float W, float H);
    void TranslationPage(float W);
    void OpenStorePage(bool offlineEdition);
    platform::Routine FetchTask(std::string lid);
    platform::Routine Submit(std::string url);
};
