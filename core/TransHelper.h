#pragma once
// One multi-language text. Packed, it is a run of sections "#" code message code "#" (written
// in locale-table order for the enabled locales); unpacked, one record per locale of the table.
// The display text `TransMsg` is the text in the user's language with fixed fallbacks, cached
// when the text changes. "*" + twelve digits names a downloadable translation; "*AT" + n an
// entry of the GUI text table.
#include "core/TransLocales.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class GuiStyle;
}

namespace KES::TRANS_lib {

struct TransInfo {
    std::shared_ptr<TransLocale> locale;
    // nullopt: the packed text had no section for the locale; "" an empty section.
    std::optional<std::string> msg;
};

class TransHelper {
  public:
    TransHelper() = default;
    explicit TransHelper(std::optional<std::string> text) { FullMsg(std::move(text)); }
    // A text whose numbered references resolve in `code` (the Latin names of labels).
    static TransHelper WithOverride(std::string code) {
        TransHelper t;
        t.OverrrideCode = std::move(code);
        return t;
    }

    int AT_reference = -1;
    std::string TransMsg;
    std::string OverrrideCode;
    std::string fullmsg;

    // One record per locale of the table, in table order; empty until the first unpacking.
    // Cut out of the packed text when first asked for: most texts are only ever shown.
    const std::vector<TransInfo>& Infos() const;

    // Sets the packed text (nullopt is logged and taken as empty), unpacks it and refreshes the
    // display text.
    void FullMsg(std::optional<std::string> value);
    // Repacks and returns the packed text.
    std::string FullMsg();
    std::string UnpackFullMsg();
    // Sections of the enabled locales with a message, in table order. With no locale enabled
    // every section with a message is kept, so that a text is never emptied.
    void RepackFullMsg();
    // Sections of every record, enabled or not, whose message is not blank.
    std::string GetFullMsg();
    // The locale's section of the packed text, or nullopt.
    std::optional<std::string> GetMsg_from_FullMsg(const TransLocale& locale) const;
    std::optional<std::string> GetMsg_from_Infos(const std::shared_ptr<TransLocale>& locale) const;
    // The record of that same locale object, or nullptr.
    TransInfo* GetInfo(const std::shared_ptr<TransLocale>& locale);
    const TransInfo* GetInfo(const std::shared_ptr<TransLocale>& locale) const;
    // Sets the record's message; neither repacks nor refreshes the display text.
    void SetMsg(const std::shared_ptr<TransLocale>& locale, const std::string& msg);
    // One text for every enabled locale; records of disabled locales keep theirs.
    TransHelper& SetAllMsg(const std::string& msg);
    // The message of the current editing locale ("" for none).
    std::string EditableMsg();
    // Stores `value` as the current editing locale's message, with every typed section marker
    // removed.
    void EditableMsg(const std::string& value);
    std::string GetTransMsg() const;
    // Every enabled language filled, or none of them.
    bool isComplete() const;
    // The height `GS` needs for the editable message at `width`, never below 0.
    float CalcMaxHeight(const platform::GuiStyle& GS, float width);

    // "*" followed by exactly twelve decimal digits.
    static bool IsNumberedTranslation(const std::optional<std::string>& s);
    // The index of a whole text "*AT" + digits within the GUI text table, else nullopt.
    static std::optional<int> GuiTextReference(const std::string& s);

  private:
    // The locale's section of the packed text, or nullopt.
    std::optional<std::string_view> Section(const std::string& localeCode) const;
    // UnpackFullMsg without the copy of the text it returns.
    void Unpack();
    void BuildInfos() const;
    std::vector<TransInfo>& Records();
    // The display text in the user's language, worked out from scratch.
    std::string ResolveTransMsg() const;
    // What the display text was worked out from, and the text; a page shows its texts every
    // frame, and finding the user's locale and section each time is most of their cost.
    struct ShownMemo {
        bool valid = false;
        int language = 0;
        // Held so that a rebuilt locale table can never reuse its address.
        std::shared_ptr<TransLocale> tableHead;
        std::string fullmsg;
        unsigned edits = 0;
        std::string text;
    };
    mutable ShownMemo shown_;
    // Bumped by every path that can write the records.
    mutable unsigned edits_ = 0;
    // A writable record was handed out: it may be written at any time, so nothing is kept
    // from then on.
    mutable bool recordsLent_ = false;
    mutable std::vector<TransInfo> infos_;
    // The records are to be cut out of `fullmsg` again before they are read.
    mutable bool infosStale_ = false;
    // Index into the records of the one being edited; -1 for none.
    mutable int editable_ = -1;
};

} // namespace KES::TRANS_lib
