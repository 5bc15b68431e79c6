#include "annotation/LABELS_lib.h"
#include "annotation/LabelRecords.h"

#include "core/NumberText.h"
#include "platform/base/Log.h"

namespace KES::LABELS_lib {

namespace {

std::string PointText(const glm::vec3& v) {
    return "(" + NumberText::Fixed(v.x, 1) + ", " + NumberText::Fixed(v.y, 1) + ", " +
           NumberText::Fixed(v.z, 1) + ")";
}

// The first cloud entry, or nullptr when the cloud has no slots or the entry is missing.
const CloudPoint* FirstEntry(const ATLAS_Labels& label) {
    if (label.multiple_surface_POINTARRAY.empty()) return nullptr;
    return label.multiple_surface_POINTARRAY.front().get();
}

} // namespace

void ATLAS_Labels::Simetrize() {
    WorldPosition = glm::vec3(0.0f);
    associated_ATLAS_Estructure_ID.clear();
    for (const auto& entry : multiple_surface_POINTARRAY)
        if (entry) entry->V.x = -entry->V.x;
}

void ATLAS_LabelList::Anadir_Label(const LabelPtr& label) {
    for (auto& slot : Labels) {
        if (slot && !slot->ID().empty()) continue;
        slot = label;
        ++count;
        return;
    }
}

void ATLAS_LabelList::Delete_Label_From_List(const ATLAS_Labels& label) {
    for (std::size_t i = 0; i < Labels.size() && Labels[i]; ++i) {
        if (Labels[i]->ID() != label.ID()) continue;
        // The last used slot by count; a count that does not match the slots falls back to the
        // last slot actually holding a label, so no label is lost and no hole is left.
        std::size_t last = static_cast<std::size_t>(count > 0 ? count - 1 : 0);
        if (last >= Labels.size() || !Labels[last] || (last + 1 < Labels.size() && Labels[last + 1])) {
            last = i;
            while (last + 1 < Labels.size() && Labels[last + 1])
                ++last;
        }
        Labels[i] = Labels[last];
        Labels[last].reset();
        if (count > 0) --count;
        return;
    }
}

LabelPtr ATLAS_LabelList::GetLabel_By_Hash(float hash) const {
    const std::string wanted = HashText(hash);
    for (const auto& label : Labels) {
        if (!label) break;
        if (HashText(label->LabelHash) == wanted) return label;
    }
    return nullptr;
}

bool ATLAS_LabelList::CheckDuplicateLabel(const ATLAS_Labels& label) const {
    const CloudPoint* mine = FirstEntry(label);
    for (const auto& listed : Labels) {
        if (!listed || listed->LabelHash == 0) break;
        const CloudPoint* theirs = FirstEntry(*listed);
        if (!mine || !theirs) continue;
        if (!SamePosition(theirs->V, mine->V) || IsEmptyPosition(mine->V)) continue;
        if (listed->LabelHash == label.LabelHash) continue;
        // The packed text holds every language.
        platform::Log::message("Duplicated " + label.texto.fullmsg + "    " + PointText(mine->V));
        return true;
    }
    return false;
}

void ATLAS_LabelList::hide_labels() {
    for (const auto& label : Labels) {
        if (!label || label->ID().empty()) break;
        label->Su_PuntoDeAnclaje_esta_visible = false;
    }
}

void ATLAS_LabelList::Simetrize() {
    for (const auto& label : Labels) {
        if (!label) break;
        label->Simetrize();
    }
}

} // namespace KES::LABELS_lib
