/*
 * Matches waiting planes to an arrived picture by image id and turns a waiting plane into a shown
 * one. FinishPlane calls ShowPicture first and stops if that fails, so a plane leaves InLoading
 * only once its picture is on it. The side planes are placed with SCALE_0, which the middle plane
 * stores in VIEWER2D, so their position depends on the middle one being finished before them.
 */
#include "composition/ImagePlane.h"

#include "core/AtlasStage.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "platform/base/Log.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/Texture.h"
#include "platform/scene/Scene.h"

namespace KES::IMAGEPLANE_lib {

std::vector<std::shared_ptr<ObjDat>> InLoadingWithImage(const std::string& id) {
    // The matches are collected as shared pointers, so a caller can finish them, which edits
    // InLoading, while walking this result.
    std::vector<std::shared_ptr<ObjDat>> found;
    for (const auto& OD : Pack::STAGEs().main.GOs.InLoading.Get_objs()) {
        if (!OD) break;
        if (OD->IMG2D_ID == id) found.push_back(OD);
    }
    return found;
}

bool ShowPicture(ObjDat& OD, const std::shared_ptr<platform::Texture>& picture, int width, int height) {
    auto object = OD.gameObject.lock();
    auto* renderer = dynamic_cast<platform::Renderer*>(OD.renderer.get());
    if (!object || !renderer) return false;
    platform::Log::message("IMG2D height " + std::to_string(height) + "   width " + std::to_string(width));
    // Tested before the material or scale is touched, as both sides take part in the division
    // below.
    if (width <= 0 || height <= 0) {
        platform::Log::error("IMG2D " + OD.IMG2D_ID +
                             ": the picture has no area; the plane is left as it is");
        return false;
    }
    if (auto material = renderer->material()) {
        material->setTexture("_MainTex", picture);
        material->setColor("_Color", {0.7f, 0.7f, 0.7f, 1.0f});
    }
    // A picture 800 wide and 400 high gives 400 / 800 = 0.5, so the x scale doubles. The scale is
    // changed in place: a second call on the same plane would apply the ratio again.
    object->transform.scale.x /= static_cast<float>(height) / static_cast<float>(width);
    renderer->enabled = true;
    return true;
}

bool FinishPlane(const std::shared_ptr<ObjDat>& OD, const std::shared_ptr<platform::Texture>& picture) {
    if (!picture || !ShowPicture(*OD, picture, picture->width(), picture->height())) return false;
    auto object = OD->gameObject.lock();
    auto& scene = platform::Scene::current();
    object->setParent(scene.find("CUERPO_2DVIEWER"));
    platform::Log::message("IMG2D loaded " + OD->IMG2D_ID);
    auto& viewer = Pack::STAGEs().main.VIEWER2D;
    auto& t = object->transform;
    // The plane's own x axis in its parent's space, so the side pictures move along the plane
    // however it is turned.
    const glm::vec3 right = t.rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    if (object->name == "IMG2D_PRE") {
        viewer.IMG_PRE = picture;
        viewer.SCALE_PRE = t.scale.x;
        // The shift is five times the sum of both scales: with SCALE_0 = 2 and SCALE_PRE = 1 the
        // plane moves 10 + 5 = 15 along `right`. The last picture moves the opposite way by the
        // same rule.
        t.position += right * viewer.SCALE_0 * 5.0f + right * viewer.SCALE_PRE * 5.0f;
    } else if (object->name == "IMG2D_0") {
        viewer.IMG_0 = picture;
        viewer.SCALE_0 = t.scale.x;
    } else if (object->name == "IMG2D_POST") {
        viewer.IMG_POST = picture;
        viewer.SCALE_POST = t.scale.x;
        t.position -= right * viewer.SCALE_0 * 5.0f + right * viewer.SCALE_POST * 5.0f;
    }
    auto& gos = Pack::STAGEs().main.GOs;
    // Added to one list before it leaves the other, so the record is never in neither.
    gos.InPlay.Add(OD);
    gos.InLoading.Remove(OD.get());
    return true;
}

} // namespace KES::IMAGEPLANE_lib
