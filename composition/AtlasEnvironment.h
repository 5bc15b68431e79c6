#pragma once
// A composition record: one composition document, downloaded (its text waits in SR), kept as an
// undo state or held by a browser item.
#include "composition/EnvironmentTypes.h"
#include "core/AtlasObject.h"
#include "platform/base/Result.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Texture;
}

namespace KES::ENVIRONMENT_lib {

class ATLAS_Environment : public ATLAS_OBJECT {
  public:
    // The id is left unset (undo states).
    ATLAS_Environment() = default;
    // An empty id gives a generated one.
    explicit ATLAS_Environment(const std::string& id) { SetID(id); }

    ATLAS_StageTypes StageType = ATLAS_StageTypes::undefined;
    std::shared_ptr<platform::Texture> preview_IMG;
    std::string preview_IMG_b64data;
    std::string subtitle;
    std::string subtitleTRANSLATED;
    std::string descripcion;
    std::string descripcionTRANSLATED;
    bool TestActivo = false;
    bool IsMultilabel = false;
    bool IsTable = false;
    bool TimeLined = false;
    bool IsCommented = false;
    std::string puzzle_alias;
    bool puzzle_extracted = false;
    glm::vec3 ShortCuts_CameraCenter{0.0f};
    std::vector<glm::vec3> BoundPoints_Random;
    std::vector<glm::vec3> BoundPoints_Limits;
    bool states_IsNewEnviroment = false;

    // Parses the rest of SR into `doc` once. A text that is not XML (or no reader) fails with
    // its reason and leaves the record undecoded; the reader is spent either way.
    platform::Result<bool> Deserializar_Enviroment_SUBFUNCTION_SR();
    // The kind, the camera centre and the bound points from `doc` (already parsed). An unreadable
    // "LIMITS" leaves the box empty with a log line; unreadable "RANDOM" values end the points.
    void Extract_PuzzleProperties();
};

} // namespace KES::ENVIRONMENT_lib
