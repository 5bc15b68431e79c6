/*
 * Releases memory after a spell of idleness and logs how the heap changes. Evaluar_FreeRAM acts on
 * few of its calls and counts idle draws in the shared software pack. FreeGC_and_Assets then
 * clears both that count and the request, so a new request starts from zero.
 */
#include "core/MEM_lib.h"

#include "core/AtlasStage.h"
#include "core/GV_packs.h"
#include "core/GV_packs_ENLACER.h"
#include "core/PackAccess.h"
#include "core/TASK_lib.h"
#include "platform/base/AssetRelease.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"

#include <malloc.h>

#include <cstdio>

namespace KES::MEM_lib {

int64_t PreMEM = 0;

void FreeGC_and_Assets() {
    platform::Log::warning("FreeGC_and_Assets");
    platform::AssetRelease::unloadUnusedAssets();
    platform::AssetRelease::collectMemory();
    auto& software = Pack::SOFTWARE();
    software.NeedToFreeRAM_counter = 0;
    software.NeedToFreemRAM = false;
}

void Evaluar_FreeRAM() {
    if (!(platform::Random::value() < 0.0005f)) return;
    auto& software = Pack::SOFTWARE();
    const auto& net = Pack::ENLACER();
    const bool idle =
        net.descargas_en_curso == 0 && !net.ProcesandoBytes && Pack::STAGEs().main.ACT.AA.parado;
    // Activity between two draws goes unnoticed; only a draw that finds some, or finds no request,
    // restarts the count.
    if (software.NeedToFreemRAM && idle) {
        if (++software.NeedToFreeRAM_counter >= 10) {
            TASK_lib::Delete_FINISHED_MultiTASKs();
            FreeGC_and_Assets();
        }
    } else {
        software.NeedToFreeRAM_counter = 0;
    }
}

void DebugDeltaRam(const std::string& InitialMSG) {
    // Signed, so that a shrunken heap gives a negative change. PreMEM starts at 0, so the first
    // call reports the whole total as growth.
    const int64_t total = static_cast<int64_t>(mallinfo2().uordblks);
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s %.3f Mb  of total   %.3f", InitialMSG.c_str(),
                  static_cast<double>(total - PreMEM) / 1e6, static_cast<double>(total) / 1e6);
    platform::Log::message(buf);
    PreMEM = total;
}

} // namespace KES::MEM_lib
