#pragma once
// The orbit camera on the main camera, the one writer of the camera's placement and size. Others
// set wanted angles, a wanted target position or a wanted size and raise the flags of the
// actions record; the late pass eases the camera towards them and lowers the flags on arrival.
#include "interaction/HitPoint.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Ray.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

#include <glm/glm.hpp>

#include <string_view>

class ControlZoom;
class LABELS_Script;
namespace KES {
class ObjDat;
}

class MouseOrbit : public platform::Component {
  public:
    // Before the global hook rolls the actions record over (the end of a zoom is seen as the
    // edge between the previous and the current record).
    static constexpr int kLateOrder = -100;

    platform::Ref<platform::SceneObject> CameraTarget;
    float xSpeed = 550;
    float ySpeed = 550;
    float yMinLimit = -180;
    float yMaxLimit = 180;
    glm::vec2 RealXY{0.0f};
    glm::vec2 CurrentXY{0.0f};
    float ZRotation = 0;
    float velocidad_mov_CameraTarget = 0;
    float distancia_cameratarget_a_posicionRealDeCameraTarget = 0;
    glm::vec3 directionVector{0.0f};
    glm::vec3 currentVector{0.0f};
    float minZoom = 0.25f;
    float maxZoom = 30.0f;
    bool LimitX360 = true;
    platform::Ref<::LABELS_Script> LABELS_Script;
    platform::Ref<ControlZoom> ControlZoom_Script;
    platform::Ref<platform::Camera> MainCamera;

    void onCreate() override;
    void update() override;
    void lateUpdate() override;

    // Glide (D), orbit (R) and zoom (Z) steps, in this order.
    void Rotar_Camera(bool R, bool D, bool Z);
    void RefreshCamLocation();
    void RefreshZoom();

    void mover_centro_de_camara(const glm::vec3& point);
    void set_cameratarget(const glm::vec3& point);
    void desplazar_CameraTarget(const glm::vec3& direction, float difference);
    void Desactivar_Desplazamiento();
    void Desactivar_Orbitacion();
    void Desactivar_Zooming();

    // Eased moves: the caller starts and owns the routine; it resumes at the end of each frame
    // and finishes on the frame after its goal.
    platform::Routine RotateCamera(glm::vec2 goal, float duration);
    platform::Routine MoveCameraTarget(glm::vec3 goal, float duration);
    platform::Routine ZoomCamera(float goal, float duration);

    static float Easing(float t, float b, float c);
    // The start yaw brought within 355 degrees of the goal by whole turns (finite inputs).
    static float YawNearGoal(float start, float goal);

    KES::HITTING_lib::HitPointPtr buscar_hitpoint(const platform::Ray& rayo, std::string_view Layer_Mask_name,
                                                  bool SearchSecondPoint);
    KES::HITTING_lib::HitPointPtr buscar_HitPointOverFinger(std::string_view Layer_Mask_name,
                                                            bool SearchSecondPoint);
    KES::HITTING_lib::HitPointPtr buscar_HitPointOverFinger(std::string_view Layer_Mask_name,
                                                            bool SearchSecondPoint, const glm::vec2& screen);

    bool CheckIfMorfovertexAreInFrustrum(const glm::vec4& rect, const KES::ObjDat& OD) const;
    static float MultiplicacionySumaDeComponentes(const glm::vec3& a, const glm::vec3& b);
    static float ModuloDelVector(const glm::vec3& a);

  private:
    void GlideStep();
    void OrbitStep(bool D);
    void ZoomStep();
    platform::Camera* camera() const;
    glm::vec3 targetPosition() const;
};
