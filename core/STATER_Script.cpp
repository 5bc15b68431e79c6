#include "core/STATER_Script.h"

void STATER_Script::AddState(bool newEnvironment) {
    ++Requested;
    if (!CopyStage) return;
    states.push_back({CopyStage(), newEnvironment});
}

platform::Routine STATER_Script::AddState_CORR(bool newEnvironment) {
    AddState(newEnvironment);
    co_await platform::wait::EndOfFrame{};
}
