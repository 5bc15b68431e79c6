// The receivers of arrived resources: textures by the kind their key list names, presets handed
// to the preset table, composition cards and their badges, movies on image planes.
#include "LoadFixture.h"

#include "browser/GUI_BROWSER.h"
#include "browser/GUI_HTML.h"
#include "browser/GUI_IMGCREATOR.h"
#include "composition/AtlasEnvironment.h"
#include "composition/AtlasMovie.h"
#include "composition/AtlasTexture.h"
#include "composition/HistologyPresets.h"
#include "core/EncBase64.h"
#include "core/MultiTASK.h"
#include "core/TASK_lib.h"
#include "gui/GUI_ERROR.h"
#include "platform/base/LogCapture.h"
#include "platform/base/Result.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/Texture.h"
#include "render/HISTOLOGYS_Script.h"
#include "support/platform/FreshPlatform.h"

namespace atlas::test {
namespace {

using KES::HISTOLOGYS_lib::ATLAS_Histology;
using KES::HISTOLOGYS_lib::HISTOLOGY;
using KES::TASK_lib::TASK_ITEM;
using Keys = std::vector<std::string>;
using Recipiente = KES::ENLACER_lib::Recipiente;

// A preset table of two tissues whose reader takes the four texture names of the document.
class FakePresets : public platform::Component, public KES::HISTOLOGYS_lib::HistologyPresets {
  public:
    // Tests look into these two presets directly after a load. The counters tell reading a record
    // apart from copying it into a preset: reads goes up even when the reading fails, copies with
    // each call of SetGameHistology.
    std::shared_ptr<ATLAS_Histology> hueso = std::make_shared<ATLAS_Histology>("HIST#HUESO#0");
    std::shared_ptr<ATLAS_Histology> musculo =
        std::make_shared<ATLAS_Histology>("HIST#MUSCULO_ESQUELETICO#0");
    int reads = 0;
    int copies = 0;

