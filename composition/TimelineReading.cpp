/*
 * Turns the XML of a timeline section into a list of filled TimeKey records. ReadTimeline walks
 * the child elements and hands each to ReadKey, which reads caption, indicator, pause and camera
 * values, and the events last. One Values object per key passes through the numeric steps and
 * remembers the first failure, so a key is judged once, after its numbers have been asked for.
 * Events look up their targets in the array the caller passes in, so the structures must be in it
 * before the call.
 */
#include "composition/TimelineReading.h"

#include "core/EncUniqueName.h"
#include "core/NumberText.h"
#include "core/ObjDat.h"
#include "platform/base/Log.h"

#include <algorithm>
#include <array>
#include <regex>
#include <string_view>

namespace KES::ENVIRONMENT_lib {
namespace {

using namespace TIMELINE_lib;

// The required values of one key: the first missing or unreadable one is remembered, and the
// key is then skipped as a whole.
struct Values {
    // Stays empty while every value asked for was readable. It holds only the child's own name, so
    // a bad coordinate is reported as x, y or z.
    std::string missing;
    // Returns 0 on failure so that callers can go on computing; a result counts only if missing is
    // still empty at the end.
    float operator()(pugi::xml_node parent, const char* name) {
        const auto node = parent.child(name);
        const auto v = NumberText::ParseFloat(node.text().get());
        if (node && v) return v.value;
        if (missing.empty()) missing = name;
        return 0;
    }
    // An absent point needs no check of its own: a null pugi node has only null children, so it is
    // reported as a missing x, the first one evaluated.
    glm::vec3 Point(pugi::xml_node node) {
        return {(*this)(node, "x"), (*this)(node, "y"), (*this)(node, "z")};
    }
};

// A caption made only of "#" and digits referred to a numbered translation written with "#".
void ReadCaption(pugi::xml_node msg, TimeKey& key) {
    const std::string text = msg.text().get();
    key.msg.FullMsg(text);
    // Whitespace is dropped for the test only. The stored caption keeps it: " #000123" matches as
    // "#000123" and becomes " *000123".
    std::string squeezed;
    for (char c : text)
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') squeezed += c;
    static const std::regex numbered("^#[0-9]+$");
    if (!std::regex_match(squeezed, numbered)) return;
    std::string corrected = text;
    std::replace(corrected.begin(), corrected.end(), '#', '*');
    key.msg.SetAllMsg(corrected);
    platform::Log::message("MSG CORREGIDO  " + corrected);
}

void ReadIndicator(pugi::xml_node tk, TimeKey& key, Values& Required) {
    const auto indicator = tk.child("Indicator");
    // Without an indicator its size and angle are not asked for, so their absence does not cost
    // the key.
    if (!indicator) return;
    static constexpr std::array<std::pair<std::string_view, TimeIndicatorType>, 11> kNames = {{
        {"flecha", TimeIndicatorType::flecha},
        {"circulo", TimeIndicatorType::circulo},
        {"recta", TimeIndicatorType::recta},
        {"arco1", TimeIndicatorType::arco1},
        {"arco2", TimeIndicatorType::arco2},
        {"arco3", TimeIndicatorType::arco3},
        {"rotacionDCH", TimeIndicatorType::rotacionDCH},
        {"rotacionIZQ", TimeIndicatorType::rotacionIZQ},
        {"angulacion90DCH", TimeIndicatorType::angulacion90DCH},
        {"angulacion90IZQ", TimeIndicatorType::angulacion90IZQ},
        {"movstep", TimeIndicatorType::movstep},
    }};
    const std::string_view name = indicator.text().get();
    // A name outside the table leaves key.Indicator as it was, but size and angle are still
    // required.
    for (const auto& [n, t] : kNames)
        if (n == name) key.Indicator = t;
    key.IndicatorSize = Required(tk, "IndicatorSize");
    key.IndicatorAngle = Required(tk, "IndicatorAngle");
}

// Gives the pause either directly from PauseDelay or, when the key has a KeyTime, as the distance
// from it to FreezeOnPos.
float ReadPause(pugi::xml_node tk, int i, Values& Required) {
    if (!tk.child("KeyTime")) return Required(tk, "PauseDelay");
    float kt = Required(tk, "KeyTime");
    float fr = Required(tk, "FreezeOnPos");
    // Every key but the first starts at 1 or later and pauses for at least 1: KeyTime 0.5 with
    // FreezeOnPos 1 becomes 1 and 2, a pause of 1, while 4 and 9 stay and give 5. The first key's
    // values are used unchanged.
    if (i >= 1) {
        kt = std::max(kt, 1.0f);
        fr = std::max(fr, kt + 1);
    }
    return fr - kt;
}

std::optional<EventoType> EventTypeOf(std::string_view name) {
    // The position in this table is cast to EventoType ("hide" gives 3), so the order must follow
    // the enumerators' values.
    static constexpr std::array<std::string_view, 6> kNames = {"undefined", "flash", "flashblack",
                                                               "hide",      "show",  "visibility"};
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<EventoType>(i);
    return std::nullopt;
}

void ReadEvents(pugi::xml_node tk, TimeKey& key, const GV_packs::ObjDatArray& inPlay) {
    auto container = tk.child("Eventos");
    if (!container) container = tk.child("Mods");
    for (const auto& e : container.children()) {
        if (e.type() != pugi::node_element) continue;
        // An event with no "t" yields an empty name, which matches no entry and is handled as an
        // unknown type.
        const auto type = EventTypeOf(e.child("t").text().get());
        if (!type) {
            platform::Log::error(std::string("TIMELINE: an event of unknown type \"") +
                                 e.child("t").text().get() + "\" is skipped");
            continue;
        }
        // The other known types are passed over without a log line; only these two become records.
        if (*type != EventoType::hide && *type != EventoType::visibility) continue;
        // Older writers left out the target of hide events: such an event is still read, with no
        // target. A visibility event without one means nothing and is skipped.
        if (!e.child("i") && *type == EventoType::visibility) {
            platform::Log::error("TIMELINE: a visibility event without its structure (\"i\") is skipped");
            continue;
        }
        const std::string id = e.child("i").text().get();
        auto target = inPlay.FindByVisualID(id);
        if (!target) platform::Log::error("TIMELINE  HideEvento VisualID NO ENCONTRADA : " + id);
        // A hide event is kept even when its target was not found: it then carries the id with a
        // null target.
        if (*type == EventoType::hide) {
            auto E = std::make_shared<EventoInf_hide>();
            E->eventokey = EventoKey::fixedkey;
            E->eventotype = EventoType::hide;
            E->TargetEstructure_ID = id;
            E->TargetEstructure_OD = target;
            key.eventos.Add_Evento(E);
            continue;
        }
        const auto val = NumberText::ParseBool(e.child("val").text().get());
        // A visibility event, unlike a hide event, needs a found target as well as a readable
        // value.
        if (!target || !val) continue;
        auto E = std::make_shared<EventoInf_visibility>();
        E->eventokey = EventoKey::fixedkey;
        E->eventotype = EventoType::visibility;
        E->TargetEstructure_ID = id;
        E->TargetEstructure_OD = target;
        E->val = val.value;
        key.eventos.Add_Evento(E);
    }
}

// Returns nullptr when a required value failed. i is the slot the key will take, not its position
// in the XML.
std::shared_ptr<TimeKey> ReadKey(pugi::xml_node tk, int i, const GV_packs::ObjDatArray& inPlay) {
    auto key = std::make_shared<TimeKey>();
    key->NULL_ = false;
    Values Required;
    const auto id = tk.child("id");
    // Set before the numbers are read, so that the error line below can name the key.
    key->SetID(id ? std::string(id.text().get()) : ENC_lib::Generate_Unique_Name("tk"));
    if (const auto msg = tk.child("msg")) ReadCaption(msg, *key);
    ReadIndicator(tk, *key, Required);
    key->playing = false;
    key->KeyIndex = i;
    key->PauseDelay = ReadPause(tk, i, Required);
    key->Zoom = Required(tk, "Zoom");
    const auto rot = tk.child("CameraRotXY");
    key->CameraRotXY = {Required(rot, "x"), Required(rot, "y")};
    key->CameraPos = Required.Point(tk.child("CameraPos"));
    key->TargetPos = Required.Point(tk.child("TargetPos"));
    if (!Required.missing.empty()) {
        platform::Log::error("TIMELINE: the key " + key->ID() + " is skipped: the value " + Required.missing +
                             " is missing or unreadable");
        return nullptr;
    }
    platform::Log::message("PauseDelay " + NumberText::General(key->PauseDelay));
    // Left until the key is accepted, so a skipped key does no target lookups and logs no event
    // errors.
    ReadEvents(tk, *key, inPlay);
    return key;
}

} // namespace

TimelineRead ReadTimeline(pugi::xml_node section, const GV_packs::ObjDatArray& inPlay) {
    TimelineRead read;
    auto container = section.child("TIMEKEYS");
    if (!container) container = section;
    // Looked up in the section itself in both layouts; an unreadable number counts as 0.
    if (const auto index = section.child("Curr_K_index")) {
        const auto v = NumberText::ParseInt(index.text().get());
        read.CurrK_index = v ? v.value : 0;
    }
    // i moves on only when a key is accepted, so a skipped key leaves no gap and keys[n] has
    // KeyIndex n.
    int i = 0, dropped = 0;
    for (const auto& tk : container.children()) {
        if (tk.type() != pugi::node_element) continue;
        // In the older layout the index sits among the keys.
        if (container == section && std::string_view(tk.name()) == "Curr_K_index") continue;
        // Once the slots are full, further elements are counted without being read, so the total
        // may include keys that would have been skipped anyway.
        if (i >= kTimeKeySlots) {
            ++dropped;
            continue;
        }
        if (auto key = ReadKey(tk, i, inPlay)) {
            read.keys.push_back(key);
            ++i;
        }
    }
    if (dropped > 0)
        platform::Log::error("TIMELINE: " + std::to_string(dropped) + " keys past the " +
                             std::to_string(kTimeKeySlots) + " slots of the timeline were dropped");
    return read;
}

} // namespace KES::ENVIRONMENT_lib
