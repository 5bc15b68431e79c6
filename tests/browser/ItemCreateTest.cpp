// The item form's submission: the create request with its eighteen pairs, the page asked for
// again after it, the taken-alias refusal told to the user, and the cleaning of free texts.
#include "BrowserFixture.h"

#include "core/EncBase64.h"
#include "peer/DecodedRequest.h"
#include "support/system/ItemFormFields.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using atlas::peer::PeerReply;
using atlas::peer::ReplyBuilder;
using Interfaz = KES::BROWSER_lib::bw_framework_interfaz;

// Runs the browser panel against a served page and a scripted answer to the create request, then
// checks what was sent, which page is asked for and which state the panel ends in. The fixture's
// steps depend on each other: Answer sets the reply, Open loads the home page, a test prepares and
// submits an item, and Sent waits for the reload. Page builds the home document with one grid
// section and one item. The last test needs no panel and checks the text cleaning alone.
std::string Page(const std::string& additemto = "online") {
    const auto b = [](const std::string& s) { return KES::ENC_lib::UTF8ToBase64(s); };
    return "<framework><url>" + b("bwm=0") + "</url><item_id>" + b("77") + "</item_id><interfaz>" +
           b("browser") + "</interfaz><additemto>" + b(additemto) + "</additemto><divs><div><style>" +
           b("grid") + "</style><items><item><id>" + b("1") + "</id></item></items></div></divs></framework>";
}

// The keys and values of a "data" field, in order.
std::vector<std::pair<std::string, std::string>> Pairs(const std::string& data) {
    std::vector<std::pair<std::string, std::string>> out;
    std::stringstream in(data);
    // The data is split before it is decoded. Base64 uses neither ';' nor ':', so a separator
    // inside a typed text can't cut a pair in two, and a closing ';' adds no empty pair.
    for (std::string pair; std::getline(in, pair, ';');) {
        const auto colon = pair.find(':');
        const auto key = KES::ENC_lib::Base64ToUTF8(pair.substr(0, colon));
        const auto value = KES::ENC_lib::Base64ToUTF8(pair.substr(colon + 1));
        out.emplace_back(key.value, value.value);
    }
    return out;
}

class ItemCreate : public atlas::test::BrowserFixture {
  protected:
    // The page is registered before browsing starts, so the request finds it. A failed ASSERT here
    // ends only Open, not the test that called it.
    void Open(const std::string& additemto = "online") {
        pages.page("bwm=0", Page(additemto));
        browser->browse_home();
        ASSERT_TRUE(browseEnds());
    }
    void Answer(std::string status, std::optional<std::string> resource = std::nullopt) {
        // The handler runs long after Answer has returned, so it captures status and resource by
        // value; references would dangle.
        server->router().on("CreateITEMV2", [status, resource](const atlas::peer::DecodedRequest&,
                                                               const atlas::peer::PeerRequest&) {
            return PeerReply::of(ReplyBuilder::statusReply(status, resource));
        });
    }
    bool Sent() {
        // Open accounts for the first page request, so the second is the reload after the
        // submission. The panel must also have left the loading state, or the test would look at
        // it halfway.
        return runUntilReal(
            [&] { return pages.asked().size() == 2 && browser->interfaz != Interfaz::loading; });
    }
};

