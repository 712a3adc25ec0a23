/*
 * On waking, copies the configured orthographic size to the camera on the same object, then sets
 * the quality level if the device is a handheld.
 */
#include "game/menus/CalidadAjuste.h"

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"

PJ_REGISTER_COMPONENT(CalidadAjuste)

void CalidadAjuste::declare(eng::Fields<CalidadAjuste>& f) { f.field("orthiSize", &CalidadAjuste::orthiSize); }

void CalidadAjuste::awake() {
    eng::Camera& camara = *eng::Ref<eng::Camera>(object().getComponent<eng::Camera>());
    camara.orthographicSize = orthiSize;
    eng::IDevice* device = eng::platform().device;
    // With no device, or one that is not handheld, the quality level stays untouched.
    if (device && device->kind() == eng::DeviceKind::Handheld) device->setQualityLevel(kCalidadMovil);
    eng::log::info("Calidad ajustada a su dispositivo movil");
}
