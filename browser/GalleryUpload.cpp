// A new picture for the gallery: the file picker, the intake of the picked bytes, and the
// upload of the picture, its record and its thumbnail.
#include "browser/GUI_IMGCREATOR.h"

#include "composition/AtlasTexture.h"
#include "core/EncAes.h"
#include "core/EncBase64.h"
#include "core/FlashMsg.h"
#include "core/GV_packs_TASKS.h"
#include "core/PackAccess.h"
#include "core/TASK_lib.h"
#include "gui/FolderPicker.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_FileBrowser.h"
#include "net/ComunicateWithSever.h"
#include "net/XmlText.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/base/RegularFile.h"
#include "platform/gfx/Texture.h"
#include "platform/http/Http.h"
#include "platform/scene/SceneObject.h"
#include "platform/system/SystemInfo.h"
#include "render/IMG_lib.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {

// Takes in a new picture and uploads it to the gallery. Bytes come from a picked file, from a
// Base64 text or from a web address, and all three ways meet in Parse_BytesToTexture, which
// checks, decodes and shrinks them. UploadTexture then encodes the result as JPEG, builds a sealed
// document for the full picture and another for its thumbnail, and sends everything in one
// request. step and UploadingIMG together mark a running upload, and a successful one ends by
// reloading the gallery list.
constexpr std::size_t kMaxPickedBytes = std::size_t{32} << 20;

// The encrypted text of the record's document, as the upload sends it.
std::string SealedDocument(const KES::TEXTURES_lib::ATLAS_Texture& record) {
    // A record without a document gives an empty text.
    return record.doc ? KES::ENC_lib::EncryptAndConverToBase64(KES::ENLACER_lib::DocToString(*record.doc))
                      : std::string();
}

int WholePixels(double v) {
    // A side never falls below one pixel; the small margin keeps exact quotients exact.
    return std::max(1, static_cast<int>(std::floor(v + 1e-6)));
}

} // namespace

glm::ivec2 GUI_IMGCREATOR::IntakeSize(int w, int h) {
    if (w <= 0 || h <= 0) return {0, 0};
    const double ratio = static_cast<double>(h) / w;
    // For a landscape picture the width is chosen so that the height comes to 1024: 4000 x 3000
    // has ratio 0.75, so the width is 1024 / 0.75 = 1365.3 and the result 1365 x 1024. A portrait
    // or square one gets a width of 1024, so 3000 x 4000 becomes 1024 x 1365.
    double W0 = ratio < 1 ? 1024 / ratio : 1024;
    // The picture's own width is applied last so that nothing is enlarged: 300 x 200 stays as it
    // is, where clamping afterwards would raise it to 512. A very wide 8000 x 1000 is held at 2048
    // x 256.
    W0 = std::min(std::clamp(W0, 512.0, 2048.0), static_cast<double>(w));
    return {WholePixels(W0), WholePixels(W0 * h / w)};
}

glm::ivec2 GUI_IMGCREATOR::UploadThumbnailSize(int w, int h) {
    if (w <= 0 || h <= 0) return {0, 0};
    // The width is fixed at 128, also for smaller pictures, and the height follows: 1365 x 1024
    // gives 128 x 96.
    return {128, WholePixels(static_cast<double>(h) * 128 / w)};
}

void GUI_IMGCREATOR::UploadFILE_IMG_externalcall(const platform::GuiRect& area) {
    if (platform::SystemInfo::platform() == platform::PlatformKind::WebPage) {
        Flash("This feature is not enabled on this platform.", 10, static_cast<int>(flashtype::warning));
        return;
    }
    auto holder = sceneObject().getComponent<GUI_FileBrowser>();
    if (!holder) return;
    // The picker is in place before the step changes, because the file browser view draws whatever
    // the holder has.
    holder->Initialize(Create_FB(area));
    step = Step::filebrowser;
}

std::shared_ptr<FilePicker> GUI_IMGCREATOR::Create_FB(const platform::GuiRect& area) {
    auto holder = sceneObject().getComponent<GUI_FileBrowser>();
    std::string start = last_filebrowser_path;
    // The first opening starts in the home folder and later ones in the folder of the last picked
    // file. Without either, the start path stays empty.
    if (start.empty())
        if (const char* home = std::getenv("HOME")) start = home;
    FolderPicker::Look look;
    if (holder) {
        look.skin = holder->skin;
        look.file = holder->file;
        look.image = holder->image;
        look.folder = holder->folder;
        look.back = holder->back;
        look.drive = holder->drive;
    }
    return std::make_shared<FolderPicker>(area, std::move(look),
                                          std::vector<std::string>{".jpeg", ".jpg", ".png"}, start);
}

void GUI_IMGCREATOR::TakePickedFile(const std::string& path) {
    // Remembered before the file is read, so the picker reopens in this folder even when the
    // reading fails.
    last_filebrowser_path = std::filesystem::path(path).parent_path().string();
    const auto bytes = platform::readRegularFile(path, kMaxPickedBytes);
    if (!bytes) {
        platform::Log::error("The picked picture " + path + " is not read: " + bytes.error);
        Flash("The picture could not be read: " + bytes.error, 10, static_cast<int>(flashtype::error));
        return;
    }
    Parse_BytesToTexture(bytes.value);
}

