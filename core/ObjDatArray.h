#pragma once
// A compact list of scene-object records with running counts. Live entries fill slots
// 0..n_counter-1 with no gaps: removal moves the last entry into the gap, and the array doubles
// two slots before it is full.
#include <memory>
#include <string>
#include <vector>

namespace KES {
class ObjDat;
}

namespace KES::GV_packs {

class ObjDatArray {
  public:
    ObjDatArray() : objs(50) {}

    std::vector<std::shared_ptr<ObjDat>> objs;
    int n_counter = 0;
    int n_selected = 0;
    int n_colored = 0;
    int n_cortadoplano = 0;
    int n_cortadoesferico = 0;
    int n_hidden = 0;
    int Vertices = 0;

    std::vector<std::shared_ptr<ObjDat>>& Get_objs() { return objs; }
    // Appends OD (nothing checks for a second add) and counts it; returns OD.
    std::shared_ptr<ObjDat> Add(const std::shared_ptr<ObjDat>& OD);
    // Removes OD when held before the first empty slot or entry without a structure record.
    void Remove(const ObjDat* OD);
    void RefreshCounters();
    // The entry holding OD before the first empty slot, or nullptr.
    std::shared_ptr<ObjDat> Find(const ObjDat* OD) const;
    // The lowest entry whose structure record has this id, or nullptr.
    std::shared_ptr<ObjDat> FindByVisualID(const std::string& VisualID) const;
    // Empties every slot up to the first empty one and zeroes the counters; the argument is ignored.
    void Clear(const ObjDat* OD = nullptr);

  private:
    void count(const ObjDat& od, int sign);
};

} // namespace KES::GV_packs