    platform::Result<bool> Deserializar_HISTOLOGY_Str(ATLAS_Histology& record) override {
        ++reads;
        pugi::xml_document doc;
        // Text that is not XML falls back to an empty node, and a document without
        // HISTOLOGY_MATERIAL gives one too, so both end in the same failure.
        const auto material = doc.load_string(record.Str.c_str())
                                  ? doc.document_element().child("HISTOLOGY_MATERIAL")
                                  : pugi::xml_node();
        if (!material) return platform::Result<bool>::failure("no HISTOLOGY_MATERIAL");
        // In pugixml a missing child gives an empty string, so an absent texture name ends up
        // empty and is no error.
        record.Default_MainTex_NAME = material.child("Default_MainTex_NAME").text().get();
        record.Default_BumpMap_NAME = material.child("Default_BumpMap_NAME").text().get();
        record.Default_AlphaTxT_NAME = material.child("Default_AlphaTxT_NAME").text().get();
        record._MatCap2_NAME = material.child("_MatCap2_NAME").text().get();
        return platform::Result<bool>::success(true);
    }
    std::shared_ptr<ATLAS_Histology> Tejido2GameHist(HISTOLOGY tissue) override {
        // Tissues other than these two have no preset, and the caller gets null.
        return tissue == HISTOLOGY::HUESO                 ? hueso
               : tissue == HISTOLOGY::MUSCULO_ESQUELETICO ? musculo
                                                          : nullptr;
    }
    std::shared_ptr<ATLAS_Histology> HistologyName2GameHist(std::string_view name) override {
        // Goes through the tissue number, so a lookup by name and a lookup by number give the same
        // preset object.
        return Tejido2GameHist(KES::HISTOLOGYS_lib::HistologyName2Number(name));
    }
    void SetGameHistology(ATLAS_Histology& preset, const ATLAS_Histology& record) override {
        ++copies;
        // Copies two of the four names into the existing preset instead of replacing it, so
        // whoever holds the preset sees the change.
        preset.Default_MainTex_NAME = record.Default_MainTex_NAME;
        preset._MatCap2_NAME = record._MatCap2_NAME;
    }
};

// A texture record of a plain picture of the given sides.
std::string TextureRecord(const std::string& id, int width, int height) {
    // One opaque colour fills the picture. PNG keeps its alpha of 255, so a pixel found
    // transparent later was made so by the receiver.
    platform::Texture picture(width, height);
    picture.fill({200, 40, 40, 255});
    return "<TEXTURE><Datos><Tipo>TEXTURE</Tipo><ID>" + id + "</ID></Datos><TEXTURE><AssetBundle>" +
           KES::ENC_lib::Base64Encode(picture.encodeToPNG()) +
           "</AssetBundle><tipo>0</tipo></TEXTURE></TEXTURE>";
}

class Receivers : public LoadFixture {
  protected:
    // Kept apart from SetUp so that a test can cache further records before the scene is built.
    // X_P is square and X_W is twice as wide as high; the scale checks rest on these ratios.
    void build() {
        cache("X_P", I::DownloadTEXTURE, TextureRecord("X_P", 4, 4));
        cache("X_W", I::DownloadTEXTURE, TextureRecord("X_W", 8, 4));
        buildScene();
        // The fake table stands in for the program's one.
        auto& scene = platform::Scene::current();
        // The program's table is taken out before the fake is attached, so lookups cannot end at
        // the wrong one of two.
        if (auto table = scene.findComponent<HISTOLOGYS_Script>()) scene.destroy(*table);
        presets = scene.find("ARRAYS")->addComponent<FakePresets>();
        transformer = platform::Scene::current().findComponent<TRANSFORMER_Script>();
    }
    // Asks for `id` with that receiver as one item of a new job; runs frames until it is ready.
    std::shared_ptr<TASK_ITEM> ask(const std::string& id, I instruction, Recipiente receiver,
                                   std::shared_ptr<KES::TASK_lib::MultiTASK>* job = nullptr) {
        // Each request gets a job of its own, so Count and percent cover this item and whatever
        // the receiver adds to it.
        auto MT = KES::TASK_lib::Anadir_MultiTASK(std::make_shared<KES::TASK_lib::MultiTASK>(""));
        auto TI = MT->Add_ITEM(std::make_shared<TASK_ITEM>(id, id));
        KES::GV::get().RESOURCES.Buscar_RECURSO_O_DESCARGAR(TI, id, std::move(receiver), instruction);
        // An item that failed becomes ready too, so tests check its error separately. A request
        // that does not get ready is reported here with its id.
        EXPECT_TRUE(runUntil([&] { return TI->ready; }, 30)) << id;
        if (job) *job = MT;
        return TI;
    }
    // Gives null when the id belongs to another kind of record. Tests compare this pointer with
    // what a receiver stored, which proves that the texture is shared and not merely equal in its
    // pixels.
    static std::shared_ptr<platform::Texture> texture(const std::string& id) {
        auto record = std::dynamic_pointer_cast<KES::TEXTURES_lib::ATLAS_Texture>(
            KES::GV::get().RESOURCES.Resources_ARRAY.Find(id));
        return record ? record->texture : nullptr;
    }
    // A 2D image plane waiting in the loading list for picture `imageId`.
    static std::shared_ptr<KES::ObjDat> plane(const std::string& name, const std::string& imageId) {
        // The name tells the plane's place, IMG2D_0 being the middle one and IMG2D_PRE the one
        // before it, while imageId is what a key list is matched against.
        auto object = platform::Scene::current().createObject(name);
        auto renderer = object->addComponent<platform::Renderer>();
        renderer->setSharedMaterial(
            std::make_shared<platform::Material>(platform::Shader::find("MS/MS_Surf_Cullback")));
        // The plane starts hidden, so an enabled renderer later shows that its picture arrived.
        renderer->enabled = false;
        auto OD = std::make_shared<KES::ObjDat>();
        OD->gameObject = platform::Ref<platform::SceneObject>(object);
        OD->renderer =
            platform::Ref<platform::Component>(std::static_pointer_cast<platform::Component>(renderer));
        OD->IMG2D_ID = imageId;
        stage().GOs.InLoading.Add(OD);
        return OD;
    }
    static platform::Renderer& rendererOf(KES::ObjDat& OD) {
        // ObjDat keeps its renderer as a plain Component. Planes made by plane() hold a Renderer,
        // so the cast back works for them; other objects must not be passed in.
        return *dynamic_cast<platform::Renderer*>(OD.renderer.get());
    }
    static bool listed(KES::GV_packs::ObjDatArray& list, const std::shared_ptr<KES::ObjDat>& OD) {
        for (const auto& entry : list.Get_objs()) {
            // An empty slot counts as the end of the list, and entries behind it are not looked
            // at.
            if (!entry) break;
            if (entry == OD) return true;
        }
        return false;
    }

