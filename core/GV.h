#pragma once
// All global state: one pack per concern, created once on first use in this order (the order
// matters: the translation pack reads the locale table, the scene record reads the screen).
// Most files need a pack or two, not this header: they use core/PackAccess.h.
#include "core/AtlasStage.h"
#include "core/DebugConsole.h"
#include "core/GV_packs.h"
#include "core/GV_packs_ENLACER.h"
#include "core/GV_packs_RESOURCES.h"
#include "core/GV_packs_TASKS.h"
#include "interaction/GV_packs_MOUSE.h"
#include "net/GV_packs_OFFMODE.h"
#include "render/RenderPacks.h"

namespace KES {

class GV {
  public:
    bool EditorReloading = false;
    LOG_lib::DebugConsole LOG;
    GV_packs::ENLACER ENLACER;
    GV_packs::OFFMODE OFFMODE;
    GV_packs::RAYCAST RAYCAST;
    GV_packs::SHADERs SHADERs;
    GV_packs::QUALITYs QUALITYs;
    GV_packs::SOUND SOUND;
    GV_packs::MOUSE MOUSE;
    GV_packs::HISTOLOGYS HISTOLOGYS;
    GV_packs::USER USER;
    GV_packs::LAUNCH LAUNCH;
    GV_packs::TOOLS TOOLS;
    GV_packs::TASKS TASKS;
    GV_packs::FLASHMSG FLASHMSG;
    GV_packs::RESOURCES RESOURCES;
    GV_packs::SOFTWARE SOFTWARE;
    GV_packs::TRANS TRANS;
    GV_packs::TXTs TXTs;
    GV_packs::GUIs GUIs;
    GV_packs::PRO PRO;
    GV_packs::STAGEs STAGEs;

    GV(const GV&) = delete;
    GV& operator=(const GV&) = delete;

    // The packs, created on first use.
    static GV& get();
    // Replaces every pack by a fresh one, in the same order (tests start from fresh packs).
    static void Rebuild();

    // Update pass: samples the pointer and runs the idle memory upkeep.
    static void UpdateFX(const FxArgs& e);
    // Late pass: pointer deltas and smoothing, the interaction state's roll-over, the scheduler.
    static void LateUpdateFX(const FxArgs& e);

  private:
    GV() = default;
};

} // namespace KES
