#pragma once
// Scene-wide values every shader reads: the attenuation calibres, the distance at which
// attenuation starts and its colour.
namespace KES::SHADER_lib {

inline constexpr const char* kLerpedCalibre = "_LERPEDCalibre";
inline constexpr const char* kCalibre2 = "_Calibre2";
inline constexpr const char* kMinimaDistancia = "_MinimaDISTANCIA";
inline constexpr const char* kAtenuacionColor = "_AtenuacionColor";

// Sets the four globals from the current scene's packs.
void SetShaderGlobalProperties();

} // namespace KES::SHADER_lib
