#pragma once
// The element builders of a composition document. Each builds one new element, appends it to
// `into` and returns it; the save process calls them in the order of the sections. Numbers are
// written in the invariant culture; a non-finite number is written as 0 with an error log.
#include "composition/EnvironmentTypes.h"
#include "core/ObjDat.h"
#include "core/OnLoadMsg.h"
#include "render/AtlasHistology.h"
#include "render/RenderPacks.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace KES::LABELS_lib {
class ATLAS_LabelList;
}
namespace KES::TIMELINE_lib {
class TimeKey;
}
namespace KES::HTML_lib {
class html_fw;
}
namespace KES::TABLE_lib {
class ATLAS_Table;
}

namespace KES::ENVIRONMENT_lib {

class CREATION {
  public:
    // A document holding only the root "KEDATA".
    static std::shared_ptr<pugi::xml_document> NewDocument();

    // "Datos" with its nine children; "ID" and "Nombre_De_La_Composicion" both get the name.
    // `ContainerLAYOUT` is not used: the layout written is always "Imagen_Subtitle_Texto".
    static pugi::xml_node Add_EncabezadoDeComposicion(pugi::xml_node into, bool anticopy,
                                                      const std::string& Nombre_De_La_Composicion,
                                                      const std::string& Textura_EnString,
                                                      ATLAS_StageTypes StageType,
                                                      const std::string& ContainerLAYOUT, float datasize);
    // The empty header flags.
    static pugi::xml_node Add_EncabezadoDeComposicion_IsCommented(pugi::xml_node into);
    static pugi::xml_node Add_EncabezadoDeComposicion_IsTimelined(pugi::xml_node into);
    static pugi::xml_node Add_EncabezadoDeComposicion_IsTest(pugi::xml_node into);
    static pugi::xml_node Add_EncabezadoDeComposicion_IsMultilabel(pugi::xml_node into);
    static pugi::xml_node Add_EncabezadoDeComposicion_IsTable(pugi::xml_node into);

    static pugi::xml_node Add_ENVIRONMENT_node(pugi::xml_node into);
    // "msg" (Base64 of the packed text's UTF-8) and "time".
    static pugi::xml_node Add_OnLoadMsg(pugi::xml_node into, const OnLoadMsg& msg);
    // Base64 of the page document's UTF-8.
    static pugi::xml_node Add_HtmlInformation(pugi::xml_node into, const HTML_lib::html_fw& page);
    static pugi::xml_node Add_EncabezadoDeComposicion_Resolution(pugi::xml_node into, int32_t w, int32_t h);
    static pugi::xml_node Add_CameraTargetDeComposicion(pugi::xml_node into, glm::vec3 position);
    static pugi::xml_node Add_CameraOrbitacionDeComposicion(pugi::xml_node into, int32_t x, int32_t y,
                                                            float distance, float OrtographicSize);
    // "ViewMODE" as its number, "BackColor" as "RGBA(r, g, b, a)" with three decimals each.
    static pugi::xml_node Add_ViewMODEDeComposicion(pugi::xml_node into, ViewMODE VM, glm::vec4 BGColor);
    static pugi::xml_node Add_puzzle_alias(pugi::xml_node into, const std::string& alias);
    // One "H" per histology of the scene's table in use by the in-play objects and holding a
    // preset, in table order.
    static pugi::xml_node Add_HistologysInSceneDeComposicion(pugi::xml_node into,
                                                             bool RefreshInSceneHistologys);
    // The same over a given table and object list.
    static pugi::xml_node Add_HistologysInSceneDeComposicion(
        pugi::xml_node into, bool RefreshInSceneHistologys,
        const std::vector<std::shared_ptr<HISTOLOGYS_lib::ATLAS_Histology>>& table,
        const std::vector<std::shared_ptr<ObjDat>>& objects);
    static pugi::xml_node Add_IsMultilabel(pugi::xml_node into);
    // Refreshes the table's own document and holds the Base64 of its text. Nothing reads it.
    static pugi::xml_node Add_TableInformation(pugi::xml_node into, TABLE_lib::ATLAS_Table& table);
    // "ESTRUCTURES": one "E" per in-play object of the current scene, in list order.
    static pugi::xml_node Add_EstructuresDeComposicion(pugi::xml_node into);
    // The texts of an "E" entry's plane cut ("BP": the formula without offset, the offset, the
    // side) and colour overlay ("OC"). Never fail.
    static std::string PlaneCutText(const glm::vec4& formula, float offset, bool positive);
    static std::string OverlayColorText(const glm::vec4& color);

    // "TIMELINE": the first `KeyCount` keys of `tks` up to the first empty slot. Hide events are
    // written with their target, so that the reader takes them back; only fixed-key events are kept.
    static pugi::xml_node
    AddTimeLineDeComposicion(pugi::xml_node into,
                             const std::vector<std::shared_ptr<TIMELINE_lib::TimeKey>>& tks, int KeyCount,
                             int Curr_K_index);
    // "Test" with the quiz flag, the mode by member name and the creator.
    static pugi::xml_node Add_TestOptionsDeComposicion(pugi::xml_node into, bool TestActivo,
                                                       std::string_view Test_MODE,
                                                       const std::string& Creator);
    // "LABELS": one "L" per label of the list. Every live cloud point is written, a full cloud
    // of the reader's 40 slots included; a point not on a scene object gets an empty object name.
    static pugi::xml_node Add_LabelsDeComposicion(pugi::xml_node into,
                                                  const LABELS_lib::ATLAS_LabelList* list);
    // "BOUNDPOINTS" from the vertex samples of the current scene's objects in play.
    static pugi::xml_node Add_BoundPointsDeComposicion(pugi::xml_node into);
    // The same over the samples of each object, in list order (scene coordinates).
    static pugi::xml_node Add_BoundPointsDeComposicion(pugi::xml_node into,
                                                       const std::vector<std::vector<glm::vec3>>& samples);
};

} // namespace KES::ENVIRONMENT_lib