TEST_F(ItemCreate, ANewAlbumGoesOutAsEighteenPairsInOrderAndThePageIsAskedForAgain) {
    Answer("ItemCREATED");
    Open();
    browser->PrepararCrear_group();
    auto item = browser->createitem_data;
    item->title->FullMsg(std::string("#ESCorazónES##ENHeart \"left\"EN#"));
    item->alias = "heart";
    browser->startRoutine(browser->CreateITEM(item, true, KES::BROWSER_lib::bw_additemto::online));
    // Holds before any further frame runs, so the routine switches the panel to loading on its
    // first step and not when the reply comes.
    EXPECT_EQ(browser->interfaz, Interfaz::loading);
    ASSERT_TRUE(Sent());
    const auto sent = server->router().decodedOf("CreateITEMV2");
    ASSERT_EQ(sent.size(), 1u);
    const auto pairs = Pairs(sent[0].value("data").value_or(""));
    const auto& keys = atlas::test::ItemFormFields();
    // ASSERT, since the checks below index the pairs directly, up to 17.
    ASSERT_EQ(pairs.size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(pairs[i].first, keys[i]);
    EXPECT_EQ(pairs[1].second, "heart");
    EXPECT_EQ(pairs[2].second, "G");
    // The third pair is the kind, an album. The next one is 77, the item_id that Page gives the
    // home page, so the new item is placed under the page on display.
    EXPECT_EQ(pairs[3].second, "77");
    // Straight double quotes are replaced by the acute accent, bytes C2 B4, before the text is
    // sent.
    EXPECT_NE(pairs[9].second.find("Heart \xC2\xB4left\xC2\xB4"), std::string::npos) << pairs[9].second;
    // The last pair follows the additemto argument: 0 for online here, 1 for online_community in
    // the next test.
    EXPECT_EQ(pairs[17].second, "0");
    EXPECT_EQ(pages.asked().back(), "bwm=0");
    EXPECT_EQ(browser->interfaz, Interfaz::browser);
}

TEST_F(ItemCreate, ATakenAliasIsToldToTheUserAndThePageIsLoadedAgainAllTheSame) {
    Answer("ItemUNCREATED", "ALIASNOTUNIQUE");
    Open();
    browser->PrepararCrear_group();
    browser->startRoutine(browser->CreateITEM(browser->createitem_data, true,
                                              KES::BROWSER_lib::bw_additemto::online_community));
    ASSERT_TRUE(Sent());
    bool told = false;
    // The refusal may reach the flash window some frames after the reload, so up to 200 frames are
    // run, stopping at the first that shows the text.
    for (int i = 0; i < 200 && !told; ++i) {
        atlas::test::runFrames(1);
        told = flash->CurrentMsg->msg == "ALIAS is already in use. Please selected another alias";
    }
    EXPECT_TRUE(told);
    EXPECT_EQ(
        Pairs(server->router().decodedOf("CreateITEMV2").at(0).value("data").value_or("")).back().second, "1")
        << "a community page's item is for the community";
}

TEST_F(ItemCreate, ARefusedFormSubmissionReturnsToTheFormWithWhatWasTypedAndItsReasonStays) {
    Answer("ItemUNCREATED", "ALIASNOTUNIQUE");
    Open();
    drawPanel();
    browser->PrepararCrear_group();
    frames(2);
    // Holds the item itself, so the comparison further down proves that the form gets the same
    // object back, with what was typed, and not a new one.
    const auto typed = browser->createitem_data;
    typed->alias = "taken";
    browser->startRoutine(
        browser->CreateITEM(typed, true, KES::BROWSER_lib::bw_additemto::online, /*fromForm=*/true));
    // Sent would never come true here: with fromForm set, a refusal goes back to the form and no
    // second page request is made.
    ASSERT_TRUE(runUntilReal([&] { return browser->interfaz == Interfaz::createitem; }));
    EXPECT_EQ(browser->createitem_data, typed);
    EXPECT_EQ(browser->createitem_data->alias, "taken");
    EXPECT_EQ(pages.asked().size(), 1u) << "the page is not loaded again";
    // The form is drawn again, and the message shows after the flash window's pause for its
    // whole ten seconds.
    const std::string reason = "ALIAS is already in use. Please selected another alias";
    const auto shown = [&] { return flash->CurrentMsg && flash->CurrentMsg->msg == reason; };
    int waited = 0;
    for (; waited < 200 && !shown(); ++waited)
        frames(1);
    ASSERT_TRUE(shown()) << "not on screen after " << waited << " drawn frames";
    // 8 x 64 = 512 frames, which the test counts as eight seconds at 64 frames each. That stays
    // within the message's ten seconds, so it must still be showing.
    frames(8 * 64);
    EXPECT_TRUE(shown()) << "still on screen eight seconds on";
    // Any control with the OK picture in the last drawn pass proves that the form is really on
    // screen, which the interfaz value alone would not show.
    bool formDrawn = false;
    for (const auto& r : lastPass().controls)
        formDrawn |= r.image == "gui_OK";
    EXPECT_TRUE(formDrawn);
}

TEST_F(ItemCreate, AnEditWorksOnACopySoLeavingTheFormKeepsThePagesItem) {
    Open();
    const auto shown = browser->fw->divs.at(0)->items.at(0);
    shown->alias = "before";
    shown->title->FullMsg(std::string("Title"));
    browser->PrepararEditar(shown);
    EXPECT_EQ(browser->interfaz, Interfaz::createitem);
    // Compares pointers: the form must hold another object than the page's item, though with the
    // same id.
    ASSERT_NE(browser->createitem_data, shown);
    EXPECT_EQ(browser->createitem_data->id, shown->id);
    browser->createitem_data->alias = "typed";
    // The title is an object behind a pointer of its own. If only the pointer were copied, this
    // line would change the page's title too, and the last check would fail.
    browser->createitem_data->title->FullMsg(std::string("Typed"));
    EXPECT_EQ(shown->alias, "before");
    EXPECT_EQ(shown->title->fullmsg, "Title");
}

TEST_F(ItemCreate, AnAlbumsChildrenArriveAsPointsOfThePictureAndTheFormStays) {
    Open();
    const auto b = [](const std::string& t) { return KES::ENC_lib::UTF8ToBase64(t); };
    // The album holds two children: 8 has no alias, 9 has the alias "lung". A child is matched by
    // alias where it has one and by id otherwise, so 9 is recognised as the point already placed
    // and only 8 is added.
    pages.page("bwg=5", "<framework><url>" + b("bwg=5") + "</url><divs><div><items><item><id>" + b("8") +
                            "</id></item><item><id>" + b("9") + "</id><alias>" + b("lung") +
                            "</alias></item></items></div></divs></framework>");
    browser->PrepararCrear_group();
    // A reference into the prepared item, so the checks below also need the form to keep that same
    // item while the album is fetched.
    auto& points = browser->createitem_data->group_img.points;
    points.resize(1);
    points[0].identificador = "lung"; // already placed, by alias
    auto album = std::make_shared<KES::BROWSER_lib::bw_item>();
    album->id = "5";
    const auto steps = browser->historial.Count();
    browser->Get_GroupImg_Points(album);
    // One point before and one new child make two; had the alias been missed, there would be
    // three.
    ASSERT_TRUE(
        runUntilReal([&] { return browser->interfaz == Interfaz::createitem && points.size() == 2; }));
    EXPECT_EQ(points[0].identificador, "lung") << "a point already there is not added twice";
    EXPECT_EQ(points[1].identificador, "8");
    EXPECT_EQ(points[1].pos[0], 0.f) << "a new point starts unplaced";
    EXPECT_EQ(browser->historial.Count(), steps) << "no history step";
}

TEST_F(ItemCreate, AnUpdateOnAPageThatTakesNoItemsSendsNothingAndKeepsThePanel) {
    Open("undefined");
    const auto shown = browser->fw->divs.at(0)->items.at(0);
    browser->startRoutine(browser->Actualizar(shown));
    // Nothing is expected to happen, so there is no condition to wait for; a few frames give an
    // unwanted request the chance to start.
    atlas::test::runFrames(5);
    EXPECT_EQ(browser->interfaz, Interfaz::browser);
    EXPECT_TRUE(server->router().decodedOf("CreateITEMV2").empty());
    EXPECT_TRUE(browser->createitem_data != shown) << "the page's item is not taken for an update";
}

TEST(ItemText, FreeTextsAreCleanedBeforeTheyAreSent) {
    // Worked rows: a tab becomes a blank, and CR and LF each become a newline, so "\r\n" gives
    // two. Two blanks in a row stay, a run of three shrinks to two, and blanks at either end go.
    // The no-break space and the control character vanish without leaving a blank, while language
    // marks and accented letters pass unchanged.
    const struct {
        // Some literals are split because a hex escape takes in every hex digit after it: "\xC3"
        // directly followed by c would be read as one longer escape.
        const char* in;
        const char* out;
    } rows[] = {
        {"  trimmed  ", "trimmed"},
        {"say \"hi\" it's", "say \xC2\xB4hi\xC2\xB4 it\xC2\xB4s"},
        {"a\tb\r\nc", "a b\n\nc"},
        {"two  three   four    ", "two three  four"},
        {"no\xC2\xA0"
         "break\x01",
         "nobreak"},
        {"#ENHeartEN#", "#ENHeartEN#"},
        {"Coraz\xC3\xB3n", "Coraz\xC3\xB3n"},
        // A joined emoji sequence (woman, joiner, staff of Aesculapius, emoji form) survives;
        // a direction mark does not.
        {"\xF0\x9F\x91\xA9\xE2\x80\x8D\xE2\x9A\x95\xEF\xB8\x8F doc\xE2\x80\x8E",
         "\xF0\x9F\x91\xA9\xE2\x80\x8D\xE2\x9A\x95\xEF\xB8\x8F doc"},
        // Bytes that are no UTF-8: a stray continuation, a lead without its tail, an overlong
        // slash, an encoded surrogate and a value past U+10FFFF.
        {"a\x80"
         "b\xC3"
         "c\xC0\xAF"
         "d\xED\xA0\x80"
         "e\xF4\x90\x80\x80"
         "f",
         "abcdef"},
        {"cut\xE2\x82", "cut"},
        // Direction controls, which could show a title reversed: embeddings, overrides, isolates.
        {"\xE2\x80\xAE"
         "evil\xE2\x80\xAC"
         "txt",
         "eviltxt"},
        {"\xE2\x81\xA6"
         "a\xE2\x81\xA7"
         "b\xE2\x81\xA8"
         "c\xE2\x81\xA9",
         "abc"},
        // Private-use characters mean nothing to another reader's fonts.
        {"x\xEE\x80\x80y\xF3\xB0\x80\x80z\xF4\x8F\xBF\xBD", "xyz"},
        // The non-joiner stays between Persian letters; the euro sign is a symbol.
        {"\xD9\x85\xE2\x80\x8C\xDB\x8C \xE2\x82\xAC", "\xD9\x85\xE2\x80\x8C\xDB\x8C \xE2\x82\xAC"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(GUI_BROWSER::CheckChars(row.in), row.out) << row.in;
}

} // namespace
