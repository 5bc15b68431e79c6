/*
 * Groups plain, openly writable state by concern: labels, object lists, actions, camera, address
 * history, view, effects, timeline and viewer images. Defaults stand beside the members, and the
 * constructors declared here replace or add the values that depend on the screen or need an
 * allocated object. Several types are only forward declared, since a shared_ptr member needs no
 * complete type; code that creates or uses such an object must include its header.
 */
#pragma once
// The per-scene packs of the scene record.
#include "core/ObjDatArray.h"
#include "interaction/AA_lib.h"
#include "platform/gfx/Mesh.h"
#include "render/RenderPacks.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Texture;
}

namespace KES::LABELS_lib {
class ATLAS_Labels;
class ATLAS_LabelList;
} // namespace KES::LABELS_lib

namespace KES::TIMELINE_lib {
class TimeKey;
}

namespace KES::BROWSER_lib {
struct bw_div;
}

namespace KES::GV_packs {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
};

struct LABELs {
    LABELs();
    std::shared_ptr<LABELS_lib::ATLAS_Labels> selectedLabel;
    // Null until something sets it, unlike selectedLabel, which the constructor allocates.
    std::shared_ptr<LABELS_lib::ATLAS_Labels> MouseOverLabel;
    std::shared_ptr<LABELS_lib::ATLAS_LabelList> selectedLL;
    int multiple_POINTARRAY_Length = 40;
    float Maxi = 10;
    // Sizes the list in selectedLL once, in the constructor; changing this number later does not
    // by itself resize that list.
    int Max_LabelsCOUNT = 2000;
    int FontSizeAdd = 0;
    float maxAngleFresnel = 150;
};

struct GOs {
    ObjDatArray InPlay;
    ObjDatArray InLoading;
    ObjDatArray InFrustrum;
    ObjDatArray OutFrustrum;
    ObjDatArray Inactive;
    // Removes OD from all five lists, in this order; a list that does not hold it is unchanged.
    void RemoveFromGOs(const ObjDat* OD);
};

struct ACT {
    AA_lib::Actions AA;
    AA_lib::Actions LAST;
    glm::vec4 CurrentColor{1.0f, 0.7f, 0.0f, 1.0f};
};

struct CAMARA {
    CAMARA();
    float distance = 50;
    glm::vec4 backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 fogColor{0.0f, 0.0f, 0.0f, 1.0f};
    float CurrentOrthoSize = 1;
    glm::vec3 WorldSpaceCameraPos{0.0f};
    glm::vec3 CameraTargetRealPos{0.0f};
    glm::vec3 CameraTargetCurrentPos{0.0f};
    // The constructor replaces this with the screen's middle, rounded down: 1365 by 768 gives 682
    // and 384.
    glm::vec2 CameraScreenCenter{0.0f};
    float frustrum_expanderPercent = 0.1f;
    Rect ScreenFrustrum;
    Rect ScreenViewport_absolute{0, 0, 1, 1};
    Rect ScreenViewport_relative{0, 0, 1, 1};
    Rect StageArea; // the 3D viewport in the GUI's virtual pixels
    float Sensibilidad = 1;
};

struct PUZZLE {
    PUZZLE();
    std::string puzzle_alias;
    // At -1 or 0 GetPrevUrl has nowhere to go; at 1 it moves to 0 and returns the first address,
    // if there is one.
    int puzzle_tree_pos = -1;
    std::vector<std::string> puzzle_tree_urls;
    std::shared_ptr<BROWSER_lib::bw_div> puzzle_div;
    // Steps back one address; nothing at position 0 or below.
    std::optional<std::string> GetPrevUrl();
};

struct ATENUACION {
    float MinimaDistancia = 50;
    float Calibre = 100;
    float Calibre2 = 1;
};

struct VIEW {
    ViewMODE VIEWMODE = ViewMODE::NORMAL;
    glm::vec4 LABELSColor{1.0f, 1.0f, 1.0f, 1.0f};
    float limite_sombra = 2;
    glm::vec4 BGColor{0.1f, 0.15f, 0.19f, 0.0f};
    bool Camera_ImageEffects = true;
};

struct IEFFECTS {
    std::vector<std::shared_ptr<IEFFECTS_lib::IeBlenderParams>> IeBLENDERS;
    bool created = false;
    void Create_IeBLENDERS() {
        // Leaves five null entries and drops earlier ones, so the flag set next says that the
        // slots exist, not that they are filled.
        IeBLENDERS.assign(5, nullptr);
        created = true;
    }
};

struct TIMELINE {
    // Twenty null slots. Keys have to fill them from the front without holes, or FindByMD5ID stops
    // before reaching the later ones.
    std::vector<std::shared_ptr<TIMELINE_lib::TimeKey>> timekeys =
        std::vector<std::shared_ptr<TIMELINE_lib::TimeKey>>(20);
    bool Playing = false;
    int KeyCount = 0;
    int CurrK_index = 0;
    // Shares ownership, so the key stays alive here even after its slot in timekeys is cleared.
    std::shared_ptr<TIMELINE_lib::TimeKey> CurrK;
    // The first key before the first empty slot whose md5_id matches, or nullptr.
    std::shared_ptr<TIMELINE_lib::TimeKey> FindByMD5ID(const std::string& md5id) const;
};

struct STATEs {
    int StaterCOUNT = 0;
};

struct VIEWER2D {
    std::shared_ptr<platform::Texture> IMG_PRE, IMG_0, IMG_POST;
    float SCALE_PRE = 0, SCALE_0 = 0, SCALE_POST = 0;
};

} // namespace KES::GV_packs
