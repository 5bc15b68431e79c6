#pragma once
// A high-resolution capture of the structures and labels alone (on the main camera): the view is
// enlarged `Scala` times and taken in Scala x Scala tiles through shifted projections, assembled
// into one picture and written as JPEG under screenshots/, named by the digest of the local time.
// The GUI is off meanwhile; the labels are drawn into each tile as the enlarged picture shows
// them. A developer sets the triggers; a GENERATE during a capture is refused.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Texture;
}
class GUI_CONTROLLER;
class LABELS_Script;

enum class ProjectionSize { undefined = 0, x1 = 1, x2 = 2, x3 = 3, x4 = 4 };

class CameraProjecter_Script : public platform::Component {
  public:
    bool GET = false, SET = false, RESET = false, GENERATE = false;
    ProjectionSize Scala = ProjectionSize::x3;
    float JPG_Quality = 60;
    glm::mat4 originalProjection{1.0f}, UsedProjection{1.0f}, p{1.0f};
    std::vector<std::shared_ptr<platform::Texture>> TXArr;
    std::shared_ptr<platform::Texture> result;
    std::vector<std::uint8_t> BaseEncoder; // the bytes of the last encoding
    GUI_CONTROLLER* GUI_CONTROLLER_Script = nullptr;
    platform::Ref<LABELS_Script> LABELS_Script_;
    bool generating = false;

    void onCreate() override;
    void update() override;
    // While a tile is taken: the labels, placed by the view before the enlargement.
    void onGui() override;

    void GETfx();
    void SETfx();
    platform::Routine GenerarScreenShot();
    platform::Routine TakeScreenShot(float x, float y, int tx_conter);
    void HoldCaptureLayers();
    void ColocarPixel(int desfaseX, int desfaseY, const platform::Texture& texture);
    void Fusionate_Scale2(int desfaseX, int desfaseY);
    void Fusionate_Scale3(int desfaseX, int desfaseY);
    void Fusionate_Scale4(int desfaseX, int desfaseY);
    platform::Routine EncondeJPG(std::shared_ptr<platform::Texture> tex);
    // The data folder + carpeta + name + extension, every "Assets/" removed; its folder is made
    // when missing. False (logged) when it cannot be written.
    static bool Guardar_Normal(const std::string& carpeta, const std::string& Nombre_del_archivo,
                               const std::string& extension, const std::vector<std::uint8_t>& FILE_BYTES);
    void ResetProjection();

    // The tile offsets (x, y) in the order taken, for enlargement S (1 to 4).
    static std::vector<glm::vec2> TileOffsets(int S);
    // The GUI matrix that carries a point of the W x H screen (GUI space, origin top left) to
    // where the tile of offset (x, y) at enlargement S shows it.
    static glm::mat4 TileMatrix(int S, glm::vec2 offset, float W, float H);

  private:
    // The projection before the enlargement, and the tile being taken.
    glm::mat4 screenProjection_{1.0f};
    std::optional<glm::vec2> tile_;
};
