#include "Thumbnail.h"

#include "core/EncBase64.h"
#include "core/XML_lib.h"
#include "platform/gfx/Texture.h"

#include <pugixml.hpp>

#include <algorithm>
#include <vector>

namespace sample {
namespace {

constexpr float kMargin = 0.08f;

platform::Color32 Shade(const std::array<float, 3>& colour, float light) {
    const auto byte = [light](float c) {
        return static_cast<std::uint8_t>(std::clamp(c * light, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return {byte(colour[0]), byte(colour[1]), byte(colour[2]), 255};
}

} // namespace

ContentRecord ThumbnailRecord(const std::string& id, const SampleSource& source, bool zUp) {
    const int side = kThumbnailSide;
    const SceneFrame frame = FrameAround(source, 2.0f * (1.0f - 2.0f * kMargin), zUp); // into [-0.84, 0.84]
    platform::Texture picture(side, side);
    std::vector<platform::Color32> pixels(static_cast<std::size_t>(side * side), {236, 238, 242, 255});
    std::vector<float> depth(pixels.size(), 1e30f);
    for (const auto& part : source.parts)
        for (const auto& p : part.positions) {
            const glm::vec3 v = frame.Place(p);
            const int x = static_cast<int>((v.x * 0.5f + 0.5f) * static_cast<float>(side - 1));
            const int y = static_cast<int>((v.y * 0.5f + 0.5f) * static_cast<float>(side - 1));
            if (x < 1 || y < 1 || x >= side - 1 || y >= side - 1) continue;
            // Nearer points (smaller scene z, towards the camera) are lighter.
            const float light = 0.55f + 0.45f * std::clamp(0.5f - v.z * 0.6f, 0.0f, 1.0f);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const auto at = static_cast<std::size_t>((y + dy) * side + x + dx);
                    if (v.z >= depth[at]) continue;
                    depth[at] = v.z;
                    pixels[at] = Shade(part.colour, light);
                }
        }
    picture.setPixels(pixels);
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("TEXTURE");
    pugi::xml_node datos = root.append_child("Datos");
    datos.append_child("Tipo").text().set("TEXTURE");
    datos.append_child("ID").text().set(id.c_str());
    pugi::xml_node texture = root.append_child("TEXTURE");
    texture.append_child("AssetBundle").text().set(KES::ENC_lib::Base64Encode(picture.encodeToPNG()).c_str());
    texture.append_child("tipo").text().set("0");
    return {id, KES::ENLACER_lib::ATLAS_Instruction::DownloadTEXTURE,
            KES::XML_lib::XMLDocument_To_String(doc), ""};
}

} // namespace sample
