/*
 * A small software renderer: it places each triangle in a common frame, shades it flat, and fills
 * it into a square pixel buffer with a depth buffer beside it, so the order of the parts hardly
 * matters. ThumbnailRecord does the drawing and hands the finished texture to PictureRecord, which
 * wraps a picture from any origin as PNG inside an XML record.
 */
#include "Thumbnail.h"

#include "core/EncBase64.h"
#include "core/XML_lib.h"
#include "platform/gfx/Texture.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace sample {
namespace {

platform::Color32 Shade(const std::array<float, 3>& colour, float light) {
    // Adding 0.5 rounds to nearest: 0.5 at full light gives 127.5 + 0.5 = 128, while the clamp
    // keeps 1.0 at 255.
    const auto byte = [light](float c) {
        return static_cast<std::uint8_t>(std::clamp(c * light, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return {byte(colour[0]), byte(colour[1]), byte(colour[2]), 255};
}

// Fills one triangle (pixel coordinates, depth towards the camera smaller) into the picture.
void FillTriangle(const std::array<glm::vec3, 3>& t, platform::Color32 colour, int side,
                  std::vector<platform::Color32>& pixels, std::vector<float>& depth) {
    // Twice the signed area; its sign follows the winding.
    const float area = (t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (t[1].y - t[0].y);
    // An edge-on triangle covers no pixels, and its area would be a near-zero divisor below.
    if (std::abs(area) < 1e-6f) return;
    // The box is clipped to the picture, so a triangle wholly outside gives an empty loop.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({t[0].x, t[1].x, t[2].x}))));
    const int x1 = std::min(side - 1, static_cast<int>(std::ceil(std::max({t[0].x, t[1].x, t[2].x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({t[0].y, t[1].y, t[2].y}))));
    const int y1 = std::min(side - 1, static_cast<int>(std::ceil(std::max({t[0].y, t[1].y, t[2].y}))));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // Barycentric weights. Dividing by the signed area makes them positive inside for
            // either winding.
            const float w0 = ((t[1].x - px) * (t[2].y - py) - (t[2].x - px) * (t[1].y - py)) / area;
            const float w1 = ((t[2].x - px) * (t[0].y - py) - (t[0].x - px) * (t[2].y - py)) / area;
            const float w2 = 1.0f - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            const float z = w0 * t[0].z + w1 * t[1].z + w2 * t[2].z;
            const auto at = static_cast<std::size_t>(y * side + x);
            // The nearer surface wins; at equal depth the first one drawn stays.
            if (z >= depth[at]) continue;
            depth[at] = z;
            pixels[at] = colour;
        }
}

} // namespace

ContentRecord ThumbnailRecord(const std::string& id, const SampleSource& source, bool zUp) {
    const int side = kThumbnailSide;
    // The size is 2 * (1 - 0.16) = 1.68. At 256 pixels, 0.84 lands on 235.52, which leaves 20.48
    // pixels, or 8%, at the edge.
    const SceneFrame frame =
        FrameAround(source, 2.0f * (1.0f - 2.0f * kThumbnailMargin), zUp); // into [-0.84, 0.84]
    platform::Texture picture(side, side);
    // The panel's own dark tone, so that the card's white caption reads over the picture.
    std::vector<platform::Color32> pixels(static_cast<std::size_t>(side * side), {44, 50, 62, 255});
    std::vector<float> depth(pixels.size(), 1e30f);
    const glm::vec3 towardsLight = glm::normalize(glm::vec3(-0.3f, 0.5f, -1.0f));
    // Maps [-1, 1] to pixels and keeps z as the depth. y is not flipped: row 0 holds the lowest y.
    const auto toPixels = [side](const glm::vec3& v) {
        return glm::vec3((v.x * 0.5f + 0.5f) * static_cast<float>(side),
                         (v.y * 0.5f + 0.5f) * static_cast<float>(side), v.z);
    };
    for (const auto& part : source.parts)
        for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
            std::array<glm::vec3, 3> scene{};
            for (int k = 0; k < 3; ++k)
                scene[k] = frame.Place(part.positions[part.indices[i + k]]);
            const glm::vec3 n = glm::cross(scene[1] - scene[0], scene[2] - scene[0]);
            // A triangle without area has no normal; normalising it would give NaN.
            if (glm::length(n) <= 0.0f) continue;
            // Both sides lit alike: the winding of the source is not trusted here.
            const float light = 0.35f + 0.65f * std::abs(glm::dot(glm::normalize(n), towardsLight));
            FillTriangle({toPixels(scene[0]), toPixels(scene[1]), toPixels(scene[2])},
                         Shade(part.colour, light), side, pixels, depth);
        }
    picture.setPixels(pixels);
    return PictureRecord(id, picture);
}

ContentRecord PictureRecord(const std::string& id, const platform::Texture& picture) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("TEXTURE");
    pugi::xml_node datos = root.append_child("Datos");
    datos.append_child("Tipo").text().set("TEXTURE");
    datos.append_child("ID").text().set(id.c_str());
    pugi::xml_node texture = root.append_child("TEXTURE");
    // XML text cannot hold raw PNG bytes, hence Base64.
    texture.append_child("AssetBundle").text().set(KES::ENC_lib::Base64Encode(picture.encodeToPNG()).c_str());
    texture.append_child("tipo").text().set("0");
    return {id, KES::ENLACER_lib::ATLAS_Instruction::DownloadTEXTURE,
            KES::XML_lib::XMLDocument_To_String(doc), ""};
}

} // namespace sample
