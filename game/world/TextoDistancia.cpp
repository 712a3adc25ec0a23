/*
 * Measures the distance to the character every frame and switches all the listed objects together;
 * exactly `visionRadio` still shows them.
 */
#include "game/world/TextoDistancia.h"

#include "engine/core/Transform.h"
#include "game/player/CuerpoVivo.h"

PJ_REGISTER_COMPONENT(TextoDistancia)

void TextoDistancia::update() {
    if (!SeguirCuerpoVivo(world(), Player)) return;
    const float d = eng::Vec3::distance(transform().position(), Player->position());
    for (auto& o : Objetos) o->object().setActive(visionRadio >= d);
}
