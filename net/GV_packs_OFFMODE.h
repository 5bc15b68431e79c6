#pragma once
// The offline-mode pack; its contents come with the offline pack reader.
#include <map>
#include <string>

namespace KES::GV_packs {

struct OFFMODE {
    std::map<std::string, std::string> PairsUrlFW;
};

} // namespace KES::GV_packs
