// The writers of the timeline, quiz, label and bound-point sections of a composition document.
#include "annotation/LabelElementWriter.h"
#include "annotation/LabelRecords.h"
#include "annotation/TimelineKeys.h"
#include "composition/EnvironmentCreation.h"
#include "core/AtlasStage.h"
#include "core/NumberText.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <array>

namespace KES::ENVIRONMENT_lib {
namespace {

using NumberText::General;
using NumberText::RoundTrip;

// Appends `<name>text</name>` to `into` and returns the new node. pugixml copies the characters,
// so a temporary string may be passed.
pugi::xml_node child(pugi::xml_node into, const char* name, const std::string& text) {
    pugi::xml_node node = into.append_child(name);
    node.text().set(text.c_str());
    return node;
}

void xyz(pugi::xml_node into, const char* name, glm::vec3 v) {
    pugi::xml_node node = into.append_child(name);
    child(node, "x", RoundTrip(v.x));
    child(node, "y", RoundTrip(v.y));
    child(node, "z", RoundTrip(v.z));
}

// The enum value is the index into the table, so the order of the names must follow the order of
// the enumerators: value 3 gives "recta". A value past the end gives "undefined", and so does a
// negative one, because the cast turns it into a very large index.
std::string IndicatorName(TIMELINE_lib::TimeIndicatorType t) {
    static constexpr std::array<const char*, 15> kNames = {
        "undefined",   "flecha",      "circulo",         "recta",           "arco1",
        "arco2",       "arco3",       "angulo1",         "angulo2",         "angulo3",
        "rotacionDCH", "rotacionIZQ", "angulacion90DCH", "angulacion90IZQ", "movstep"};
    const auto i = static_cast<std::size_t>(t);
    return i < kNames.size() ? kNames[i] : "undefined";
}

// Works like IndicatorName: the value indexes the table, 4 gives "show", and anything outside the
// six names becomes "undefined".
std::string EventTypeName(TIMELINE_lib::EventoType t) {
    static constexpr std::array<const char*, 6> kNames = {"undefined", "flash", "flashblack",
                                                          "hide",      "show",  "visibility"};
    const auto i = static_cast<std::size_t>(t);
    return i < kNames.size() ? kNames[i] : "undefined";
}

// The "t" text comes from the stored `eventotype`, while the extra elements depend on the object's
// dynamic type. "k" can be a constant because AddKey passes on fixedkey events only.
void AddEvent(pugi::xml_node events, const TIMELINE_lib::EventoInf& E) {
    using namespace TIMELINE_lib;
    pugi::xml_node node = events.append_child("E");
    child(node, "k", "fixedkey");
    child(node, "t", EventTypeName(E.eventotype));
    // The reader needs the target of a hide event as much as that of a visibility event.
    if (const auto* hide = dynamic_cast<const EventoInf_hide*>(&E))
        child(node, "i", hide->TargetEstructure_ID);
    if (const auto* vis = dynamic_cast<const EventoInf_visibility*>(&E)) {
        child(node, "i", vis->TargetEstructure_ID);
        child(node, "val", std::string(NumberText::BoolXml(vis->val)));
    }
}

// Writes one key with its fixed events. `j` is the position in the list and serves only to name a
// key that has no id: the third key (j = 2) becomes "tk#2".
void AddKey(pugi::xml_node keys, TIMELINE_lib::TimeKey& key, int j) {
    pugi::xml_node tk = keys.append_child("TK");
    child(tk, "id", key.ID().empty() ? "tk#" + std::to_string(j) : key.ID());
    child(tk, "msg", key.msg.FullMsg());
    child(tk, "PauseDelay", RoundTrip(key.PauseDelay));
    xyz(tk, "CameraPos", key.CameraPos);
    pugi::xml_node rot = tk.append_child("CameraRotXY");
    child(rot, "x", RoundTrip(key.CameraRotXY.x));
    child(rot, "y", RoundTrip(key.CameraRotXY.y));
    xyz(tk, "TargetPos", key.TargetPos);
    child(tk, "Zoom", RoundTrip(key.Zoom));
    child(tk, "Indicator", IndicatorName(key.Indicator));
    child(tk, "IndicatorAngle", RoundTrip(key.IndicatorAngle));
    child(tk, "IndicatorSize", RoundTrip(key.IndicatorSize));
    pugi::xml_node events = tk.append_child("Eventos");
    for (const auto& E : key.eventos.Get_Eventos()) {
        // A null slot ends the list, so events behind it are not written. Events of another key
        // kind are merely skipped and the loop goes on.
        if (!E) break;
        if (E->eventokey == TIMELINE_lib::EventoKey::fixedkey) AddEvent(events, *E);
    }
}

std::string Join(const glm::vec3& v) {
    return General(v.x) + "," + General(v.y) + "," + General(v.z);
}

// Length below which a sample counts as lying on the origin.
constexpr float kSamePoint = 0.00001f;

} // namespace

// Writes the current index as it was given, without limiting it to the keys that follow, and then
// the keys in list order.
pugi::xml_node
CREATION::AddTimeLineDeComposicion(pugi::xml_node into,
                                   const std::vector<std::shared_ptr<TIMELINE_lib::TimeKey>>& tks,
                                   int KeyCount, int Curr_K_index) {
    pugi::xml_node section = into.append_child("TIMELINE");
    child(section, "Curr_K_index", NumberText::Integer(Curr_K_index));
    pugi::xml_node keys = section.append_child("TIMEKEYS");
    // The announced count may exceed the vector, so the smaller one wins: a KeyCount of 10 with 4
    // slots gives 4. A zero or negative KeyCount leaves "TIMEKEYS" empty.
    const int n = std::min(KeyCount, static_cast<int>(tks.size()));
    for (int j = 0; j < n; ++j) {
        const auto& key = tks[static_cast<std::size_t>(j)];
        // The first null or NULL_ key closes the timeline; later slots are not looked at.
        if (!key || key->NULL_) break;
        AddKey(keys, *key, j);
    }
    return section;
}

pugi::xml_node CREATION::Add_TestOptionsDeComposicion(pugi::xml_node into, bool TestActivo,
                                                      std::string_view Test_MODE,
                                                      const std::string& Creator) {
    pugi::xml_node section = into.append_child("Test");
    child(section, "TestActivo", std::string(NumberText::BoolXml(TestActivo)));
    // The view need not end in a null character, which `child` relies on through c_str(), so it is
    // copied into a string first.
    child(section, "Test_MODE", std::string(Test_MODE));
    child(section, "Creator", Creator);
    return section;
}

pugi::xml_node CREATION::Add_LabelsDeComposicion(pugi::xml_node into,
                                                 const LABELS_lib::ATLAS_LabelList* list) {
    pugi::xml_node section = into.append_child("LABELS");
    // Without a list the section is still written, just empty.
    if (!list) return section;
    // Empty slots are passed over here and do not end the loop, unlike in the timeline, so labels
    // behind a gap are still written.
    for (const auto& label : list->Labels)
        if (label && !label->NULL_)
            LABELS_lib::WriteLabelElement(section, *label, LABELS_lib::LabelElementForm::composition);
    return section;
}

// Collects the sample points of the objects in play, up to the first null slot, and hands them to
// the overload below. Objects without bounds add nothing.
pugi::xml_node CREATION::Add_BoundPointsDeComposicion(pugi::xml_node into) {
    std::vector<std::vector<glm::vec3>> samples;
    for (const auto& OD : Pack::STAGEs().main.GOs.InPlay.Get_objs()) {
        if (!OD) break;
        // Samples are taken in scene coordinates, so the object's placement is in them.
        if (const auto& s = OD->AdVSB.Vertex_Morphological_Bounds) samples.push_back(*s);
    }
    return Add_BoundPointsDeComposicion(into, samples);
}

// Treats the samples of all objects as one long sequence and picks at most 25 points from it at a
// fixed step. The same input therefore gives the same output, although the element is called
// "RANDOM".
pugi::xml_node CREATION::Add_BoundPointsDeComposicion(pugi::xml_node into,
                                                      const std::vector<std::vector<glm::vec3>>& samples) {
    pugi::xml_node section = into.append_child("BOUNDPOINTS");
    std::size_t T = 0;
    for (const auto& s : samples)
        T += s.size();
    // With no points the section stays without children. The return also keeps N above zero for
    // the division below.
    if (T == 0) return section;
    const std::size_t N = std::min<std::size_t>(25, T);
    // The step is at least 1 because N never exceeds T. With T = 60, N is 25 and S is 2, so points
    // 0, 2, 4 up to 48 are taken; with T = 10, all ten are. N * S is at most T, so every slot gets
    // filled.
    const std::size_t S = T / N;
    platform::Log::message("BOUNDS:" + std::to_string(T) + "       " + std::to_string(N) + "     " +
                           std::to_string(S));
    std::vector<glm::vec3> slots(N, glm::vec3(0.0f));
    std::size_t k = 0, next = 0;
    for (const auto& s : samples)
        for (const auto& v : s) {
            // The bound on `next` matters when T is not a multiple of N: with T = 60, k = 50 would
            // be a 26th pick, past the end of `slots`.
            if (k % S == 0 && next < N) slots[next++] = v;
            ++k;
        }
    std::string random;
    // Both corners start at the origin, so the written box includes it: picks with x between 2 and
    // 5 give an x range from 0 to 5.
    glm::vec3 hi(0.0f), lo(0.0f);
    for (const auto& p : slots) {
        hi = glm::max(hi, p);
        lo = glm::min(lo, p);
        // Points on the origin are left out of the text. The test comes after the limits, which
        // such a point cannot change noticeably.
        if (glm::length(p) < kSamePoint) continue;
        if (!random.empty()) random += ",";
        random += NumberText::Rounded(p.x, 3) + "," + NumberText::Rounded(p.y, 3) + "," +
                  NumberText::Rounded(p.z, 3);
    }
    child(section, "RANDOM", random);
    // Six numbers, with the largest corner first and the smallest second. They cover the picked
    // points, not all the samples.
    child(section, "LIMITS", Join(hi) + "," + Join(lo));
    return section;
}

} // namespace KES::ENVIRONMENT_lib
