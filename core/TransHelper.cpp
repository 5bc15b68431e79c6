#include "core/TransHelper.h"

#include "core/GV_packs.h"
#include "core/PackAccess.h"
#include "platform/base/Log.h"
#include "platform/gui/GuiStyle.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>
#include <vector>

namespace KES::TRANS_lib {
namespace {

bool AllDigits(std::string_view s, std::size_t from) {
    return from < s.size() && std::all_of(s.begin() + static_cast<std::ptrdiff_t>(from), s.end(),
                                          [](unsigned char c) { return c >= '0' && c <= '9'; });
}

bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Appends the section "#" + code + msg + code + "#" to `packed`.
void AppendSection(std::string& packed, const std::string& code, const std::string& msg) {
    packed += '#';
    packed += code;
    packed += msg;
    packed += code;
    packed += '#';
}

// Removes every occurrence of `marker` from `text`.
void EraseAll(std::string& text, const std::string& marker) {
    for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker, at))
        text.erase(at, marker.size());
}

bool IsNumbered(std::string_view s) {
    return s.size() == 13 && s[0] == '*' && AllDigits(s, 1);
}

} // namespace

bool TransHelper::IsNumberedTranslation(const std::optional<std::string>& s) {
    return s && IsNumbered(*s);
}

std::optional<int> TransHelper::GuiTextReference(const std::string& s) {
    if (s.rfind("*AT", 0) != 0 || !AllDigits(s, 3)) return std::nullopt;
    // Leading zeros aside, more than four digits can only lie outside the table.
    const auto first = s.find_first_not_of('0', 3);
    const std::string digits = first == std::string::npos ? "0" : s.substr(first);
    if (digits.size() > 4) return std::nullopt;
    const int index = std::stoi(digits);
    if (index >= GV_packs::TRANS::kGuiTexts) return std::nullopt;
    return index;
}

void TransHelper::FullMsg(std::optional<std::string> value) {
    if (!value) platform::Log::error("value = null");
    fullmsg = std::move(value).value_or("");
    Unpack();
    TransMsg = GetTransMsg();
}

std::string TransHelper::FullMsg() {
    RepackFullMsg();
    return fullmsg;
}

const std::vector<TransInfo>& TransHelper::Infos() const {
    if (infosStale_) BuildInfos();
    return infos_;
}

std::vector<TransInfo>& TransHelper::Records() {
    // The caller may write any record through the reference.
    ++edits_;
    if (infosStale_) BuildInfos();
    return infos_;
}

void TransHelper::BuildInfos() const {
    ++edits_;
    infosStale_ = false;
    infos_.clear();
    editable_ = -1;
    const auto& table = locales();
    infos_.reserve(table.size());
    for (const auto& l : table) {
        const auto section = Section(l->code);
        infos_.push_back({l, section ? std::optional<std::string>(*section) : std::nullopt});
    }
}

std::string TransHelper::UnpackFullMsg() {
    Unpack();
    return fullmsg;
}

void TransHelper::Unpack() {
    ++edits_;
    if (!fullmsg.empty() && fullmsg[0] == '*') {
        if (IsNumberedTranslation(fullmsg)) {
            if (Records().empty()) BuildInfos();
            SetAllMsg(std::string(fullmsg));
        } else if (const auto index = GuiTextReference(fullmsg)) {
            AT_reference = *index;
        }
    }
    // The records are cut out when first read; until then every section is read from the text,
    // which gives the same messages.
    infosStale_ = true;
    editable_ = -1;
    const auto& editing = KES::Pack::TRANS().locale;
    // A numbered translation starts with "*": a text without one has nothing to correct.
    if (!editing || fullmsg.find('*') == std::string::npos) return;
    for (const auto& locale : locales()) {
        // Only the editing locale's section is read: cutting out every other is wasted work.
        if (locale->code != editing->code) continue;
        const auto section = Section(locale->code);
        if (!section || !IsNumbered(*section)) continue;
        platform::Log::message("Corrigiendo Numbered Traslation  ");
        SetAllMsg(std::string(*section));
    }
}

