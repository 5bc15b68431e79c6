#pragma once
// The world that reply processing runs in, for the fuzz programs: fresh global packs and cache in
// a temporary data folder, the test keys, the request table, the scene objects that receive and
// hand over records, and a content server behind the fake transport. One at a time.
#include "net/AtlasInstruction.h"

#include <cstdint>
#include <memory>
#include <string>

namespace KES::ENLACER_lib {
class DESCARGA_PENDIENTE;
}

namespace atlas::fuzz {

class ReplyWorld {
  public:
    ReplyWorld();
    ~ReplyWorld();
    ReplyWorld(const ReplyWorld&) = delete;
    ReplyWorld& operator=(const ReplyWorld&) = delete;

    // A request for `id` with its own task item, as reply processing sees it; with the request
    // table's row unless `withRow` is false (a package part or a cached copy).
    std::shared_ptr<KES::ENLACER_lib::DESCARGA_PENDIENTE>
    request(KES::ENLACER_lib::ATLAS_Instruction instruction, const std::string& id, bool withRow);
    // Hands `body` to reply processing as the finished transfer of `DP` and runs `frames` frames.
    void deliver(const std::shared_ptr<KES::ENLACER_lib::DESCARGA_PENDIENTE>& DP, std::string body,
                 bool fromCache, int frames);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// The instruction that a byte picks, among those whose replies the system reads.
KES::ENLACER_lib::ATLAS_Instruction instructionOf(std::uint8_t pick);

} // namespace atlas::fuzz