void GUI_IMGCREATOR::Parse_BytesToTexture(const std::vector<uint8_t>& bytes) {
    // The limit is 32 * 1048576 = 33554432 bytes. Picked files are already read under it; this
    // check also covers Base64 texts and downloads, which arrive without one.
    if (bytes.size() > kMaxPickedBytes) {
        platform::Log::error("The picture is larger than 32 MB; nothing is uploaded");
        Flash("The picture is larger than 32 MB", 10, static_cast<int>(flashtype::error));
        return;
    }
    // Both are tested because the step is set when UploadTexture begins, while the flag follows
    // only after encoding, just before the request.
    if (UploadingIMG || step == Step::uploading) {
        platform::Log::warning("An upload is running; the picture waits for the next one");
        return;
    }
    // The 1 x 1 size is only a start; the size used below is read after loadImage has succeeded.
    platform::Texture picture(1, 1);
    if (!picture.loadImage(bytes)) {
        platform::Log::error("The picture does not decode; nothing is uploaded");
        Flash("The picture could not be read", 10, static_cast<int>(flashtype::error));
        return;
    }
    platform::Log::message(std::to_string(picture.width()) + " x " + std::to_string(picture.height()));
    const glm::ivec2 size = IntakeSize(picture.width(), picture.height());
    TXT_to_Upload = KES::IMG_lib::resizeTexture(picture, size.x, size.y, 1);
    startRoutine(UploadTexture(TXT_to_Upload));
}

void GUI_IMGCREATOR::Process_UploadFILE_IMG(const std::string& data) {
    const auto comma = data.find(',');
    if (comma == std::string::npos) {
        platform::Log::error("The picture text has no data after a header");
        return;
    }
    // The data runs from the first comma to the next one or to the end of the text. In "h,QUJD,x"
    // the commas are at 1 and 6, so 6 - 1 - 1 = 4 characters, "QUJD", are decoded.
    const auto end = data.find(',', comma + 1);
    const auto bytes = KES::ENC_lib::Base64Decode(std::string_view(data).substr(
        comma + 1, end == std::string::npos ? std::string::npos : end - comma - 1));
    if (!bytes) {
        platform::Log::error("The picture text is no Base64: " + bytes.error);
        return;
    }
    Parse_BytesToTexture(bytes.value);
}

platform::Routine GUI_IMGCREATOR::CheckHTTPIMG(std::string IMGURL) {
    for (auto at = IMGURL.find("http://http://"); at != std::string::npos; at = IMGURL.find("http://http://"))
        IMGURL.erase(at, 7);
    platform::HttpRequestSpec asked;
    asked.url = IMGURL;
    auto request = platform::Http::send(asked);
    while (request && !request->done())
        co_await platform::wait::NextFrame{};
    co_await platform::wait::NextFrame{};
    if (!request || !request->error().empty()) {
        platform::Log::error("The picture at " + IMGURL + " did not download: " +
                             (request ? request->error() : std::string("no request")));
        co_return;
    }
    // Only the request's own error is checked above; a body that is not a picture is turned down
    // by the decoding in Parse_BytesToTexture.
    Parse_BytesToTexture(request->body());
}

platform::Routine GUI_IMGCREATOR::UploadTexture(std::shared_ptr<platform::Texture> T) {
    if (!T) co_return;
    // Set before the first wait, so that another picture arriving during the encoding is refused.
    step = Step::uploading;
    T->wrapMode = platform::WrapMode::Clamp;
    T->filterMode = platform::FilterMode::Bilinear;
    const auto B = T->encodeToJPG(HighQuality ? 75 : 25);
    co_await platform::wait::NextFrame{};
    KES::TEXTURES_lib::ATLAS_Texture record("Upload#Temporal" + std::to_string(platform::Random::value()));
    record.textureTipe = KES::TEXTURES_lib::TextureTipe::Surface;
    record.FromUploadedIMG = true;
    record.texture = std::make_shared<platform::Texture>(1, 1);
    // The record's texture is read back from the JPEG bytes, so its size and content are those of
    // the picture being sent.
    if (!record.texture->loadImage(B)) {
        platform::Log::error("IMG NOT UPLOADED : the picture does not encode");
        step = Step::main;
        co_return;
    }
    record.texture->wrapMode = platform::WrapMode::Clamp;
    record.texture->filterMode = platform::FilterMode::Bilinear;
    const std::string JPEGData_b64 = KES::ENC_lib::Base64Encode(B);
    record.RefreshDoc(JPEGData_b64);
    // Must be taken before the texture is replaced below: the same record is reused for the
    // thumbnail, and its document is refreshed again.
    const std::string FileData_b64 = SealedDocument(record);
    const glm::ivec2 thumb = UploadThumbnailSize(record.texture->width(), record.texture->height());
    record.texture = KES::IMG_lib::resizeTexture(*record.texture, thumb.x, thumb.y, 1);
    record.SerializeQuality = 25;
    record.RefreshDoc();
    const std::string ThumbData_b64 = SealedDocument(record);
    UploadingIMG = true;
    auto MT = KES::TASK_lib::Anadir_MultiTASK(std::make_shared<KES::TASK_lib::MultiTASK>(
        "UploadingIMG_" + std::to_string(KES::Pack::TASKS().MultiTASKS_index)));
    auto TI = MT->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>("Main"));
    // The order of the three texts is part of the request: JPEG data, sealed full record, sealed
    // thumbnail record.
    KES::ENLACER_lib::ComunicateWithSever(TI, KES::ENLACER_lib::ATLAS_Instruction::UploadIMG,
                                          {JPEGData_b64, FileData_b64, ThumbData_b64});
    while (TI && !TI->ready)
        co_await platform::wait::NextFrame{};
    // Flag and step are reset before the result is examined, so a failed upload also returns to a
    // usable main view.
    UploadingIMG = false;
    step = Step::main;
    if (!TI || TI->error) {
        const std::string status = TI ? TI->server_msg : std::string();
        platform::Log::error("IMG NOT UPLOADED :" + status);
        if (auto* gui = controller()) gui->ErrorMSG("Error uploading image", status, "");
        co_return;
    }
    pack = -1;
    // Fetches the list again, since the new picture is not added to gallerytextures here.
    Solicitar_NuevoPACK();
}
