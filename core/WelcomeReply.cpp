/*
 * Copies the settings of a parsed XML reply into the ENLACER, GUI and PRO packs and the cache, one
 * element at a time. An Applier wraps the node that holds the values; its readers find an element,
 * convert its text and write the target only once that worked, while Skip logs and counts what was
 * left out. The asset servers come first and may start a routine on the host, and the update dates
 * are parsed and passed to the cache's update check. A bad element does not stop the ones after
 * it; only a missing container ends the work early.
 */
#include "core/WelcomeReply.h"

#include "core/EncBase64.h"
#include "core/GV_packs.h"
#include "core/GV_packs_ENLACER.h"
#include "core/PackAccess.h"
#include "core/TextFields.h"
#include "net/AssetServerPick.h"
#include "net/CacheDeletion.h"
#include "net/CacheStatics.h"
#include "net/ResourceInf.h"
#include "platform/base/Log.h"
#include "platform/scene/Component.h"

#include <charconv>
#include <cmath>

namespace KES::WELCOME_lib {
namespace {

// The whole text must be consumed: "07" gives 7, while "7x", " 7", "+7" and a number too large for
// int give nullopt. A minus sign is accepted, so callers must check the lower bound themselves.
std::optional<int> Decimal(const std::string& s) {
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// The month is checked before it indexes the table. 29/2 passes for 2024 and 2000 (28 + 1 days)
// but not for 1900, which divides by 100 and not by 400.
bool DaysFit(int day, int month, int year) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || year < 1 || year > 9999 || day < 1) return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

class Applier {
  public:
    explicit Applier(pugi::xml_node values) : values_(values) {}

    // Returns a null node when the element is missing, already logged and counted, so a caller
    // only has to test it and leave.
    pugi::xml_node Element(const char* name) {
        const auto node = values_.child(name);
        if (!node) Skip(std::string("missing element ") + name);
        return node;
    }
    // Base64 of UTF-8 text; nullopt (logged) when missing or not Base64.
    std::optional<std::string> Base64Text(const char* name) {
        const auto node = Element(name);
        if (!node) return std::nullopt;
        auto text = ENC_lib::Base64ToUTF8(node.text().get());
        if (!text) {
            Skip(std::string("invalid Base64 in ") + name);
            return std::nullopt;
        }
        return text.value;
    }
    // Only the exact text "1" means true; other text, an empty element included, sets the flag to
    // false. The old value stays only when the element is missing.
    void Flag(const char* name, bool& into) {
        if (const auto node = Element(name)) into = std::string(node.text().get()) == "1";
    }
    void Number(const char* name, float& into) {
        const auto node = Element(name);
        if (!node) return;
        const std::string text = node.text().get();
        float v = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // from_chars also reads "inf" and "nan" as numbers, hence the finiteness test; comparing
        // `end` refuses a number with a tail, such as "12px". The decimal separator is "."
        // whatever the system's locale.
        if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) {
            Skip(std::string("not a number in ") + name);
            return;
        }
        into = v;
    }
    void Skip(const std::string& why) {
        platform::Log::warning("Welcome reply: " + why + "; the current value stays");
        ++applied.skipped;
    }

    WelcomeApplied applied;

  private:
    pugi::xml_node values_;
};

void AssetServers(Applier& a, platform::Component* host) {
    const auto list = a.Element("ASSETSSERVERS");
    if (!list) return;
    std::vector<ENLACER_lib::AssetServer> servers;
    for (const auto child : list.children())
        if (child.type() == pugi::node_element) servers.emplace_back(child.text().get());
    platform::Log::message("Asset count " + std::to_string(servers.size()));
    for (const auto& s : servers)
        platform::Log::message("Asset server: " + s.domain);
    // Replaces the former list as a whole, even with an empty one when the element has no
    // children. The routine below is given only the host, so the list is stored before it is
    // created.
    Pack::ENLACER().assetsserver_array = std::move(servers);
    if (host) {
        host->startRoutine(ENLACER_lib::ChooseAssetServer(host));
        a.applied.assetServersStarted = true;
    }
}

void UpdateDates(Applier& a) {
    const auto list = a.Element("UPDATEDATA");
    if (!list) return;
    int count = 0;
    for (const auto child : list.children())
        count += child.type() == pugi::node_element ? 1 : 0;
    platform::Log::message("UPDATEDATA " + std::to_string(count));
    for (const auto child : list.children()) {
        if (child.type() != pugi::node_element) continue;
        const auto parts = TextFields::Split(child.text().get());
        // A valid date implies at least two parts, so the `!date` test below must come first: it
        // keeps parts[1] from being read when there is none. Parts after the second are ignored.
        const auto date = parts.size() >= 2 ? String2SpanishDateTime(parts[0]) : std::nullopt;
        if (!date || parts[1].empty()) {
            a.Skip("an UPDATEDATA entry is not \"date,item\"");
            continue;
        }
        platform::Log::message("Day:" + std::to_string(date->day) + "  Month:" + std::to_string(date->month) +
                               "   Year:" + std::to_string(date->year));
        const ENLACER_lib::ResourceInf RI(parts[1], "", false, ENLACER_lib::SourceServer::undefiend);
        CACHE_lib::CheckUpdateState(RI, platform::LocalClock::ticksFromDateTime(*date));
    }
}

} // namespace

