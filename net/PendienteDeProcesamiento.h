#pragma once
// An entry of the processing queue: bytes handed to reply processing.
#include "net/DescargaEnCurso.h"

#include <memory>

namespace KES::ENLACER_lib {

class ATLAS_PendienteDeProcesamiento {
  public:
    explicit ATLAS_PendienteDeProcesamiento(std::shared_ptr<DESCARGA_EN_CURSO> Data = nullptr)
        : Data(std::move(Data)) {}

    bool esperando = false;
    float pausedTime = 0;
    std::shared_ptr<DESCARGA_EN_CURSO> Data;

    // A copy of the fields with a copy of `Data`.
    std::shared_ptr<ATLAS_PendienteDeProcesamiento> Copy() const {
        auto copy = std::make_shared<ATLAS_PendienteDeProcesamiento>(*this);
        if (Data) copy->Data = Data->Copy();
        return copy;
    }
};

} // namespace KES::ENLACER_lib
