/*
 * Sets the camera's orthographic size from the design height and the active pixels-per-unit value,
 * on awake and after a mode switch.
 */
#include "game/player/SetCamera.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/util/NumberFormat.h"

PJ_REGISTER_COMPONENT(SetCamera)

void SetCamera::awake() {
    mainCamera = getComponent<eng::Camera>();
    ConfigurarCamara();
}

void SetCamera::SwitchToHD(bool useHD) {
    usarHD = useHD;
    ConfigurarCamara();
}

void SetCamera::ConfigurarCamara() {
    float ppu = pixelesPorUnidad();
    // Half the design height in units: 1080 * 0.5 / 16 = 33.75, or 8.4375 at 64 in HD.
    mainCamera->orthographicSize = referenceResolution.y * 0.5f / ppu;
    eng::log::info("Cámara configurada - Modo: " + std::string(usarHD ? "HD" : "Pixel Art") + " | " + "PPU: " +
                   eng::FormatShortPlain(ppu) + " | " + "Ortho Size: " +
                   eng::FormatShortPlain(mainCamera->orthographicSize));
}
