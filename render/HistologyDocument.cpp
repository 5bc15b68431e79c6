// The preset document of a histology: its writer and its reader.
#include "core/NumberText.h"
#include "core/TextFields.h"
#include "platform/base/Result.h"
#include "render/AtlasHistology.h"

#include <pugixml.hpp>

#include <string>
#include <string_view>

namespace KES::HISTOLOGYS_lib {
namespace {

namespace NT = NumberText;

// The order matches the components of glm::vec4, and writer and reader share it: "_Trasero_TAC_G"
// is component 1 of _Trasero_TAC.
constexpr const char* kChannels[] = {"_R", "_G", "_B", "_A"};

// The copy into a std::string supplies the closing zero that pugixml needs and a string_view may
// lack. An empty value still creates its element, so the reader finds it and gets empty text.
void Add(pugi::xml_node parent, const std::string& name, std::string_view value) {
    parent.append_child(name.c_str()).text().set(std::string(value).c_str());
}

void AddNumber(pugi::xml_node parent, const std::string& name, float value) {
    Add(parent, name, NT::General(value));
}

void AddColour(pugi::xml_node parent, const std::string& name, const glm::vec4& c) {
    for (int i = 0; i < 4; ++i)
        AddNumber(parent, name + kChannels[i], c[i]);
}

// Reads the elements of one material node; the first failure is kept and ends the read.
class Reader {
  public:
    // The node is only a handle into the document, which must outlive the reader.
    explicit Reader(pugi::xml_node material) : material_(material) {}

    bool has(const char* name) const { return material_.child(name); }

    // Only a missing element is a failure; an element without text gives an empty string.
    platform::Result<std::string> text(const char* name) const {
        const auto node = material_.child(name);
        if (!node)
            return platform::Result<std::string>::failure("the element " + std::string(name) + " is missing");
        return platform::Result<std::string>::success(node.text().get());
    }

    // Group separators allowed; must parse.
    platform::Result<float> strict(const char* name) const {
        auto t = text(name);
        if (!t) return platform::Result<float>::failure(t.error);
        return strictText(name, t.value);
    }

    // Separate from strict so that the parts of _Fresnel_Color, which are not elements of their
    // own, get the same parsing and the same error text.
    static platform::Result<float> strictText(const char* name, std::string_view t) {
        auto v = NT::ParseFloat(t, {.groupSeparator = true});
        if (!v)
            return platform::Result<float>::failure(std::string(name) + " is not a number: \"" +
                                                    std::string(t) + "\"");
        return v;
    }

    // 0 on any failure (the element itself must be there).
    platform::Result<float> lenient(const char* name) const {
        auto t = text(name);
        if (!t) return platform::Result<float>::failure(t.error);
        auto v = NT::ParseFloat(t.value);
        return platform::Result<float>::success(v ? v.value : 0.0f);
    }

    // Channels are stored as they are read: if "_B" fails, "_R" and "_G" have already been
    // replaced in the target.
    platform::Result<bool> colour(const std::string& name, glm::vec4& into) const {
        for (int i = 0; i < 4; ++i) {
            const std::string channel = name + kChannels[i];
            auto v = strict(channel.c_str());
            if (!v) return platform::Result<bool>::failure(v.error);
            into[i] = v.value;
        }
        return platform::Result<bool>::success(true);
    }

