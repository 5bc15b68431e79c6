/*
 * Keeps flash messages in the order added: AddMsg fills the first free slot, DelMsg closes the gap
 * it makes, and FindNext therefore finds the oldest live message by taking the first one. Once
 * Initialize has run, a free slot holds a blank message rather than a null pointer, and the
 * searches stop at the first null.
 */
#include "core/FlashHelper.h"

#include <algorithm>

void FlashHelper::Initialize(std::size_t length) {
    msg_array.assign(length, nullptr);
    for (auto& slot : msg_array)
        slot = std::make_shared<FlashMsg>();
    count = 0;
}

FlashHelper::MsgPtr FlashHelper::AddMsg(const MsgPtr& FM) {
    for (auto& slot : msg_array) {
        if (!KES::IsFreeSlot(slot)) continue;
        slot = FM;
        ++count;
        return FM;
    }
    return FM;
}

void FlashHelper::DelMsg(const MsgPtr& FM) {
    if (!FM || msg_array.empty()) return;
    const auto found = std::find(msg_array.begin(), msg_array.end(), FM);
    // Removing some other message in its place would lose it and could drive the count below 0.
    if (found == msg_array.end()) return;
    // Deleting B from A, B, C moves C down one slot. The last slot is then a moved-from null
    // pointer, or FM itself if it was last, so it gets a new blank message.
    std::move(found + 1, msg_array.end(), found);
    msg_array.back() = std::make_shared<FlashMsg>();
    count = std::max(count - 1, 0);
}

FlashHelper::MsgPtr FlashHelper::FindNext() const {
    for (const auto& slot : msg_array) {
        if (!slot) break;
        if (!slot->NULL_) return slot;
    }
    return nullptr;
}

FlashHelper::MsgPtr FlashHelper::FindByMD5ID(const std::string& MD5ID) const {
    for (const auto& slot : msg_array) {
        if (!slot) break;
        if (slot->md5_id == MD5ID) return slot;
    }
    return nullptr;
}

void FlashHelper::Clear() {
    for (const auto& slot : msg_array) {
        if (!slot) break;
        slot->NULL_ = true;
        slot->md5_id.clear();
        slot->msg.clear();
        slot->msg_translated = std::make_shared<KES::TRANS_lib::TransHelper>();
    }
    count = 0;
}
