/*
 * Counts pillar landings and, once enough are reached, runs a timed vision that makes the hazard
 * markers visible. onCollisionEnter only counts; update collects markers and opens the vision, and
 * the Vision routine closes it and resets the count. ByakugamBool is the shared state: while it is
 * true, landings are not counted and no second vision can start.
 */
#include "game/skins/ByakugamHabilidad.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/skins/IconoManager.h"

PJ_REGISTER_COMPONENT(ByakugamHabilidad)

void ByakugamHabilidad::declare(eng::Fields<ByakugamHabilidad>& f) {
    f.field("toquePilar", &ByakugamHabilidad::toquePilar)
        .field("CantidadToque", &ByakugamHabilidad::CantidadToque)
        .field("ByakuganActivado", &ByakugamHabilidad::ByakuganActivado)
        .field("Byakugam", &ByakugamHabilidad::Byakugam)
        .field("ByakugamBool", &ByakugamHabilidad::ByakugamBool)
        .field("ActivarByakugamSonido", &ByakugamHabilidad::ActivarByakugamSonido)
        .field("Iconomanager", &ByakugamHabilidad::Iconomanager)
        .field("HabilidadIcono", &ByakugamHabilidad::HabilidadIcono)
        .field("AlertaIcono", &ByakugamHabilidad::AlertaIcono)
        .field("TagAlerta", &ByakugamHabilidad::TagAlerta);
}

void ByakugamHabilidad::start() {
    ByakuganActivado->setActive(false);
    Alerta(0);
}

void ByakugamHabilidad::onCollisionEnter(const eng::Collision& c) {
    if (c.gameObject().compareTag("Pilar") && !ByakugamBool) toquePilar += 1;
}

void ByakugamHabilidad::update() {
    for (eng::Object* o : world().findObjectsWithTag(TagAlerta)) {
        // The tag search runs every frame and finds the same objects again, so only those not yet
        // listed are added.
        const bool listado = std::any_of(AlertaIcono.begin(), AlertaIcono.end(),
                                         [o](const eng::Ref<eng::Object>& a) { return a.tryGet() == o; });
        if (!listado) AlertaIcono.emplace_back(o);
    }
    // With CantidadToque at 10, nine landings return here and the tenth goes on. Markers are
    // collected above this test, so those found in this same frame are shown too.
    if (toquePilar < CantidadToque || ByakugamBool) return;
    // The timer first: whatever the steps after it meet, the vision still ends.
    ByakugamBool = true;
    AlertaTiempo(static_cast<float>(kDuracion));
    Byakugam->setBool("Byakugam1", true);
    Byakugam->setBool("Byakugam2", false);
    Alerta(1);
    ActivarIcono();
    ActivarByakugamSonido->play();
    HabilidadIcono->object().setActive(true);
}

// Sets the opacity of every listed marker, 0 for hidden and 1 for full. Destroyed markers stay in
// the list, so each entry is checked before use, and objects without a sprite are passed over.
void ByakugamHabilidad::Alerta(float Alpha) {
    for (const auto& a : AlertaIcono) {
        eng::Object* o = a.tryGet();
        if (!o || o->destroyed()) continue;
        if (auto* sprite = o->getComponent<eng::SpriteRenderer>()) sprite->color.a = Alpha;
    }
}

// HabilidadActiva pairs this with DesactivarIconos: the icon is handed over once and taken back
// once, however often either is called.
void ByakugamHabilidad::ActivarIcono() {
    if (HabilidadActiva) return;
    HabilidadActiva = true;
    Iconomanager->ActivarIconos(HabilidadIcono.tryGet());
}

void ByakugamHabilidad::DesactivarIconos() {
    if (!HabilidadActiva) return;
    HabilidadActiva = false;
    Iconomanager->DesativarIconos(HabilidadIcono.tryGet());
}

// The length is fixed whatever the caller passes.
void ByakugamHabilidad::AlertaTiempo(float) { startRoutine(Vision(), "AlertaTiempo"); }

eng::Routine ByakugamHabilidad::Vision() {
    co_await eng::WaitSeconds{kDuracion};
    ByakugamBool = false;
    // Counting restarts from zero, so the next vision needs the full number of landings again.
    toquePilar = 0;
    // The markers fade before the calls on the animator and the icon, which a scene
    // may have left unset.
    Alerta(0);
    Byakugam->setBool("Byakugam1", false);
    Byakugam->setBool("Byakugam2", true);
    HabilidadIcono->object().setActive(true);
    DesactivarIconos();
}
