#pragma once
// Server paths in the secure folders. No request uses them; kept for the server layout.
#include <string>
#include <string_view>

namespace KES::ENC_lib {

// `carpeta` with each data folder replaced by its secure folder, then Md5Sum(fileName), then
// `extension` without any ".3rb"; `Instruction` takes no part. Never fails.
std::string sustituir_Cadena_secure(std::string_view carpeta, std::string_view fileName,
                                    std::string_view extension, std::string_view Instruction);

} // namespace KES::ENC_lib