    std::shared_ptr<FakePresets> presets;
    std::shared_ptr<TRANSFORMER_Script> transformer;
};

// The first key picks the kind of receiver and the rest address the target within it: tissue and
// slot for presets, id and slot for structures, a position for the gallery, item and picture for
// the page.
TEST_F(Receivers, TexturesGoWhereTheirKeyListSays) {
    build();
    auto& scene = platform::Scene::current();
    platform::LogCapture log;

    // Presets of the table by tissue name; an unknown name takes nothing.
    EXPECT_FALSE(
        ask("X_P", I::DownloadTEXTURE, Recipiente(Keys{"Histology", "HUESO", "Default_MainTex"}))->error);
    EXPECT_EQ(presets->hueso->Default_MainTex, texture("X_P"));
    // The MatCap2 slot also stores the texture's name in the preset and sets the texture to clamp.
    // The texture is shared, so the wrap mode changes for its other holders as well.
    ask("X_W", I::DownloadTEXTURE, Recipiente(Keys{"Histology", "HUESO", "MatCap2"}));
    EXPECT_EQ(presets->hueso->MatCap2, texture("X_W"));
    EXPECT_EQ(presets->hueso->_MatCap2_NAME, "X_W");
    EXPECT_EQ(texture("X_W")->wrapMode, platform::WrapMode::Clamp);
    ask("X_P", I::DownloadTEXTURE, Recipiente(Keys{"Histology", "HUESO", "Default_AlphaTxT"}));
    EXPECT_EQ(presets->hueso->Default_AlphaTxT_NAME, "X_P");
    EXPECT_EQ(presets->hueso->Default_AlphaTxT, texture("X_P"));
    // A name without a preset costs a warning and not a failed item, so one wrong key does not
    // mark the job as broken. The bump map of the other preset stays null, which shows that the
    // texture did not land there instead.
    const auto unknown =
        ask("X_P", I::DownloadTEXTURE, Recipiente(Keys{"Histology", "NOPE", "Default_BumpMap"}));
    EXPECT_FALSE(unknown->error);
    EXPECT_EQ(presets->hueso->Default_BumpMap, nullptr);
    EXPECT_EQ(log.count(platform::LogLevel::Warning, "no preset of tissue \"NOPE\""), 1);

    // A structure's second main texture goes exactly where its main texture would.
    auto OD = std::make_shared<KES::ObjDat>();
    // The structure is found by the id in its informacion among the objects in play, so the entry
    // is added before the texture is asked for.
    OD->informacion = std::make_shared<KES::ESTRUCTURES_lib::ATLAS_Estructure>("E_T");
    stage().GOs.InPlay.Add(OD);
    ask("X_P", I::DownloadTEXTURE, Recipiente(Keys{"ESTRUCTURE", "E_T", "MainTxt_2nd"}));
    // The key says MainTxt_2nd, yet Default_MainTex is the field that gets filled.
    EXPECT_EQ(OD->AdH.Default_MainTex, texture("X_P"));
    EXPECT_EQ(OD->AdH.Default_MainTex_uv, glm::vec2(1.0f));
    EXPECT_EQ(
        log.count(platform::LogLevel::Warning, "Seteando MainTxt_ID   MainTxt_2nd   filtermode Bilinear"), 1);
    // No object carries E_GONE, and a texture without a taker still completes without an error.
    EXPECT_FALSE(ask("X_P", I::DownloadTEXTURE, Recipiente(Keys{"ESTRUCTURE", "E_GONE", "MainTxt"}))->error);

    // The error window's picture.
    auto window = scene.findComponent<GUI_ERROR>();
    // The window needs an error to show before the texture arrives, since the single key ErrorTXT
    // carries no id and the picture goes to the error held at that moment.
    window->ERROR_data =
        std::make_shared<KES::GUI_lib::ERROR_data>("t", "m", false, false, "X_P", "", true, "", "", "", "");
    ask("X_P", I::DownloadTEXTURE, Recipiente(Keys{"ErrorTXT"}));
    EXPECT_EQ(window->ERROR_data->ErrorTXT, texture("X_P"));

    // The gallery: inserted at the position, or at the end past it; a position that is no
    // number is refused.
    auto gallery = scene.findComponent<GUI_IMGCREATOR>();
    // The gallery starts empty. Position 5 lies past the end, so X_P is appended; position 0 then
    // puts X_W before it; x1 adds nothing. That leaves X_W, X_P.
    ask("X_P", I::DownloadTEXTURE, Recipiente(Keys{"MyGallery", "5", "X_P"}));
    ask("X_W", I::DownloadTEXTURE, Recipiente(Keys{"MyGallery", "0", "X_W"}));
    ask("X_W", I::DownloadTEXTURE, Recipiente(Keys{"MyGallery", "x1", "X_W"}));
    ASSERT_EQ(gallery->gallerytextures.size(), 2u);
    EXPECT_EQ(gallery->gallerytextures[0]->ID(), "X_W");
    EXPECT_TRUE(gallery->gallerytextures[1]->FromUploadedIMG);
    EXPECT_EQ(log.count(platform::LogLevel::Error, "position \"x1\" is not a number"), 1);

    // The page: every image of the item with that id, and only those.
    auto page = scene.findComponent<GUI_HTML>();
    auto item = std::make_shared<KES::HTML_lib::html_item>();
    // The id pic stands on both sides of another one, so filling must neither stop at the first
    // match nor touch the neighbour. The empty item placed ahead on the page shows that the target
    // is found by its identity and not by its position.
    item->img = {{"pic", nullptr}, {"other", nullptr}, {"pic", nullptr}};
    page->fw->items = {std::make_shared<KES::HTML_lib::html_item>(), item};
    ask("X_W", I::DownloadTEXTURE, Recipiente(Keys{"HTMLLAYOUT", item->identity.text(), "pic"}));
    EXPECT_EQ(item->img[0].img_texture, texture("X_W"));
    EXPECT_EQ(item->img[1].img_texture, nullptr);
    EXPECT_EQ(item->img[2].img_texture, texture("X_W"));
    EXPECT_EQ(page->fw->items[0]->img.size(), 0u);
    // The page sets its filtering on the shared texture itself, not on a copy.
    EXPECT_EQ(texture("X_W")->filterMode, platform::FilterMode::Trilinear);
}

TEST_F(Receivers, ImagePlanesAreFittedToTheirPictureAndPlacedBesideTheMiddleOne) {
    build();
    // The requests below ask for X_W and X_P while the planes wait for IMG_W and IMG_P: the id in
    // the key list selects the plane, not the id of the resource.
    const auto middle = plane("IMG2D_0", "IMG_W");
    const auto before = plane("IMG2D_PRE", "IMG_P");
    const auto other = plane("IMG2D_POST", "IMG_NONE");
    // The middle picture is loaded first, so its width ratio, kept in SCALE_0, is there when the
    // neighbour is placed.
    ask("X_W", I::DownloadTEXTURE, Recipiente(Keys{"2DIMG", "IMG_W", "0"}));
    auto object = middle->gameObject.lock();
    EXPECT_FLOAT_EQ(object->transform.scale.x, 2.0f); // 8 wide, 4 high
    EXPECT_EQ(object->transform.scale.y, 1.0f);
    EXPECT_EQ(object->parent(), platform::Scene::current().find("CUERPO_2DVIEWER"));
    EXPECT_TRUE(rendererOf(*middle).enabled);
    EXPECT_EQ(rendererOf(*middle).material()->getTexture("_MainTex"), texture("X_W"));
    EXPECT_EQ(rendererOf(*middle).material()->getColor("_Color"), glm::vec4(0.7f, 0.7f, 0.7f, 1.0f));
    EXPECT_FLOAT_EQ(stage().VIEWER2D.SCALE_0, 2.0f);
    // The plane moves from one list to the other; finding it in both would mean that it was added
    // to the second without leaving the first.
    EXPECT_TRUE(listed(stage().GOs.InPlay, middle));
    EXPECT_FALSE(listed(stage().GOs.InLoading, middle));
    // The picture before it moves right by 5 x (2 + 1).
    ask("X_P", I::DownloadTEXTURE, Recipiente(Keys{"2DIMG", "IMG_P", "0"}));
    // In that sum 2 is the ratio of the middle picture and 1 that of the square X_P, which gives
    // 15 along x.
    EXPECT_EQ(before->gameObject.lock()->transform.position, glm::vec3(15.0f, 0.0f, 0.0f));
    EXPECT_EQ(stage().VIEWER2D.IMG_PRE, texture("X_P"));
    // Nothing was asked for under IMG_NONE, so this plane stays hidden in the loading list.
    EXPECT_TRUE(listed(stage().GOs.InLoading, other));
    EXPECT_FALSE(rendererOf(*other).enabled);
}

TEST_F(Receivers, BrowserCardImagesAreCutToADiscWhileAPuzzleIsMade) {
    build();
    auto browser = platform::Scene::current().findComponent<GUI_BROWSER>();
    auto div = std::make_shared<KES::BROWSER_lib::bw_div>();
    auto first = std::make_shared<KES::BROWSER_lib::bw_item>();
    auto card = std::make_shared<KES::BROWSER_lib::bw_item>();
    // The target is the second card. The first one must stay without an image, which shows that
    // the card is chosen by the identity text in the keys.
    div->items = {first, card};
    browser->fw->divs = {div};
    for (const bool puzzle : {false, true}) {
        browser->fw->createpuzzle = puzzle;
        // Set again in each round, because the receiver clears it when the image arrives.
        card->waiting2img = true;
        ask("X_P", I::DownloadTEXTURE,
            Recipiente(Keys{"browser", "item", "img", div->identity.text(), card->identity.text()}));
        EXPECT_FALSE(card->waiting2img);
        EXPECT_EQ(first->img.img_texture, nullptr);
        ASSERT_NE(card->img.img_texture, nullptr);
        const auto& image = *card->img.img_texture;
        // Cutting the disc into the shared texture would change it for everything else that shows
        // it, hence the separate copy.
        EXPECT_NE(card->img.img_texture, texture("X_P")); // a copy of its own, without mip maps
        EXPECT_FALSE(image.mipmaps());
        EXPECT_EQ(image.wrapMode, platform::WrapMode::Clamp);
        ASSERT_NE(card->img.img_texture_jpgbytes, nullptr);
        EXPECT_FALSE(card->img.img_texture_jpgbytes->empty());
        // 4 x 4: centre (2, 2), radius 2.
        const std::pair<int, int> outside[] = {{0, 0}, {0, 1}, {3, 0}, {0, 3}};
        // A pixel is kept when its distance to the centre is at most the radius: (2,0) is exactly
        // 2 away and stays, (3,0) is about 2.24 away and is cut. The centre lies on a pixel and
        // not between pixels, so (3,3) is kept while (0,0) is not.
        const std::pair<int, int> inside[] = {{2, 0}, {0, 2}, {2, 2}, {3, 3}, {1, 1}};
        // In the first round the same pixels keep their 255, so the cut depends on createpuzzle.
        for (const auto& [x, y] : outside)
            EXPECT_EQ(image.getPixel32(x, y).a, puzzle ? 0 : 255) << x << "," << y << " puzzle " << puzzle;
        for (const auto& [x, y] : inside)
            EXPECT_EQ(image.getPixel32(x, y).a, 255) << x << "," << y;
    }
}

TEST_F(Receivers, PresetsArriveOneFrameLaterAndAskForTheirTexturesInTheSameJob) {
    // The preset names the two textures that build() caches. The second record has no
    // HISTOLOGY_MATERIAL, so the fake table refuses it. Both go into the cache before the scene is
    // built.
    cache("HIST#HUESO#0", I::DownloadHISTOLOGY,
          "<HISTOLOGY><Datos><Tipo>HISTOLOGY</Tipo><ID>HIST#HUESO#0</ID></Datos><HISTOLOGY_MATERIAL>"
          "<Default_MainTex_NAME>X_P</Default_MainTex_NAME><_MatCap2_NAME>X_W</_MatCap2_NAME>"
          "</HISTOLOGY_MATERIAL></HISTOLOGY>");
    cache("HIST#MUSCULO_ESQUELETICO#0", I::DownloadHISTOLOGY,
          "<HISTOLOGY><Datos><Tipo>HISTOLOGY</Tipo><ID>x</ID></Datos></HISTOLOGY>");
    build();
    std::shared_ptr<KES::TASK_lib::MultiTASK> job;
    // Here the receiver is a tissue and not a key list; it names the preset that takes the record.
    const auto TI = ask("HIST#HUESO#0", I::DownloadHISTOLOGY, Recipiente(HISTOLOGY::HUESO), &job);
    EXPECT_FALSE(TI->error);
    EXPECT_EQ(presets->copies, 1);
    EXPECT_EQ(presets->hueso->Default_MainTex_NAME, "X_P");
    // The preset's two textures joined the job, which is complete only once they are in.
    EXPECT_EQ(job->Count, 3.0f);
    // ask() returns when the preset itself is ready, and its textures may still be on their way,
    // so frames run until the whole job reaches 1.
    EXPECT_TRUE(runUntil([&] { return job->percent >= 1.0f; }, 30));
    EXPECT_EQ(presets->hueso->Default_MainTex, texture("X_P"));
    EXPECT_EQ(presets->hueso->MatCap2, texture("X_W"));
    // The textures went to the preset of the receiver's tissue and not to the other one.
    EXPECT_EQ(presets->musculo->Default_MainTex, nullptr);

    // A preset that does not read fails its item with the reason; no preset takes anything.
    platform::LogCapture log;
    const auto bad = ask("HIST#MUSCULO_ESQUELETICO#0", I::DownloadHISTOLOGY,
                         Recipiente(HISTOLOGY::MUSCULO_ESQUELETICO), &job);
    EXPECT_TRUE(bad->error);
    // The reader's own failure text is passed on in the item's message, so the cause can be seen
    // from the job.
    EXPECT_NE(bad->server_msg.find("no HISTOLOGY_MATERIAL"), std::string::npos);
    EXPECT_EQ(presets->copies, 1);
    // The job counts the preset alone, since a failed read asks for no textures.
    EXPECT_EQ(job->Count, 1.0f);
    EXPECT_EQ(log.count(platform::LogLevel::Error, "Preset HIST#MUSCULO_ESQUELETICO#0 does not read"), 1);
    // A receiver that is no tissue only gets the record; a decoded record is not read again.
    const int reads = presets->reads;
    const auto other = ask("HIST#HUESO#0", I::DownloadHISTOLOGY, Recipiente(std::string("no tissue")));
    EXPECT_NE(other->atlas_object, nullptr);
    EXPECT_EQ(presets->copies, 1);
    // The record was decoded by the first request, so this one copies it again, taking copies from
    // 1 to 2, while reads stays where it was.
    ask("HIST#HUESO#0", I::DownloadHISTOLOGY, Recipiente(HISTOLOGY::HUESO));
    EXPECT_EQ(presets->reads, reads);
    EXPECT_EQ(presets->copies, 2);
}

TEST_F(Receivers, CompositionCardsGetTheirDocumentAndBadges) {
    build();
    auto browser = platform::Scene::current().findComponent<GUI_BROWSER>();
    // Builds a timeline with n empty keys, as labels does for a label list. The badges depend on
    // how many entries there are, so the entries need no content.
    const auto keys = [](int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += "<TK/>";
        return "<TIMELINE><TIMEKEYS>" + out + "</TIMEKEYS></TIMELINE>";
    };
    const auto labels = [](int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += "<L/>";
        return "<LABELS>" + out + "</LABELS>";
    };
    // One key and one label earn nothing. Two keys give the timed badge, and two labels outrank
    // it. IsTest turns the labeled badge into the quiz badge, but without labels the timed one
    // stays. The start message has its badge in the second place, independent of the first.
    struct Row {
        std::string datos, environment;
        std::shared_ptr<platform::Texture> first, second;
    } rows[] = {
        {"", keys(1) + labels(1), nullptr, nullptr},
        {"", keys(2) + labels(1), browser->TX_timed, nullptr},
        {"", keys(2) + labels(2), browser->TX_labeled, nullptr},
        {"<IsTest/>", keys(2) + labels(2), browser->TX_quiz, nullptr},
        {"<IsTest/>", keys(2), browser->TX_timed, nullptr},
        {"", "<OnLoadMsg/>", nullptr, browser->TX_onloadmsg},
    };
    for (const auto& row : rows) {
        auto AE = std::make_shared<KES::ENVIRONMENT_lib::ATLAS_Environment>("Comp#1");
        AE->SR = std::make_shared<KES::TextReader>("<KEDATA><Datos>" + row.datos + "</Datos><ENVIRONMENT>" +
                                                   row.environment + "</ENVIRONMENT></KEDATA>");
        auto card = std::make_shared<KES::BROWSER_lib::bw_item>();
        card->waiting2xml = true;
        auto TI = std::make_shared<TASK_ITEM>("c");
        // The receiver is called directly, without a download, so the card can be checked as soon
        // as the call returns.
        transformer->Cargar_Environment_en_RECIPIENTE(TI, AE, Recipiente(card));
        EXPECT_FALSE(card->waiting2xml);
        EXPECT_EQ(card->AE, AE);
        // The card takes the document of the record and not a copy, so both refer to the same
        // parsed tree.
        EXPECT_EQ(card->xml.xml_doc, AE->doc);
        EXPECT_EQ(card->miniimg, row.first) << row.datos << row.environment;
        EXPECT_EQ(card->miniimg2, row.second) << row.environment;
        EXPECT_EQ(TI->atlas_object, AE);
    }
    // Sections under the root alone (the old layout) give no badges; text that is no XML
    // fails the item and the card stops waiting.
    auto legacy = std::make_shared<KES::ENVIRONMENT_lib::ATLAS_Environment>("Comp#2");
    // Three keys and three labels inside ENVIRONMENT would earn the labeled badge, so a null badge
    // here comes from their place and not from their number.
    legacy->SR = std::make_shared<KES::TextReader>("<KEDATA><Datos/>" + keys(3) + labels(3) + "</KEDATA>");
    auto card = std::make_shared<KES::BROWSER_lib::bw_item>();
    // The task item may be null; the card is filled all the same.
    transformer->Cargar_Environment_en_RECIPIENTE(nullptr, legacy, Recipiente(card));
    EXPECT_EQ(card->miniimg, nullptr);
    EXPECT_NE(card->xml.xml_doc, nullptr);
    auto broken = std::make_shared<KES::ENVIRONMENT_lib::ATLAS_Environment>("Comp#3");
    broken->SR = std::make_shared<KES::TextReader>("not <xml");
    // The card is used a second time, so the flag is raised again to make its clearing visible.
    card->waiting2xml = true;
    auto TI = std::make_shared<TASK_ITEM>("c");
    transformer->Cargar_Environment_en_RECIPIENTE(TI, broken, Recipiente(card));
    EXPECT_TRUE(TI->error);
    EXPECT_FALSE(card->waiting2xml);
}

TEST_F(Receivers, MoviesPlayFromTheFrameAfterALoadUntilTheNextLoadBegins) {
    build();
    using KES::GUI_lib::GUIStep;
    // The movie is handed over while a composition is loading, the state in which playback has to
    // wait.
    gui->SetCurrentStep(GUIStep::loading_composition);
    // Both planes wait for the id MOV, so one movie has to fill the two of them.
    const auto a = plane("IMG2D_0", "MOV");
    const auto b = plane("IMG2D_1", "MOV");
    auto AM = std::make_shared<KES::MOVIES_lib::ATLAS_Movie>("MOV_1");
    // 6 by 3 gives a ratio of 2, the x scale expected of both planes.
    AM->movietexture = std::make_shared<KES::MOVIES_lib::MovieTexture>(6, 3);
    auto TI = std::make_shared<TASK_ITEM>("m");
    transformer->Cargar_Movie_en_RECIPIENTE(TI, AM, Recipiente(Keys{"2DIMG", "MOV"}));
    EXPECT_EQ(TI->atlas_object, AM);
    for (const auto& OD : {a, b}) {
        EXPECT_FLOAT_EQ(OD->gameObject.lock()->transform.scale.x, 2.0f);
        EXPECT_TRUE(rendererOf(*OD).enabled);
        EXPECT_TRUE(listed(stage().GOs.InLoading, OD)); // the planes stay in the loading list
    }
    const auto& movie = *AM->movietexture;
    // Frames that pass during the load must not start the movie, however many there are.
    runFrames(3);
    EXPECT_FALSE(movie.isPlaying);
    gui->SetCurrentStep(GUIStep::dissection);
    // The first frame after the step changes still shows no playback and the second one starts it.
    // Checking both pins the delay to one frame.
    runFrames(1);
    EXPECT_FALSE(movie.isPlaying);
    runFrames(1);
    EXPECT_TRUE(movie.isPlaying);
    EXPECT_TRUE(movie.loop);
    runFrames(3);
    EXPECT_TRUE(movie.isPlaying);
    gui->SetCurrentStep(GUIStep::loading_composition);
    // Stopping has no such delay: the first frame of the next load ends playback.
    runFrames(1);
    EXPECT_FALSE(movie.isPlaying);
    // A movie without area shows nowhere and starts no controller.
    auto flat = std::make_shared<KES::MOVIES_lib::ATLAS_Movie>("MOV_2");
    // Made without a size, the movie has no ratio of width to height to scale by, so the plane
    // keeps its scale of 1 and stays hidden.
    flat->movietexture = std::make_shared<KES::MOVIES_lib::MovieTexture>();
    const auto c = plane("IMG2D_2", "FLAT");
    transformer->Cargar_Movie_en_RECIPIENTE(nullptr, flat, Recipiente(Keys{"2DIMG", "FLAT"}));
    EXPECT_FALSE(rendererOf(*c).enabled);
    EXPECT_EQ(c->gameObject.lock()->transform.scale.x, 1.0f);
}

} // namespace
} // namespace atlas::test
