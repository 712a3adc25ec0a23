#include "game/world/TextoDistancia.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

PJ_REGISTER_COMPONENT(TextoDistancia)

void TextoDistancia::update() {
    if (!Player) {
        // Unset in a scene with one body per skin: the live body is the one to measure.
        eng::Object* o = world().findWithTag("Player");
        if (!o) return;
        Player = &o->transform();
    }
    const float d = eng::Vec3::distance(transform().position(), Player->position());
    for (auto& o : Objetos) o->object().setActive(visionRadio >= d);
}
