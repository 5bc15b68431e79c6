#pragma once
// The hand-over of arrived resources (on "ARRAYS"): once per frame it drains the ready-to-load
// list of GV.RESOURCES and gives each item to the receivers waiting for its id: structures and
// meshes to scene records, textures to key lists; records whose receivers are not built yet are
// handed over as records (the task item gets the record and is marked ready). A record that
// fails to decode fails its task item with the reason. Not-found markers fail the task item;
// remote errors open the error window one frame later.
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
    // The task item gets `error` and "FileUNFOUND" (an item already failed keeps its own text);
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
    // Decodes the texture and puts it where the key list says ("ESTRUCTURE": the material state
    // of that structure); other kinds are handed over as records.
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
    // The least receiver: the task item gets the record and is marked ready (when not yet).
    // Nothing without a task item.
    static void HandOverRecord(const TaskPtr& TI, const std::shared_ptr<KES::ATLAS_OBJECT>& ITEM);
};
