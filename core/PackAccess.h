#pragma once
// One accessor per pack of the global state, over the same instance as GV::get(), so that a
// file names only the packs it uses and includes only their headers. The accessors read the
// instance on every call: after GV::Rebuild() they return the fresh packs.
namespace KES {

namespace LOG_lib {
class DebugConsole;
}

namespace GV_packs {
struct ENLACER;
struct OFFMODE;
struct RAYCAST;
struct SHADERs;
struct QUALITYs;
struct SOUND;
struct MOUSE;
struct HISTOLOGYS;
struct USER;
struct LAUNCH;
struct TOOLS;
struct TASKS;
struct FLASHMSG;
struct RESOURCES;
struct SOFTWARE;
struct TRANS;
struct TXTs;
struct GUIs;
struct PRO;
struct STAGEs;
} // namespace GV_packs

namespace Pack {
LOG_lib::DebugConsole& LOG();
GV_packs::ENLACER& ENLACER();
GV_packs::OFFMODE& OFFMODE();
GV_packs::RAYCAST& RAYCAST();
GV_packs::SHADERs& SHADERs();
GV_packs::QUALITYs& QUALITYs();
GV_packs::SOUND& SOUND();
GV_packs::MOUSE& MOUSE();
GV_packs::HISTOLOGYS& HISTOLOGYS();
GV_packs::USER& USER();
GV_packs::LAUNCH& LAUNCH();
GV_packs::TOOLS& TOOLS();
GV_packs::TASKS& TASKS();
GV_packs::FLASHMSG& FLASHMSG();
GV_packs::RESOURCES& RESOURCES();
GV_packs::SOFTWARE& SOFTWARE();
GV_packs::TRANS& TRANS();
GV_packs::TXTs& TXTs();
GV_packs::GUIs& GUIs();
GV_packs::PRO& PRO();
GV_packs::STAGEs& STAGEs();
} // namespace Pack

} // namespace KES