std::optional<platform::LocalDateTime> String2SpanishDateTime(const std::string& s) {
    const auto halves = TextFields::Split(s, ' ');
    if (halves.size() != 2) return std::nullopt;
    const auto date = TextFields::Split(halves[0], '/');
    const auto time = TextFields::Split(halves[1], ':');
    if (date.size() != 3 || time.size() != 3) return std::nullopt;
    // Filled in text order: "5/3/2024 14:07:09" gives 5, 3, 2024, 14, 7, 9. The result is then
    // built year first, so f[2] and f[0] change places.
    int f[6];
    for (int i = 0; i < 6; ++i) {
        const auto v = Decimal(i < 3 ? date[i] : time[i - 3]);
        if (!v) return std::nullopt;
        f[i] = *v;
    }
    if (!DaysFit(f[0], f[1], f[2]) || f[3] < 0 || f[3] > 23 || f[4] < 0 || f[4] > 59 || f[5] < 0 || f[5] > 59)
        return std::nullopt;
    return platform::LocalDateTime{f[2], f[1], f[0], f[3], f[4], f[5]};
}

WelcomeApplied Process_WelcomeMSG(const pugi::xml_document& doc, platform::Component* host) {
    platform::Log::message("Process_WelcomeMSG");
    const auto values = doc.document_element().child("COMPONENTES_PREDEFINIDOS");
    Applier a(values);
    // A null container would make each lookup below fail with its own warning; leaving here counts
    // one skip and changes no setting.
    if (!values) {
        a.Skip("no COMPONENTES_PREDEFINIDOS");
        return a.applied;
    }
    AssetServers(a, host);
    if (auto sync = a.Base64Text("SyncCache")) {
        CACHE_lib::SyncCacheURL = *sync;
        platform::Log::error("SyncCacheURL:  " + *sync);
    }
    if (auto social = a.Base64Text("SocialUrl_Facebook")) Pack::ENLACER().SocialUrl_Facebook = *social;
    // The result tells two cases apart: no value when the element is missing, an empty list when
    // it is there without child elements.
    if (const auto terms = a.Element("TermsOfUse")) {
        std::vector<std::string> pages;
        for (const auto child : terms.children())
            if (child.type() == pugi::node_element) pages.emplace_back(child.text().get());
        a.applied.terms = std::move(pages);
    }
    UpdateDates(a);
    auto& g = Pack::GUIs();
    a.Flag("show_RegisterForm", g.show_RegisterForm);
    a.Flag("show_InAppRating", g.show_InAppRating);
    a.Flag("show_LANG_switcher", g.show_LANG_switcher);
    platform::Log::error(std::string("show_LANG_switcher ") + (g.show_LANG_switcher ? "True" : "False"));
    a.Number("show_ADDS_MINCOMPS", g.show_ADDS_MINCOMPS);
    // The reply's TITLE, MSG, IMG_ID, LINK_text and LINK_url stay unread: the welcome screen
    // keeps its own. The two waits are optional.
    if (values.child("show_ADDS_Donation_MAXFORCEWAIT"))
        a.Number("show_ADDS_Donation_MAXFORCEWAIT", g.show_ADDS_Donation_MAXFORCEWAIT);
    if (values.child("show_ADDS_Donation_MINFORCEWAIT"))
        a.Number("show_ADDS_Donation_MINFORCEWAIT", g.show_ADDS_Donation_MINFORCEWAIT);
    // Looked up without Element, so that its absence is neither logged nor counted, as with the
    // two waits above. When present, its text is taken as it stands, even if empty.
    if (const auto link = values.child("PRO_androidmarketlinkoff"))
        Pack::PRO().androidmarketlinkoff = link.text().get();
    return a.applied;
}

} // namespace KES::WELCOME_lib
