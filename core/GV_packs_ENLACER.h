#pragma once
// The network state shared by the download queue, the sender, the reply processing, the retry
// windows and the GUI shell (all on the main thread).
#include "core/ComunicatingType.h"
#include "core/EventArgs.h"
#include "core/FxHandler.h"
#include "net/DownloadRecords.h"
#include "platform/scene/Ref.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Component;
}

namespace KES::GV_packs {

enum class ConnectioState { Ready = 0, Reconnecting = 1, Lost = 2 };

struct ENLACER {
    ENLACER();

    ConnectioState Connection = ConnectioState::Ready;
    std::shared_ptr<ENLACER_lib::DESCARGA_PENDIENTE> Reconnecting_DP;
    bool EncryptionDisabled = false;
    std::string mainserver;
    std::string assetsserver;
    std::vector<ENLACER_lib::AssetServer> assetsserver_array;
    std::string SocialUrl_Facebook;
    std::string phpMainUrl;
    std::string SocialUrl_Twitter;
    std::string SocialUrl_Google;
    platform::Ref<platform::Component> DownloaderMH;
    ENLACER_lib::PendingTable DESCARGAS_PENDIENTES_ARRAY;
    ENLACER_lib::InProgressTable DESCARGAS_EN_CURSO_ARRAY;
    std::vector<std::shared_ptr<ENLACER_lib::ATLAS_Assetbundle_loaded2>> ASSETBUNDLES_ARRAY =
        std::vector<std::shared_ptr<ENLACER_lib::ATLAS_Assetbundle_loaded2>>(50);
    std::vector<std::shared_ptr<ENLACER_lib::ATLAS_PendienteDeProcesamiento>> FreezedUntilNeeded =
        std::vector<std::shared_ptr<ENLACER_lib::ATLAS_PendienteDeProcesamiento>>(50);
    ENLACER_lib::ProcessingTable Procesamientos_Pendientes;
    int Assetbundle_Count = 0;
    int ProcessingPendientes = 0;
    bool ProcesandoBytes = false;
    int Freezed = 0;
    int MinimumSizeToFreeze = 20000;
    bool DownloadWhileProcessing = false;
    int descargas_pendientes = 0;
    int descargas_en_curso = 0;
    float AverageSpeed = 0;
    int MaximasDescargasSimultaneas = 1;
    int DescargasPorPaquete = 200;
    int MaxListadoDePaqueteLength = 1500;
    float Minimum_Bytes_per_Second = 10000;
    int IntentosDescargaEnCasoError = 5;
    bool Reconnecting = false;
    FxHandler ProcessingFX;
    FxHandler ErrorFX;
    FxHandler ErrorFX_close;
    // Empty until the table is built, one frame after start; then 100 slots, rows first.
    std::vector<std::shared_ptr<ENLACER_lib::ComunicatingType>> CTs;
    std::shared_ptr<ENLACER_lib::ComunicatingType> LAST_CTs;

    // The row of `ins`, or nullptr (logged when the table is missing or an empty row is reached).
    std::shared_ptr<ENLACER_lib::ComunicatingType> FindCT(ENLACER_lib::ATLAS_Instruction ins);
    void SetProcessingFX(FxHandler::Callback fxh) { ProcessingFX.set(std::move(fxh)); }
    void SetErrorFX(FxHandler::Callback fxh) { ErrorFX.set(std::move(fxh)); }
    void SetErrorFX_close(FxHandler::Callback fxh) { ErrorFX_close.set(std::move(fxh)); }
    FxHandler& GetProcessingFX() { return ProcessingFX; }
    FxHandler& GetErrorFX() { return ErrorFX; }
    void Launch_ProcessingFX(const PP_arg& PP_argument) { ProcessingFX.invoke(PP_argument); }
    void Launch_ErrorFX(const ERROR_arg& arg) { ErrorFX.invoke(arg); }
    void Close_ErrorFX() { ErrorFX_close.invoke(); }
    const std::string& Mainserver() const { return mainserver; }
};

} // namespace KES::GV_packs
