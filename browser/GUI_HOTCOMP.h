#pragma once
// The local creations on "GUI": compositions kept on the device, each as four records in the
// settings store (item properties, scene, picture id, thumbnail), listed in the browser panel as
// a page of their own whose create, reorder and delete act on the store instead of a server.
#include "browser/BwItem.h"
#include "platform/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

class GUI_CONTROLLER;

class GUI_HOTCOMP : public platform::Component {
  public:
    using bw_item = KES::BROWSER_lib::bw_item;

    GUI_CONTROLLER* GUI_CONTROLLER_Script = nullptr;

    void onCreate() override;

    // Builds the creations page anew from the store and shows it in the browser panel.
    void OpenCreations();

    // The stored order: the ids in "creations", newest first unless reordered. Each change is
    // saved to disk at once.
    std::vector<std::string> GetIds() const;
    void SetIds(const std::vector<std::string>& ids);
    void AddId(const std::string& id);
    void DeleteId(const std::string& id);
    // Moves `id` to position `new_orden` (a decimal, counted without the id) of the stored list.
    void SwapIds(const std::string& id, const std::string& new_orden);

    // The creation rebuilt from its records: a new item each time. Missing or unreadable records
    // give an empty item that still carries the id, so its card can be deleted.
    std::shared_ptr<bw_item> Get_Item(const std::string& id) const;
    // Writes the four records (each the Base64 of the text given) and puts the id in the list.
    void Save_offline_Item(const std::string& id, const std::string& item_document,
                           const std::string& scene_text, const std::string& img_id,
                           const std::string& jpeg_base64);
    // Deletes the records that exist and the id.
    void DeleteItem(const std::string& id);

    static std::string RecordKey(const std::string& id, const char* record) {
        return "CREATION#" + id + record;
    }
    static constexpr const char* kRecords[] = {"_properties", "_xml_doc", "_xml_img_id", "_xml_img"};
};