void TransHelper::RepackFullMsg() {
    if (Records().empty()) Unpack();
    const auto& infos = Records();
    const bool anyEnabled =
        std::any_of(infos.begin(), infos.end(), [](const TransInfo& i) { return i.locale->available; });
    std::string packed;
    for (const auto& info : infos)
        if (info.msg && !info.msg->empty() && (info.locale->available || !anyEnabled))
            AppendSection(packed, info.locale->code, *info.msg);
    fullmsg = std::move(packed);
}

std::string TransHelper::GetFullMsg() {
    const auto& infos = Records();
    std::string packed;
    for (const auto& info : infos)
        if (info.msg && !IsBlank(*info.msg)) AppendSection(packed, info.locale->code, *info.msg);
    fullmsg = std::move(packed);
    return fullmsg;
}

std::optional<std::string> TransHelper::GetMsg_from_FullMsg(const TransLocale& locale) const {
    const auto section = Section(locale.code);
    if (!section) return std::nullopt;
    return std::string(*section);
}

std::optional<std::string_view> TransHelper::Section(const std::string& localeCode) const {
    if (fullmsg.empty()) return std::nullopt;
    // "#" + code and code + "#", without making either string.
    const std::string_view code = localeCode;
    char marks[2][16];
    std::size_t a = std::string::npos, b = std::string::npos;
    if (code.size() == 2) {
        // Both markers found in one walk over the few "#" of the text.
        for (std::size_t at = fullmsg.find('#');
             at != std::string::npos && (a == std::string::npos || b == std::string::npos);
             at = fullmsg.find('#', at + 1)) {
            if (a == std::string::npos && at + 2 < fullmsg.size() && fullmsg[at + 1] == code[0] &&
                fullmsg[at + 2] == code[1])
                a = at;
            if (b == std::string::npos && at >= 2 && fullmsg[at - 2] == code[0] && fullmsg[at - 1] == code[1])
                b = at - 2;
        }
    } else if (code.size() + 1 <= sizeof marks[0]) {
        marks[0][0] = '#';
        code.copy(marks[0] + 1, code.size());
        code.copy(marks[1], code.size());
        marks[1][code.size()] = '#';
        a = fullmsg.find(std::string_view(marks[0], code.size() + 1));
        b = fullmsg.find(std::string_view(marks[1], code.size() + 1));
    } else {
        a = fullmsg.find("#" + localeCode);
        b = fullmsg.find(localeCode + "#");
    }
    // A message typed with a leading "#" packs as "#ES#..ES#": the first closing marker overlaps
    // the opening one, and the next one after it closes the section.
    if (a != std::string::npos && b == a + 1) b = fullmsg.find(localeCode + "#", a + 3);
    if (a == std::string::npos || b == std::string::npos || b <= a + 2) return std::nullopt;
    return std::string_view(fullmsg).substr(a + 3, b - a - 3);
}

std::optional<std::string> TransHelper::GetMsg_from_Infos(const std::shared_ptr<TransLocale>& locale) const {
    const auto* info = GetInfo(locale);
    return info ? info->msg : std::nullopt;
}

TransInfo* TransHelper::GetInfo(const std::shared_ptr<TransLocale>& locale) {
    recordsLent_ = true;
    for (auto& info : Records())
        if (info.locale == locale) return &info;
    return nullptr;
}

const TransInfo* TransHelper::GetInfo(const std::shared_ptr<TransLocale>& locale) const {
    for (const auto& info : Infos())
        if (info.locale == locale) return &info;
    return nullptr;
}

void TransHelper::SetMsg(const std::shared_ptr<TransLocale>& locale, const std::string& msg) {
    for (auto& info : Records())
        if (info.locale == locale) {
            info.msg = msg;
            return;
        }
}

