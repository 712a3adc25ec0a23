#include "game/world/PilarLobbyPos.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"

PJ_REGISTER_COMPONENT(PilarLobbyPos)

void PilarLobbyPos::declare(eng::Fields<PilarLobbyPos>&) {}

void PilarLobbyPos::start() {
    eng::Camera* camara = eng::Camera::main(world());
    if (!camara) throw eng::MissingReference("PilarLobbyPos: no hay camara principal");
    // Viewport units, not pixels: the point lies far outside the view, which is the point.
    eng::Vec3 p = camara->viewportToWorld({549.73f, 1143.0f});
    p.z = 1;
    transform().setPosition(p);
}
