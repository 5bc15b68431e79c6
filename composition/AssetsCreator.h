#pragma once
// The authoring export (on "ASSETSCREATOR"): an operator fills the input fields and sets a
// trigger (through the developer form); the component builds the content documents, encrypts
// them, lists them and uploads the lists to the main server's authoring endpoint. It can also ask
// the server to assemble a pack of items and save it. Nothing else in the system calls it.
#include "composition/AtlasTexture.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Mesh;
class Texture;
} // namespace platform

class AssetsCreator : public platform::Component {
  public:
    using TextureSize = KES::TEXTURES_lib::TextureSize;
    using TextureTipe = KES::TEXTURES_lib::TextureTipe;
    // The three lists, copied when an upload starts.
    struct Lists {
        std::string md5hash, b64data, tipo;
    };

    bool DISABLEUPLOADING = true;
    std::string DataStorage_md5hash_listado, DataStorage_b64data_listado, DataStorage_tipo_listado;
    bool RESET = false;
    std::string T_parser;
    std::string T_fileAsset; // a text resource; empty when none is set
    bool T_SEND = false;
    std::string E_parser;
    bool E_SEND = false;
    std::string M_id;
    std::shared_ptr<platform::Mesh> M_mesh;
    bool M_SEND = false;
    std::string X_id;
    std::shared_ptr<platform::Texture> X_texture;
    TextureTipe X_tipo = TextureTipe::Surface;
    TextureSize X_size = TextureSize::s1;
    int32_t X_quality = 50;
    bool X_SEND_OneSize = false, X_SEND_AllSize = false;
    std::shared_ptr<platform::Texture> X_Output;
    std::string pack_id;
    std::string fnd_listado;
    bool P_SEND = false;

    void onCreate() override;
    void update() override;

    void Reset();
    void Append(const std::string& md5hash, const std::string& b64data, const std::string& tipo);
    void ParseSUPERTRANSLATION();
    void ParseSUPERESTRUCTURE();
    void ExportMESH_to_3RB(const std::string& id, const platform::Mesh& mesh);
    void ExportTEXTURE_to_3RB(const std::string& id, const platform::Texture& texture, TextureSize size,
                              TextureTipe tipo, int32_t quality);
    void ExportTRANSLATION_to_3RB(const std::string& translationID, const std::string& trans_LA,
                                  const std::string& trans_ES, const std::string& trans_EN,
                                  const std::string& trans_PR, const std::string& trans_FR,
                                  const std::string& trans_IT, const std::string& trans_GR);
    void ExportEXTRUCTURE_to_3RB(const std::vector<std::string>& fields);
    platform::Routine PutDataOnDataStorage(Lists lists);
    platform::Routine RetrievePACK();
    static void Guardar_SECURE(std::string_view carpeta, std::string_view Nombre_del_archivo,
                               std::string_view extension, std::span<const uint8_t> FILE_BYTES);
    static std::vector<int> OptimizarMaya(const platform::Mesh& mesh);

    // "x_" + id + the kind's suffix + "_" + the size's member name.
    static std::string TextureId(const std::string& X_id, TextureTipe tipo, TextureSize size);
    Lists Current() const;
    // The endpoint of uploads and pack requests.
    static std::string Endpoint();

  private:
    void StartUpload();
};
