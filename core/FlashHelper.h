#pragma once
// The flash-message queue: a fixed array of slots, live messages packed at the front in the order
// added. It never grows; a full queue drops new messages.
#include "core/FlashMsg.h"

#include <memory>
#include <string>
#include <vector>

class FlashHelper {
  public:
    using MsgPtr = std::shared_ptr<FlashMsg>;
    static constexpr std::size_t kSlots = 50;

    std::vector<MsgPtr> msg_array = std::vector<MsgPtr>(kSlots);
    int count = 0;

    // `length` slots, each a blank message.
    void Initialize(std::size_t length);
    // Puts FM in the first free slot; dropped silently when every slot is live. Returns FM.
    MsgPtr AddMsg(const MsgPtr& FM);
    // Removes FM and moves the later slots up; a message that is not queued changes nothing.
    void DelMsg(const MsgPtr& FM);
    // The first live message, or nullptr.
    MsgPtr FindNext() const;
    MsgPtr FindByMD5ID(const std::string& MD5ID) const;
    // Empties every message in place (the one on screen too) and the count.
    void Clear();
};
