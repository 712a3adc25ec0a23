#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {
class Camera;
}

// Sizes the orthographic view so the design resolution maps to whole sprite pixels.
class SetCamera : public eng::Component {
public:
    void SwitchToHD(bool useHD);

    void awake() override;

    float pixelesPorUnidad() const { return usarHD ? hdPPU : pixelArtPPU; }

    static void declare(eng::Fields<SetCamera>& f) {
        f.field("referenceResolution", &SetCamera::referenceResolution)
            .field("pixelArtPPU", &SetCamera::pixelArtPPU)
            .field("hdPPU", &SetCamera::hdPPU)
            .field("usarHD", &SetCamera::usarHD)
            .field("nearClip", &SetCamera::nearClip)
            .field("farClip", &SetCamera::farClip)
            .method("SwitchToHD", &SetCamera::SwitchToHD);
    }

private:
    void ConfigurarCamara();

    eng::Vec2 referenceResolution{1920, 1080};
    float pixelArtPPU = 16;
    float hdPPU = 64;
    bool usarHD = false;
    // Our camera is always orthographic and draws everything: the clip planes are kept
    // for the scene data but have nothing to set.
    float nearClip = 0.3f;
    float farClip = 1000;
    eng::Ref<eng::Camera> mainCamera;
};
