#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {

// Orthographic camera: `orthographicSize` is half the visible height in world
// units; the width follows the screen's aspect.
class Camera : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor{0.1f, 0.12f, 0.2f, 1};
    int depth = 0;

    // Screen size in pixels, set by the renderer (or tests).
    static void setScreenSize(int w, int h);
    static int screenWidth();
    static int screenHeight();
    float aspect() const;
    float halfWidth() const { return orthographicSize * aspect(); }
    // Screen pixels per world unit, the same along both axes.
    float pixelsPerUnit() const;

    Vec2 worldToScreen(Vec3 world) const;      // pixels, y down
    Vec3 screenToWorld(Vec2 screen) const;     // on the z = 0 plane
    Vec2 worldToViewport(Vec3 world) const;    // 0..1, y up
    Vec3 viewportToWorld(Vec2 viewport) const;

    // The first active camera, one tagged "MainCamera" first; null when there is none.
    static Camera* main(World& world);
    static void declare(Fields<Camera>& f);
};

// Screen pixels (y down) of a world point, as `camera` shows it.
inline Vec2 worldToScreenPoint(const Camera& camera, Vec3 world) { return camera.worldToScreen(world); }

}  // namespace eng
