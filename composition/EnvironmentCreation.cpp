/*
 * Builds a composition document piece by piece as pugixml nodes, in the form the composition
 * loader reads back. A builder appends an element to the parent it is given and returns the node,
 * so the caller decides the nesting and the order. Nothing looks for an element already there:
 * calling a builder twice writes it twice. Messages, pages and tables go in as base64 text. Most
 * values come from the arguments, but the software version and, in one overload, the tissue table
 * and objects come from the global packs.
 */
#include "composition/EnvironmentCreation.h"

#include "browser/AtlasTable.h"
#include "browser/HtmlPage.h"
#include "core/AtlasStage.h"
#include "core/EncBase64.h"
#include "core/GV_packs.h"
#include "core/NumberText.h"
#include "core/PackAccess.h"
#include "core/XML_lib.h"
#include "render/HistologyNames.h"
#include "render/HistologySceneCheck.h"

namespace KES::ENVIRONMENT_lib {
namespace {

// The text is set as node content, so pugixml escapes characters such as < and & when the document
// is written; callers pass it raw.
pugi::xml_node child(pugi::xml_node into, const char* name, const std::string& text) {
    pugi::xml_node node = into.append_child(name);
    node.text().set(text.c_str());
    return node;
}

pugi::xml_node xyz(pugi::xml_node into, const char* name, glm::vec3 v) {
    pugi::xml_node node = into.append_child(name);
    child(node, "x", NumberText::RoundTrip(v.x));
    child(node, "y", NumberText::RoundTrip(v.y));
    child(node, "z", NumberText::RoundTrip(v.z));
    return node;
}

} // namespace

std::shared_ptr<pugi::xml_document> CREATION::NewDocument() {
    return XML_lib::CreateDoc("KEDATA");
}

// The composition name fills both ID and Nombre_De_La_Composicion, so a caller that needs unique
// ids must pass a unique name. The unnamed string parameter is not used. The returned Datos node
// is where the loader looks for flags such as IsTest.
pugi::xml_node CREATION::Add_EncabezadoDeComposicion(pugi::xml_node into, bool anticopy,
                                                     const std::string& Nombre_De_La_Composicion,
                                                     const std::string& Textura_EnString,
                                                     ATLAS_StageTypes StageType, const std::string&,
                                                     float datasize) {
    pugi::xml_node datos = into.append_child("Datos");
    child(datos, "Tipo", "ENVIRONMENT");
    child(datos, "ID", Nombre_De_La_Composicion);
    child(datos, "Nombre_De_La_Composicion", Nombre_De_La_Composicion);
    child(datos, "preview_IMG", Textura_EnString);
    child(datos, "StageType", std::string(StageTypeName(StageType)));
    child(datos, "ContainerLAYOUT", "Imagen_Subtitle_Texto");
    child(datos, "anticopy", std::string(NumberText::BoolXml(anticopy)));
    child(datos, "datasize", NumberText::RoundTrip(datasize));
    // The element name is part of the written format, so a reader has to use this exact spelling.
    child(datos, "SowftwareVersion", Pack::SOFTWARE().CurrentVersion);
    return datos;
}

// This element and the similar flags below are empty: being there means yes. There is no form for
// no, so the caller leaves the call out.
pugi::xml_node CREATION::Add_EncabezadoDeComposicion_IsCommented(pugi::xml_node into) {
    return into.append_child("IsCommented");
}
pugi::xml_node CREATION::Add_EncabezadoDeComposicion_IsTimelined(pugi::xml_node into) {
    return into.append_child("IsTimelined");
}
pugi::xml_node CREATION::Add_EncabezadoDeComposicion_IsTest(pugi::xml_node into) {
    return into.append_child("IsTest");
}
pugi::xml_node CREATION::Add_EncabezadoDeComposicion_IsMultilabel(pugi::xml_node into) {
    return into.append_child("IsMultilabel");
}
pugi::xml_node CREATION::Add_EncabezadoDeComposicion_IsTable(pugi::xml_node into) {
    return into.append_child("IsTable");
}
pugi::xml_node CREATION::Add_ENVIRONMENT_node(pugi::xml_node into) {
    return into.append_child("ENVIRONMENT");
}

pugi::xml_node CREATION::Add_OnLoadMsg(pugi::xml_node into, const OnLoadMsg& msg) {
    pugi::xml_node node = into.append_child("OnLoadMsg");
    TRANS_lib::TransHelper text = msg.msg; // packing refreshes the record, the message stays as given
    // Base64 uses only letters, digits, +, / and =, so line breaks and markup in the message
    // cannot disturb the XML; "Hi" is stored as "SGk=".
    child(node, "msg", ENC_lib::UTF8ToBase64(text.FullMsg()));
    child(node, "time", NumberText::RoundTrip(msg.time));
    return node;
}

// The loader's ReadPage undoes this: it takes the text from HtmlInformation and hands it to
// Deserialize on a new page.
pugi::xml_node CREATION::Add_HtmlInformation(pugi::xml_node into, const HTML_lib::html_fw& page) {
    return child(into, "HtmlInformation", ENC_lib::UTF8ToBase64(page.Serialize()));
}

pugi::xml_node CREATION::Add_EncabezadoDeComposicion_Resolution(pugi::xml_node into, int32_t w, int32_t h) {
    pugi::xml_node node = into.append_child("Resolution");
    child(node, "resw", NumberText::Integer(w));
    child(node, "resh", NumberText::Integer(h));
    return node;
}

// Gives the path CamaraTarget/Posicion that Extract_CameraTarget_FromDoc expects, with one child
// for each axis.
pugi::xml_node CREATION::Add_CameraTargetDeComposicion(pugi::xml_node into, glm::vec3 position) {
    pugi::xml_node node = into.append_child("CamaraTarget");
    xyz(node, "Posicion", position);
    return node;
}

// The angles are whole numbers, so fractions must be rounded by the caller. The returned node is
// Camara, not the MouseOrbit element that holds the values.
pugi::xml_node CREATION::Add_CameraOrbitacionDeComposicion(pugi::xml_node into, int32_t x, int32_t y,
                                                           float distance, float OrtographicSize) {
    pugi::xml_node node = into.append_child("Camara");
    pugi::xml_node orbit = node.append_child("MouseOrbit");
    child(orbit, "x", NumberText::Integer(x));
    child(orbit, "y", NumberText::Integer(y));
    child(orbit, "distance", NumberText::RoundTrip(distance));
    child(orbit, "OrtographicSize", NumberText::RoundTrip(OrtographicSize));
    return node;
}

pugi::xml_node CREATION::Add_ViewMODEDeComposicion(pugi::xml_node into, ViewMODE VM, glm::vec4 BGColor) {
    pugi::xml_node node = into.append_child("View");
    // The mode is stored as its number, so reordering the values of ViewMODE would change the
    // meaning of documents already saved.
    child(node, "ViewMODE", NumberText::Integer(static_cast<int>(VM)));
    child(node, "BackColor",
          "RGBA(" + NumberText::Fixed(BGColor.r, 3) + ", " + NumberText::Fixed(BGColor.g, 3) + ", " +
              NumberText::Fixed(BGColor.b, 3) + ", " + NumberText::Fixed(BGColor.a, 3) + ")");
    return node;
}

pugi::xml_node CREATION::Add_puzzle_alias(pugi::xml_node into, const std::string& alias) {
    return child(into, "puzzle_alias", alias);
}

// Uses the application's own tissue table and the objects in play; the overload below takes both
// as arguments and so works on other data too.
pugi::xml_node CREATION::Add_HistologysInSceneDeComposicion(pugi::xml_node into,
                                                            bool RefreshInSceneHistologys) {
    return Add_HistologysInSceneDeComposicion(into, RefreshInSceneHistologys,
                                              Pack::HISTOLOGYS().GAME_HISTOLOGYS,
                                              Pack::STAGEs().main.GOs.InPlay.Get_objs());
}

pugi::xml_node CREATION::Add_HistologysInSceneDeComposicion(
    pugi::xml_node into, bool RefreshInSceneHistologys,
    const std::vector<std::shared_ptr<HISTOLOGYS_lib::ATLAS_Histology>>& table,
    const std::vector<std::shared_ptr<ObjDat>>& objects) {
    // Brings the IsInScene flags up to date for these objects. Without it the entries follow the
    // flags as the last check left them.
    if (RefreshInSceneHistologys) HISTOLOGYS_lib::CHECK_HISTOLOGYS_IN_ESCENE(table, objects);
    pugi::xml_node node = into.append_child("HISTOLOGYS");
    for (const auto& h : table) {
        // A tissue that never received a preset shows the built-in values; an entry without id
        // would be read back as the server's default preset and fetched on every restore.
        if (!h || !h->IsInScene || h->ID().empty()) continue;
        pugi::xml_node entry = node.append_child("H");
        // The tissue is stored by name, not by number, so reordering the enumeration does not
        // affect saved documents. With no tissue to write, HISTOLOGYS stays as an empty element.
        child(entry, "histology", std::string(HISTOLOGYS_lib::HistologyName(h->Tejido)));
        child(entry, "ID", h->ID());
    }
    return node;
}

pugi::xml_node CREATION::Add_IsMultilabel(pugi::xml_node into) {
    return into.append_child("IsMultilabel");
}

// The table is refreshed first because its doc is what gets written, and cells changed since the
// last refresh would be missing. That is why the table is taken as non-const.
pugi::xml_node CREATION::Add_TableInformation(pugi::xml_node into, TABLE_lib::ATLAS_Table& table) {
    table.RefreshDoc();
    return child(into, "TableInformation", ENC_lib::UTF8ToBase64(XML_lib::XMLDocument_To_String(table.doc)));
}

} // namespace KES::ENVIRONMENT_lib
