// The community translation page of the notice overlay: one task fetched from the translation
// service, voted on or answered with a new translation. Both requests are plain GETs whose
// query values are all URL-escaped.
#include "core/EncBase64.h"
#include "core/EncUrlEscape.h"
#include "core/GV_packs_ENLACER.h"
#include "core/PackAccess.h"
#include "dialogs/GUI_ADDS.h"
#include "dialogs/TextTrim.h"
#include "platform/base/Log.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiContent.h"
#include "platform/http/Http.h"
#include "platform/system/SystemInfo.h"
#include "platform/system/SystemLanguage.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {
using platform::Gui;
using platform::SystemLanguage;
namespace D = KES::DIALOGS_lib;

constexpr const char* kService = "/ss/comtranslator.php";

// The language code sent as lid. The three Chinese values share one code, and each language
// without a case of its own gets "it".
std::string LanguageId(SystemLanguage l) {
    switch (l) {
    case SystemLanguage::Spanish:
        return "es";
    case SystemLanguage::French:
        return "fr";
    case SystemLanguage::German:
        return "de";
    case SystemLanguage::Portuguese:
        return "pt";
    case SystemLanguage::Russian:
        return "ru";
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
    case SystemLanguage::ChineseTraditional:
        return "cn";
    case SystemLanguage::Japanese:
        return "jp";
    default:
        return "it";
    }
}

std::string LanguageName() {
    return platform::systemLanguageName(platform::SystemInfo::systemLanguage());
}

// Cuts at either line-end character and drops empty lines, so "id:7\r\n\r\npt:40" gives just
// "id:7" and "pt:40".
std::vector<std::string> Lines(const std::string& reply) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : reply) {
        if (c == '\r' || c == '\n') {
            if (!line.empty()) lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    // The last line may lack a line end.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::string Text(const platform::HttpRequest& r) {
    return std::string(r.body().begin(), r.body().end());
}

// The outcome of one request for the log: the service's name and the error, or the reply.
void LogOutcome(const platform::HttpRequest& r) {
    if (!r.error().empty())
        platform::Log::warning(std::string("comtranslator.php: Error: ") + r.error());
    else
        platform::Log::message("comtranslator.php: " + Text(r));
}

} // namespace

// A reply that does not start with "id:" once trimmed, such as an error page, is no task and gives
// nullopt. Otherwise the lines may come in any order; a repeated id, en, lid or pt overwrites the
// earlier one, while each sug line adds a suggestion.
std::optional<GUI_ADDS::ComTransObject> GUI_ADDS::ComTransObject::Parse(const std::string& reply) {
    if (D::Trim(reply).rfind("id:", 0) != 0) return std::nullopt;
    ComTransObject o;
    // A line that fails to decode is logged and left out, and the rest of the reply still counts.
    const auto decoded = [](const std::string& line, std::size_t prefix) -> std::optional<std::string> {
        auto text = KES::ENC_lib::Base64ToUTF8(line.substr(prefix));
        if (text) return text.value;
        platform::Log::warning("Translation reply line skipped, its Base64 does not decode: " + line);
        return std::nullopt;
    };
    for (const auto& line : Lines(reply)) {
        if (line.rfind("id:", 0) == 0) {
            o.id = line.substr(3);
        } else if (line.rfind("en:", 0) == 0) {
            if (auto t = decoded(line, 3)) o.en = *t;
        } else if (line.rfind("lid:", 0) == 0) {
            o.lid = line.substr(4);
        } else if (line.rfind("sug:", 0) == 0) {
            // A bare "sug:" is passed over, so no empty suggestion button appears.
            if (line.size() > 4)
                if (auto t = decoded(line, 4)) o.sug.push_back(*t);
        } else if (line.rfind("pt:", 0) == 0) {
            o.pt = line.substr(3);
        }
    }
    return o;
}

void GUI_ADDS::GetNewComTransObject() {
    GetNewComTransObject("");
}

// An empty lid means the system's language.
void GUI_ADDS::GetNewComTransObject(const std::string& lid) {
    startRoutine(FetchTask(lid.empty() ? LanguageId(platform::SystemInfo::systemLanguage()) : lid));
}

// The text is taken by value because the routine goes on after its caller has returned; a
// reference would dangle after the first wait.
platform::Routine GUI_ADDS::FetchTask(std::string lid) {
    // The empty id makes TranslationPage show its waiting text. It stays empty when the request
    // fails or Parse finds no task.
    CTO = ComTransObject{};
    platform::HttpRequestSpec asked;
    asked.url = KES::Pack::ENLACER().Mainserver() + kService + "?act=get&lid=" + KES::ENC_lib::UrlEscape(lid);
    auto request = platform::Http::send(asked);
    while (!request->done())
        co_await platform::wait::NextFrame{};
    LogOutcome(*request);
    if (request->error().empty())
        if (auto task = ComTransObject::Parse(Text(*request))) CTO = *task;
}

