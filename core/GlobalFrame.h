#pragma once
// The frame work of the global state, for the component that drives it each frame, without the
// whole state's header.
namespace KES {

class FxArgs;

namespace GlobalFrame {
// Same as GV::UpdateFX.
void UpdateFX(const FxArgs& e);
// Same as GV::LateUpdateFX.
void LateUpdateFX(const FxArgs& e);
} // namespace GlobalFrame

} // namespace KES
