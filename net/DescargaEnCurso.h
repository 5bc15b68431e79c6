#pragma once
// The record of a request in transfer, or of bytes ready for processing (from the network or
// from the local cache).
#include "net/DescargaPendiente.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KES::ENLACER_lib {

enum class DeC_DatOrigin { www = 0, cache = 1 };

class DESCARGA_EN_CURSO {
  public:
    explicit DESCARGA_EN_CURSO(std::shared_ptr<DESCARGA_PENDIENTE> DP = nullptr) : DP(std::move(DP)) {}

    std::shared_ptr<DESCARGA_PENDIENTE> DP;
    DeC_DatOrigin DataOrigin = DeC_DatOrigin::www;
    float percent = 0;
    float tiempo_esperado = 0;
    bool error = false;
    bool error_timelimit = false;
    // The transport's error text; nullopt when none was taken.
    std::optional<std::string> WWWerror;
    std::string error_message;
    // The reply or cached payload; nullopt when none was taken.
    std::optional<std::vector<uint8_t>> bytes;
    std::string text;
    bool OFFLINE_ERROR = false;
    bool ONLINE_ERROR = false;
    bool FORMAT_ERROR = false;
    float EstimatedPaqSize = 0;

    // Releases the payload, clears the status and resets the request. Never fails.
    void Reset();
    // A copy of the fields with a copy of the request.
    std::shared_ptr<DESCARGA_EN_CURSO> Copy() const;
    // Folds this finished transfer into GV.ENLACER.AverageSpeed (see DownloadSpeed.h).
    void CalculateDownloadSpeed() const;
};

} // namespace KES::ENLACER_lib