TransHelper& TransHelper::SetAllMsg(const std::string& msg) {
    if (Records().empty()) Unpack();
    for (auto& info : Records())
        if (info.locale->available) info.msg = msg;
    TransMsg = msg;
    RepackFullMsg();
    return *this;
}

std::string TransHelper::EditableMsg() {
    if (Records().empty()) Unpack();
    auto& infos = Records();
    const auto& editing = KES::Pack::TRANS().locale;
    if (editable_ < 0 || infos[static_cast<std::size_t>(editable_)].locale != editing) {
        editable_ = -1;
        for (std::size_t i = 0; i < infos.size(); ++i)
            if (infos[i].locale == editing) editable_ = static_cast<int>(i);
    }
    if (editable_ < 0) return "";
    auto& info = infos[static_cast<std::size_t>(editable_)];
    if (!info.msg) info.msg = "";
    return *info.msg;
}

void TransHelper::EditableMsg(const std::string& value) {
    // An editor that writes before it reads still writes the editing locale's record.
    if (editable_ < 0) EditableMsg();
    if (editable_ < 0) return;
    std::string cleaned = value;
    // One pass can join the halves of a marker ("EEN#N#"), so repeat until nothing changes.
    for (std::string before; cleaned.find('#') != std::string::npos && before != cleaned;) {
        before = cleaned;
        for (const auto& l : locales()) {
            EraseAll(cleaned, "#" + l->code);
            EraseAll(cleaned, l->code + "#");
        }
    }
    auto& info = Records()[static_cast<std::size_t>(editable_)];
    const bool changed = info.msg != cleaned;
    info.msg = cleaned;
    if (!changed) return;
    SetMsg(KES::Pack::TRANS().locale, cleaned);
    TransMsg = GetTransMsg();
}

std::string TransHelper::GetTransMsg() const {
    // The GUI table's entry is read live: it is one index, and the table may change any time.
    const auto& table = KES::Pack::TRANS().ATArr;
    if (AT_reference >= 0 && static_cast<std::size_t>(AT_reference) < table.size() && table[AT_reference])
        return table[AT_reference]->val;
    const int language = static_cast<int>(KES::Pack::USER().Language);
    const auto& locs = locales();
    const TransLocale* head = locs.empty() ? nullptr : locs.front().get();
    if (shown_.valid && !recordsLent_ && shown_.language == language && shown_.tableHead.get() == head &&
        shown_.edits == edits_ && shown_.fullmsg == fullmsg)
        return shown_.text;
    std::string text = ResolveTransMsg();
    // Resolving may cut the records out, which counts as an edit.
    shown_ = {true, language, locs.empty() ? nullptr : locs.front(), fullmsg, edits_, text};
    return text;
}

std::string TransHelper::ResolveTransMsg() const {
    const auto user = GetLocale(UserLanguage2LocaleCode());
    if (user) {
        // Records not cut out yet would hold the text's own section.
        if (!infosStale_)
            if (const auto own = GetMsg_from_Infos(user)) return *own;
        if (const auto section = Section(user->code)) return std::string(*section);
    }
    if (const auto fallback = GetLocale(localeDefaultCode))
        if (const auto section = Section(fallback->code)) return std::string(*section);
    // A text without sections has no message in any record.
    if (infosStale_ && fullmsg.find('#') == std::string::npos) return "";
    for (const auto& info : Infos())
        if (info.msg && !info.msg->empty()) return "[" + info.locale->code + "] " + *info.msg;
    return "";
}

bool TransHelper::isComplete() const {
    int enabled = 0, empty = 0;
    for (const auto& info : Infos()) {
        if (!info.locale->available) continue;
        ++enabled;
        if (!info.msg || IsBlank(*info.msg)) ++empty;
    }
    return empty == 0 || empty == enabled;
}

float TransHelper::CalcMaxHeight(const platform::GuiStyle& GS, float width) {
    return std::max(0.0f, GS.calcHeight(platform::GuiContent(EditableMsg()), width));
}

} // namespace KES::TRANS_lib