  private:
    pugi::xml_node material_;
};

// Ends the read with the step's reason when a step fails.
#define READ_OR_FAIL(target, expr)                                                                           \
    do {                                                                                                     \
        auto r_ = (expr);                                                                                    \
        if (!r_) return platform::Result<ATLAS_Histology*>::failure(r_.error);                               \
        target = r_.value;                                                                                   \
    } while (0)

// For steps that deliver their value through a reference and return only success. The do-while
// makes the macro a single statement, so it can follow an if without braces.
#define CHECK_OR_FAIL(expr)                                                                                  \
    do {                                                                                                     \
        auto r_ = (expr);                                                                                    \
        if (!r_) return platform::Result<ATLAS_Histology*>::failure(r_.error);                               \
    } while (0)

} // namespace

// Builds a new document in doc from the current fields, replacing the one held before. The element
// names under HISTOLOGY_MATERIAL are the ones Deserializar_HISTOLOGY_Str looks up, so a name
// changed here must be changed there too.
void ATLAS_Histology::CrearDocDeHistologia() {
    doc = std::make_shared<pugi::xml_document>();
    auto root = doc->append_child("HISTOLOGY");
    // The reader in this file takes nothing from Datos; it goes straight to HISTOLOGY_MATERIAL.
    auto datos = root.append_child("Datos");
    Add(datos, "Tipo", "HISTOLOGY");
    Add(datos, "ID", ID());
    datos.append_child("PerteneceAlModelo");
    auto m = root.append_child("HISTOLOGY_MATERIAL");
    Add(m, "Nombre", name);
    // Stored as the tissue's name, which the reader turns back with HistologyName2Number.
    Add(m, "Tejido", HistologyName(Tejido));
    Add(m, "_Shader", _Shader);
    AddColour(m, "_Superficie_NORMAL", _Superficie_NORMAL);
    AddColour(m, "_Trasero_NORMAL", _Trasero_NORMAL);
    AddColour(m, "_Trasero_ColorTAC", _Trasero_ColorTAC);
    AddColour(m, "_Trasero_TAC", _Trasero_TAC);
    AddColour(m, "_MatCapColor", _MatCapColor);
    AddColour(m, "_MatCapOverlayColor", _MatCapOverlayColor);
    Add(m, "Default_MainTex_NAME", Default_MainTex_NAME);
    AddNumber(m, "Default_MainTex_uv_X", Default_MainTex_uv.x);
    AddNumber(m, "Default_MainTex_uv_Y", Default_MainTex_uv.y);
    // The reader compares this text with exactly "False", so the spelling BoolText gives decides
    // whether the normal map's name and tiling are read back.
    Add(m, "Default_BumpMap_FROM_MINATEXTURE", NT::BoolText(Default_BumpMap_FROM_MINATEXTURE));
    AddNumber(m, "Default_BumpMap_FROM_MINATEXTURE_Fuerza", Default_BumpMap_FROM_MINATEXTURE_Fuerza);
    Add(m, "Default_BumpMap_NAME", Default_BumpMap_NAME);
    AddNumber(m, "Default_BumpMap_uv_X", Default_BumpMap_uv.x);
    AddNumber(m, "Default_BumpMap_uv_Y", Default_BumpMap_uv.y);
    Add(m, "Default_AlphaTxT_NAME", Default_AlphaTxT_NAME);
    AddNumber(m, "Default_AlphaTxT_uv_X", Default_AlphaTxT_uv.x);
    AddNumber(m, "Default_AlphaTxT_uv_Y", Default_AlphaTxT_uv.y);
    AddNumber(m, "_Specular", _Specular);
    AddNumber(m, "_Gloss", _Gloss);
    Add(m, "_MatCap2_NAME", _MatCap2_NAME);
    AddNumber(m, "_Potencia_reflections", _Potencia_reflections);
    AddNumber(m, "_Brillo", _Brillo);
    AddNumber(m, "_Contraste", _Contraste);
    AddNumber(m, "_Fresnel_Negro", _Fresnel_Negro);
    // Unlike the other colours, this one is a single element with four numbers joined by commas in
    // the order r, g, b, a. A number written with a comma of its own would shift the parts when
    // read.
    Add(m, "_Fresnel_Color",
        NT::General(_Fresnel_Color.r) + "," + NT::General(_Fresnel_Color.g) + "," +
            NT::General(_Fresnel_Color.b) + "," + NT::General(_Fresnel_Color.a));
    AddNumber(m, "_Alpha", _Alpha);
    AddNumber(m, "_Saturacion", _Saturacion);
}

// Parses Str into this record, field by field. The first failing step ends the read with its
// reason, and the fields read up to then keep their new values, so callers should use the record
// only after success. Elements are found by name, so their order in the XML does not matter; the
// order here only decides which failure is reported.
platform::Result<ATLAS_Histology*> ATLAS_Histology::Deserializar_HISTOLOGY_Str() {
    auto parsed = std::make_shared<pugi::xml_document>();
    const auto result = parsed->load_string(Str.c_str());
    // Stored before the parse result is checked, so doc is replaced even when the text is
    // malformed.
    doc = parsed;
    // The preset carries only texture names, so the textures held from earlier values are dropped
    // and not loaded again here.
    Default_MainTex = nullptr;
    Default_BumpMap = nullptr;
    Default_AlphaTxT = nullptr;
    MatCap2 = nullptr;
    if (!result)
        return platform::Result<ATLAS_Histology*>::failure(
            std::string("the preset is not well-formed XML: ") + result.description());
    // The name of the root element is not checked, only that it has this child.
    const auto material = parsed->document_element().child("HISTOLOGY_MATERIAL");
    if (!material)
        return platform::Result<ATLAS_Histology*>::failure("the element HISTOLOGY_MATERIAL is missing");
    const Reader r(material);

    READ_OR_FAIL(name, r.text("Nombre"));
    std::string tissue;
    READ_OR_FAIL(tissue, r.text("Tejido"));
    Tejido = HistologyName2Number(tissue);
    READ_OR_FAIL(_Shader, r.text("_Shader"));
    // The name is replaced in the record, so a later save writes "SUPERSHADER".
    if (_Shader == "CONSEGUIDO") _Shader = "SUPERSHADER";

    // Both MatCap colours are optional and start from opaque mid grey, so a value left in the
    // record does not survive when they are absent. Only the "_R" element is tested: once it is
    // there, a missing "_G", "_B" or "_A" fails the read.
    _MatCapColor = glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
    if (r.has("_MatCapColor_R")) CHECK_OR_FAIL(r.colour("_MatCapColor", _MatCapColor));
    _MatCapOverlayColor = glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
    if (r.has("_MatCapOverlayColor_R")) CHECK_OR_FAIL(r.colour("_MatCapOverlayColor", _MatCapOverlayColor));
    CHECK_OR_FAIL(r.colour("_Superficie_NORMAL", _Superficie_NORMAL));
    CHECK_OR_FAIL(r.colour("_Trasero_NORMAL", _Trasero_NORMAL));
    CHECK_OR_FAIL(r.colour("_Trasero_ColorTAC", _Trasero_ColorTAC));
    CHECK_OR_FAIL(r.colour("_Trasero_TAC", _Trasero_TAC));

    READ_OR_FAIL(Default_MainTex_NAME, r.text("Default_MainTex_NAME"));
    READ_OR_FAIL(Default_MainTex_uv.x, r.strict("Default_MainTex_uv_X"));
    READ_OR_FAIL(Default_MainTex_uv.y, r.strict("Default_MainTex_uv_Y"));

    std::string fromTexture;
    READ_OR_FAIL(fromTexture, r.text("Default_BumpMap_FROM_MINATEXTURE"));
    // Required whatever fromTexture says, so a preset with its own normal map must carry the
    // strength too.
    READ_OR_FAIL(Default_BumpMap_FROM_MINATEXTURE_Fuerza,
                 r.strict("Default_BumpMap_FROM_MINATEXTURE_Fuerza"));
    // Only the exact text "False" carries a normal map of its own.
    if (fromTexture == "False") {
        // With another text, "false" in lower case included, this flag and the map's name and
        // tiling stay as the record had them.
        Default_BumpMap_FROM_MINATEXTURE = false;
        READ_OR_FAIL(Default_BumpMap_NAME, r.text("Default_BumpMap_NAME"));
        READ_OR_FAIL(Default_BumpMap_uv.x, r.strict("Default_BumpMap_uv_X"));
        READ_OR_FAIL(Default_BumpMap_uv.y, r.strict("Default_BumpMap_uv_Y"));
    }
    // The alpha texture may be left out, and the record then keeps its values; with the name
    // present, both tiling numbers are required.
    if (r.has("Default_AlphaTxT_NAME")) {
        READ_OR_FAIL(Default_AlphaTxT_NAME, r.text("Default_AlphaTxT_NAME"));
        READ_OR_FAIL(Default_AlphaTxT_uv.x, r.strict("Default_AlphaTxT_uv_X"));
        READ_OR_FAIL(Default_AlphaTxT_uv.y, r.strict("Default_AlphaTxT_uv_Y"));
    }

    // From here to _Saturacion each element must be present, and the numbers must parse.
    READ_OR_FAIL(_Specular, r.strict("_Specular"));
    READ_OR_FAIL(_Gloss, r.strict("_Gloss"));
    READ_OR_FAIL(_MatCap2_NAME, r.text("_MatCap2_NAME"));
    READ_OR_FAIL(_Potencia_reflections, r.strict("_Potencia_reflections"));
    READ_OR_FAIL(_Brillo, r.strict("_Brillo"));
    READ_OR_FAIL(_Contraste, r.strict("_Contraste"));
    READ_OR_FAIL(_Saturacion, r.strict("_Saturacion"));

    // Optional and forgiving: without the element the old value stays, and text that is not a
    // number gives 0.
    if (r.has("_Fresnel_Negro")) READ_OR_FAIL(_Fresnel_Negro, r.lenient("_Fresnel_Negro"));
    if (r.has("_Fresnel_Color")) {
        const std::string joined = material.child("_Fresnel_Color").text().get();
        const auto parts = TextFields::Split(joined);
        // Guards the indexing below: three parts fail the read, while a fifth would be ignored.
        if (parts.size() < 4)
            return platform::Result<ATLAS_Histology*>::failure(
                "_Fresnel_Color has fewer than four parts: \"" + joined + "\"");
        // Collected in a local first, so a bad part leaves _Fresnel_Color whole instead of half
        // replaced.
        glm::vec4 fresnel;
        for (int i = 0; i < 4; ++i)
            READ_OR_FAIL(fresnel[i], Reader::strictText("_Fresnel_Color", parts[i]));
        _Fresnel_Color = fresnel;
    }
    // The element must be there, but its text need not parse: "abc" gives an alpha of 0.
    READ_OR_FAIL(_Alpha, r.lenient("_Alpha"));
    // Reached only when no step has failed, so a failed read does not set it.
    deserialized = true;
    return platform::Result<ATLAS_Histology*>::success(this);
}

} // namespace KES::HISTOLOGYS_lib
