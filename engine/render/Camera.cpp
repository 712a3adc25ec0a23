/*
 * Converts between world units, screen pixels and the 0..1 viewport, and picks a world's main
 * camera. All cameras share one screen size, so setScreenSize() changes the results of each of
 * them. Only the camera's position and size count; its rotation is not used.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/World.h"

namespace eng {

namespace {
// The one screen the game draws to; the render system keeps it current.
struct ScreenSize {
    int w = 540, h = 960;
};
ScreenSize& screen() {
    static ScreenSize s;
    return s;
}
}  // namespace

void Camera::setScreenSize(int w, int h) {
    // Held at 1 or more, so aspect() does not divide by zero, even for a window reported as 0
    // high.
    screen().w = std::max(1, w);
    screen().h = std::max(1, h);
}
int Camera::screenWidth() { return screen().w; }
int Camera::screenHeight() { return screen().h; }

float Camera::aspect() const { return static_cast<float>(screen().w) / static_cast<float>(screen().h); }

float Camera::pixelsPerUnit() const {
    float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
    // A screen 960 high with size 5 shows 10 units, so 96 pixels per unit.
    return screen().h / (2 * size);
}

Vec2 Camera::worldToScreen(Vec3 world) const {
    Vec3 c = transform().position();
    float k = pixelsPerUnit();
    // Screen y grows downwards, hence the minus. On 540x960 at 96 pixels per unit, a point 1 right
    // of and 1 above the camera lands at (366, 384).
    return {screen().w / 2.0f + (world.x - c.x) * k, screen().h / 2.0f - (world.y - c.y) * k};
}

Vec3 Camera::screenToWorld(Vec2 s) const {
    Vec3 c = transform().position();
    float k = pixelsPerUnit();
    return {c.x + (s.x - screen().w / 2.0f) / k, c.y - (s.y - screen().h / 2.0f) / k, 0};
}

Vec2 Camera::worldToViewport(Vec3 world) const {
    Vec3 c = transform().position();
    return {(world.x - c.x) / (2 * halfWidth()) + 0.5f, (world.y - c.y) / (2 * orthographicSize) + 0.5f};
}

Vec3 Camera::viewportToWorld(Vec2 v) const {
    Vec3 c = transform().position();
    return {c.x + (v.x - 0.5f) * 2 * halfWidth(), c.y + (v.y - 0.5f) * 2 * orthographicSize, 0};
}

Camera* Camera::main(World& world) {
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    world.eachOfType<Camera>(false, [&](Camera* cam) {
        if (!cam->isActiveAndEnabled()) return false;
        if (cam->object().compareTag("MainCamera")) {
            tagged = cam;
            return true;
        }
        if (!first) first = cam;
        return false;
    });
    // A tagged camera wins even when an untagged one was met first.
    return tagged ? tagged : first;
}

void Camera::declare(Fields<Camera>& f) {
    f.field("orthographicSize", &Camera::orthographicSize)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("depth", &Camera::depth);
}

PJ_REGISTER_COMPONENT(Camera)

}  // namespace eng
