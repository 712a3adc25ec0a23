/*
 * Fits this object's rectangle to the device's safe area, once on waking, by turning the area's
 * edges into anchors that are fractions of the screen.
 */
#include "game/menus/SafeAreaCanva.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"

PJ_REGISTER_COMPONENT(SafeAreaCanva)

namespace {

// The finite check comes first because clamp would let a NaN through.
float Fraccion(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

}  // namespace

void SafeAreaCanva::awake() {
    eng::RectTransform& rect = *eng::Ref<eng::RectTransform>(object().getComponent<eng::RectTransform>());
    const eng::IDevice* device = eng::platform().device;
    if (!device) return;
    const eng::Vec2 pantalla = device->screenSize();
    // A screen not measured yet would divide by zero and throw the panels off screen.
    if (!(pantalla.x > 0) || !(pantalla.y > 0)) {
        eng::log::warning("SafeAreaCanva: pantalla sin tamaño, se mantiene el rectángulo");
        return;
    }
    const eng::ScreenArea a = device->safeArea();
    rect.anchorMin = {Fraccion(a.x / pantalla.x), Fraccion(a.y / pantalla.y)};
    // On a screen 1000 wide, an area starting at 100 and 800 wide gives horizontal anchors of 0.1
    // and 0.9.
    rect.anchorMax = {Fraccion((a.x + a.width) / pantalla.x), Fraccion((a.y + a.height) / pantalla.y)};
}