void GUI_ADDS::SubmitSugestion(const std::string& tid, const std::string& lid, const std::string& sug,
                               const std::string& vot) {
    using KES::ENC_lib::UrlEscape;
    // The suggestion is Base64 first and URL-escaped second, since Base64 may contain +, / and =,
    // which have meanings of their own in a query: "Hi" becomes "SGk=", then "SGk%3D". Only the
    // two ids are trimmed.
    const std::string url = KES::Pack::ENLACER().Mainserver() + kService +
                            "?act=sug&lid=" + UrlEscape(D::Trim(lid)) + "&tid=" + UrlEscape(D::Trim(tid)) +
                            "&sug=" + UrlEscape(KES::ENC_lib::UTF8ToBase64(sug)) + "&vot=" + UrlEscape(vot);
    platform::Log::message(url);
    startRoutine(Submit(url));
}

// The reply is only logged and the current task is left alone, so this can run beside a FetchTask.
platform::Routine GUI_ADDS::Submit(std::string url) {
    platform::HttpRequestSpec asked;
    asked.url = std::move(url);
    auto request = platform::Http::send(asked);
    while (!request->done())
        co_await platform::wait::NextFrame{};
    LogOutcome(*request);
}

// Draws and handles the page in one pass. h_transadd is the running vertical position, and since y
// refers to it, the member holds the last row's top when the pass ends.
void GUI_ADDS::TranslationPage(float W) {
    h_transadd = 5;
    float& y = h_transadd;
    Gui::label({10, 5, W - 20, 32}, "Help us to translate Kestrova  ", Gui::style("h2_left"));
    y += 35;
    if (CTO.id.empty()) {
        Gui::label({70, y, W - 20, 22}, "Wait...", Gui::style("h4_left"));
        return;
    }
    const auto& h4 = Gui::style("h4_left");
    const float a = h4.calcHeight(platform::GuiContent(CTO.en), W - 40);
    // The minimum heights keep short texts apart: a measured 18 gives a label of 22 and an advance
    // of 30, while a measured 50 gives 50 for both.
    const float r = std::max(22.0f, a);
    Gui::label({10, y, 60, r}, "English", Gui::style("but_translante_languages"));
    Gui::label({70, y, W - 90, r}, CTO.en, Gui::style("but_translante_original"));
    y += std::max(30.0f, a);
    Gui::label({10, y, 120, 22}, LanguageName(), Gui::style("but_translante_languages"));
    y += 30;
    const auto& butt = Gui::style("but_translante");
    const ComTransObject task = CTO; // this pass draws the list as it was at its start
    // The buttons in this loop change CTO, so walking CTO.sug itself would leave the iterator and
    // s dangling after an erase. The copied ids also stay right once a new fetch has cleared the
    // task.
    for (const auto& s : task.sug) {
        const float s_h = butt.calcHeight(platform::GuiContent(s), W - 120) + 2;
        if (Gui::button({50, y, W - 120, s_h}, s, butt)) {
            // Picking a suggestion votes for it and moves on to another task.
            SubmitSugestion(task.id, task.lid, s, "1");
            GetNewComTransObject();
        }
        (void)Gui::button({W - 94, y, 16, s_h}, platform::GuiContent(TX_upvote.get()),
                          Gui::style("but_downvote"));
        if (Gui::button({W - 66, y, 16, s_h}, platform::GuiContent(TX_downvote.get()),
                        Gui::style("but_downvote"))) {
            // A vote against keeps the task on screen and removes the suggestion locally, so it is
            // gone from the next pass on.
            SubmitSugestion(task.id, task.lid, s, "0");
            std::erase(CTO.sug, s);
        }
        y += s_h + 5;
    }
    y += 20;
    (void)Gui::button({50, y, 150, 20}, "Submit new translation", h4);
    y += 20;
    submitedtext = Gui::textArea({50, y, W - 90, 100}, submitedtext);
    y += 100;
    if (Gui::button({W - 150, y, 110, 32}, "Submit / Next ", butt)) {
        // Blank text sends nothing, which makes the button a plain "next".
        if (!D::Trim(submitedtext).empty()) SubmitSugestion(task.id, task.lid, submitedtext, "1");
        submitedtext.clear();
        GetNewComTransObject();
    }
    y += 20;
    Gui::label(
        {50, y, 250, 22},
        "[" + LanguageName() + "  " + task.pt + "% translated]\nApp will be updated upon reaching 100%", h4);
}
