#pragma once
// The hand-over of arrived resources (on "ARRAYS"): once per frame it drains the ready-to-load
// list of GV.RESOURCES and gives each item to the receivers waiting for its id: structures and
// meshes to scene records, translations to texts, textures and movies to key lists, composition
// documents to browser items, presets to tissues. A receiver of another kind only completes its
// task item (which gets the record). A record that fails to decode fails its task item with the
// reason. Not-found markers fail the task item; remote errors open the error window one frame
// later.
#include "core/AtlasNotFound.h"
#include "core/RecipientesPendientes.h"
#include "platform/scene/Component.h"

#include <memory>

namespace KES::GUI_lib {
class ERROR_data;
}
namespace KES::ESTRUCTURES_lib {
class ATLAS_Estructure;
}
namespace KES::TEXTURES_lib {
class ATLAS_Texture;
}
namespace KES::MESHES_lib {
class ATLAS_Mesh;
}
namespace KES {
class ObjDat;
}
namespace KES::ENVIRONMENT_lib {
class ATLAS_Environment;
}
namespace KES::MOVIES_lib {
class ATLAS_Movie;
}
namespace KES::HISTOLOGYS_lib {
class ATLAS_Histology;
}
namespace KES::TRANS_lib {
class ATLAS_Translation;
}

class TRANSFORMER_Script : public platform::Component {
  public:
    using PendingPtr = KES::RECIPIENTES_PENDIENTES_mainclass::EntryPtr;
    using TaskPtr = std::shared_ptr<KES::TASK_lib::TASK_ITEM>;

    int MeshesLoading = 0;
    int MaxMeshesLoading = 65535;

    // The drain: while receivers wait, starts the hand-over of about half the listed items
    // (records emptied while listed are dropped). Never fails.
    void update() override;

    // Hands `ITEM` to every receiver waiting for its id, then waits for the end of the frame.
    // Never fails; nobody waiting is no error.
    platform::Routine Comprobar_recipientes(std::shared_ptr<KES::ATLAS_OBJECT> ITEM);
    // Dispatches one item to one receiver by the item's type tag; an unknown type is logged and
    // its task item stays as it is. Never fails.
    void TRANSFORM(const PendingPtr& RP_para_cargar, const std::shared_ptr<KES::ATLAS_OBJECT>& ITEM);
    // During a composition load the error log names the item, the scene and the browser's first
    // section. The task item gets `error` and "FileUNFOUND" (an item already failed keeps its own text);
    // a scene record waiting for its structure or mesh is destroyed; the task item is ready.
    // Never fails.
    void Procesar_ITEM_NOTFOUND(const TaskPtr& TI, const std::shared_ptr<KES::ATLAS_NOTFOUND>& ANF,
                                const KES::ENLACER_lib::Recipiente& recipiente);
    // Logs, marks the task item ready, and one frame later opens the error window with the
    // record's texts and links (a back button unless STOPGAME). Never fails.
    platform::Routine Procesar_REMOTEERROR(TaskPtr TI, std::shared_ptr<KES::GUI_lib::ERROR_data> ED);
    // Copies the record into the waiting scene record and starts its builder; a record that
    // names replacements destroys the object and loads those instead (into the same task).
    void Cargar_Estructure_en_RECIPIENTE(const TaskPtr& TI,
                                         const std::shared_ptr<KES::ESTRUCTURES_lib::ATLAS_Estructure>& AE,
                                         const KES::ENLACER_lib::Recipiente& recipiente);
    // Decodes the texture and puts it where the key list says: a tissue preset, a structure's
    // material, the error window, a 2D image plane, the gallery, page images or a browser item.
    // A target that is gone takes nothing; the task item completes either way.
    void Cargar_Textura_en_RECIPIENTE(const TaskPtr& TI,
                                      const std::shared_ptr<KES::TEXTURES_lib::ATLAS_Texture>& AT,
                                      const KES::ENLACER_lib::Recipiente& recipiente);
    // Waits for a quiet network, the loader's gate and room under the vertex budget of the
    // frame, then gives the object its mesh (with its GPU copy), bounds and place in the lists.
    platform::Routine Cargar_Mesh_en_RECIPIENTE(TaskPtr TI, std::shared_ptr<KES::MESHES_lib::ATLAS_Mesh> AM,
                                                std::weak_ptr<KES::ObjDat> recipiente);
    // Adds the picking collider once the object is in view (after a random delay in
    // dissection); ends with its object and at the next load.
    platform::Routine LoadColliderOptimized(std::weak_ptr<KES::ObjDat> OD);
    // A text waiting for the record gets the record's reference replaced in its display text (in
    // its override language, else the user's) and its remaining references requested; then the
    // task item is completed as for any record. Other receivers only get the record.
    void Cargar_Translation_en_RECIPIENTE(const TaskPtr& TI,
                                          const std::shared_ptr<KES::TRANS_lib::ATLAS_Translation>& AT,
                                          const KES::ENLACER_lib::Recipiente& recipiente);
    // One frame later: decodes the preset record, copies it into the table's preset of the
    // waiting tissue and asks for the preset's textures as items of the same job. Without a
    // table, or for another receiver, the record is only handed over.
    platform::Routine Cargar_Histology_en_RECIPIENTE(TaskPtr TI,
                                                     std::shared_ptr<KES::HISTOLOGYS_lib::ATLAS_Histology> AH,
                                                     KES::ENLACER_lib::Recipiente recipiente);
    // A browser item waiting for a composition gets its document and its badges (timeline,
    // labels or quiz, on-load message).
    void Cargar_Environment_en_RECIPIENTE(const TaskPtr& TI,
                                          const std::shared_ptr<KES::ENVIRONMENT_lib::ATLAS_Environment>& AE,
                                          const KES::ENLACER_lib::Recipiente& recipiente);
    // The 2D image planes waiting in the loading list get the movie as their picture, scaled to
    // its sides, and a controller that plays it.
    void Cargar_Movie_en_RECIPIENTE(const TaskPtr& TI,
                                    const std::shared_ptr<KES::MOVIES_lib::ATLAS_Movie>& AM,
                                    const KES::ENLACER_lib::Recipiente& recipiente);
    // Waits while a composition loads, then plays the movie in a loop until the next load
    // begins, and stops it.
    platform::Routine MovieController(std::shared_ptr<KES::MOVIES_lib::ATLAS_Movie> AM);
    // The least receiver: the task item gets the record and is marked ready (when not yet).
    // Nothing without a task item.
    static void HandOverRecord(const TaskPtr& TI, const std::shared_ptr<KES::ATLAS_OBJECT>& ITEM);
    // Whether the interface is in the middle of a composition load.
    static bool LoadingComposition();
};
