#pragma once
// The user's image gallery (on "GUI"): the panel with its grid of uploads, the picking of a
// picture for a page or a new item, the thumbnail capture with its filter, and the requests
// behind the list, the deletion and the upload.
#include "core/FxHandler.h"
#include "gui/DragHelper.h"
#include "gui/GUI_lib.h"
#include "platform/base/Result.h"
#include "platform/gfx/Color.h"
#include "platform/gui/GuiRect.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace KES::TEXTURES_lib {
class ATLAS_Texture;
}
namespace KES::GUI_lib {
struct InterfaceWindow;
}
namespace platform {
class Texture;
}
class FilePicker;
class GUI_CONTROLLER;

class GUI_IMGCREATOR : public platform::Component {
  public:
    enum class Step { main = 0, filebrowser = 1, uploading = 2 };

    // The gallery.
    Step step = Step::main;
    std::vector<std::shared_ptr<KES::TEXTURES_lib::ATLAS_Texture>> gallerytextures;
    int pack = -1; // -1: load the list when the gallery opens
    bool WaitingForGalleryDOWNLOADED = false;
    bool UploadingIMG = false;
    bool HighQuality = false;                            // "HD": 75 for uploads and thumbnails
    KES::GUI_lib::InterfaceWindow* OnCancelIF = nullptr; // owned by the panel table
    KES::GUI_lib::GUIStep OnCancelGUIStep = KES::GUI_lib::GUIStep::undefined;
    KES::FxHandler OnSelectFX;
    DragHelper DH_IMGCREATORGALLERY; // the grid's scroll state
    glm::vec2 GalleryViewVector{0.0f};
    float w = 0, h = 0;
    std::string last_filebrowser_path;
    std::shared_ptr<platform::Texture> TXT_to_Upload;
    platform::GuiRect IMGCREATOR_windowRectangle{400, 200, 600, 600};
    int window_number = 19;

    // The thumbnail capture.
    std::shared_ptr<platform::Texture> NuevaIMG;
    std::string Textura_EnString;
    int composition_quality = 45;
    int composition_size = 256; // largest thumbnail width, in pixels
    bool MejorarIMG = true;
    float MejorarIMG_threshold = 0.5f;

    void onCreate() override;

    // Opens the gallery for a caller: Back returns to `OnCancelIF` in `OnCancelGUIStep`, a
    // picked entry goes to `onSelected`. Loads the list when `pack` is -1.
    void Load_GalleryInterface(KES::GUI_lib::InterfaceWindow* OnCancelIF,
                               KES::GUI_lib::GUIStep OnCancelGUIStep, KES::FxHandler onSelected);
    // The same for the item form: a pick becomes the new item's thumbnail, and the built-in
    // pictures are offered below the uploads.
    void OpenForCreateItem(KES::GUI_lib::InterfaceWindow* OnCancelIF, KES::GUI_lib::GUIStep OnCancelGUIStep);
    void BACK();
    void SetOnSelectFX(KES::FxHandler fx) {
        OnSelectFX = std::move(fx);
        forCreateItem_ = false;
    }
    // The panel, by `step`, in the window rectangle W.
    void MakeCONTENTs(const platform::GuiRect& W);
    void Make_Gallery(const platform::GuiRect& area);
    void Make_GALLERY_DragablArea(const KES::FxArgs& e);
    // Columns of the grid for a content width: at least one.
    static int GridColumns(float contentWidth);
    // The free-window form of the panel (window `window_number`).
    void Make_IMGCREATOR_window();
    void Cargar_IMGCREATOR_Window(int windowID);

    // The two selection callbacks: the picture for the page, the thumbnail of a new item.
    void AT_To_HTML(const KES::FxArgs& e);
    void AT_To_CreateITEM(const KES::FxArgs& e);
    // True while OnSelectFX is the item form's callback (the built-in pictures are offered).
    bool ForCreateItem() const { return forCreateItem_; }

    // The file picker.
    void UploadFILE_IMG_externalcall(const platform::GuiRect& area);
    std::shared_ptr<FilePicker> Create_FB(const platform::GuiRect& area);

    // Thumbnail capture of `FromTexture`, or of the 3D view without one. One at a time: a call
    // while a capture runs is refused with a warning and ends with an empty result.
    platform::Routine Create_TexturePreview(std::shared_ptr<platform::Texture> FromTexture);
    const std::string& Get_Textura_EnString() const { return Textura_EnString; }
    // The capture's finish on `NuevaIMG`: filtered, halved to the thumbnail width, applied and
    // encoded as JPEG at `quality`.
    std::vector<uint8_t> FinishCapture(int quality);
    bool Capturing() const { return capturing_; }
    // The capture square's side for a screen whose shorter side is `m` pixels.
    static int CaptureSide(int m);
    // The sides a picture `width` wide is resampled to, in turn, down to `compositionSize`
    // (below 1 counts as 1); none when it is not wider.
    static std::vector<int> ThumbnailSides(int width, int compositionSize);
    // The filter on a pixel array `a` wide, in place, in one sweep: a colour channel far from
    // its four neighbours (sum of squared differences above `t`, channels from 0 to 1) takes
    // their mean; alpha is kept. Pixels changed earlier in the sweep count as changed.
    static void FilterPixels(std::span<platform::Color32> px, int a, float t);
    // Filters in place (pixels replaced and applied); returns the same texture.
    std::shared_ptr<platform::Texture> MejorerIMG_fx(std::shared_ptr<platform::Texture> tex) const;

    // Requests.
    void Solicitar_NuevoPACK();
    // The upload ids of a list reply, in order; fails for a text that is no document.
    static platform::Result<std::vector<std::string>> ReadGalleryList(const std::string& reply);
    platform::Routine Solicitar_NuevoPACK_SUB();
    platform::Routine Solicitar_BORRARIMGREFERENCE(std::shared_ptr<KES::TEXTURES_lib::ATLAS_Texture> AT);
    // A picked file: decoded, resized and uploaded. Bad data logs and flashes; nothing is sent.
    void Parse_BytesToTexture(const std::vector<uint8_t>& bytes);
    void Process_UploadFILE_IMG(const std::string& data);
    // The size a picked w x h picture is uploaded at, and its thumbnail's; no side below 1.
    static glm::ivec2 IntakeSize(int w, int h);
    static glm::ivec2 UploadThumbnailSize(int w, int h);
    platform::Routine CheckHTTPIMG(std::string IMGURL);
    platform::Routine UploadTexture(std::shared_ptr<platform::Texture> TXT_to_Upload);

  private:
    void MakeMain(const platform::GuiRect& W);
    void MakeFileBrowser(const platform::GuiRect& W);
    bool BackPressed();
    void DrawTile(const std::shared_ptr<KES::TEXTURES_lib::ATLAS_Texture>& entry,
                  const platform::GuiRect& tile);
    void DrawTrash(const std::shared_ptr<KES::TEXTURES_lib::ATLAS_Texture>& entry,
                   const platform::GuiRect& button);
    void DrawBuiltInPictures(int columns, int entries, float visibleBottom);
    void TakePickedFile(const std::string& path);
    void Flash(const std::string& msg, float seconds, int type);
    GUI_CONTROLLER* controller();
    platform::Routine CreateItemFromPicture(std::string id);

    glm::vec2 panelOrigin_{0.0f}; // the panel's place on screen, for the grid's drag area
    bool forCreateItem_ = false;
    bool capturing_ = false;
    bool waitingForItemPicture_ = false;
};
