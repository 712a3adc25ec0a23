/*
 * Rolls a chance when the character hits an object tagged Pilar and, on success, drops one
 * weighted entry and starts a one-second wait that ends by clearing an animator flag.
 */
#include "game/skins/PolloPlayer.h"

#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Random.h"
#include "engine/render/Animator.h"

PJ_REGISTER_COMPONENT(PolloPlayer)

void PolloPlayer::declare(eng::Fields<PolloPlayer>& f) {
    f.field("ElementosObjectos", &PolloPlayer::ElementosObjectos)
        .field("animator", &PolloPlayer::animator)
        .method("GenerarElementos", &PolloPlayer::GenerarElementos);
}

void PolloPlayer::start() { animator = getComponent<eng::Animator>(); }

void PolloPlayer::onCollisionEnter(const eng::Collision& c) {
    if (!c.gameObject().compareTag("Pilar")) return;
    if (eng::platform().random->Value() > kProbabilidad) return;
    GenerarElementos();
    Detener(1);
}

std::optional<size_t> PolloPlayer::Elegir(float r) const {
    float suma = 0;
    for (size_t i = 0; i < ElementosObjectos.size(); ++i) {
        // With weights 0.5, 0.3 and 0.2, a draw of 0.6 passes the first sum (0.5) and stops at the
        // second (0.8), giving index 1.
        suma += ElementosObjectos[i].ProbabilidadADar;
        if (r <= suma) return i;
    }
    // Reached when the table is empty or the draw lies above the sum of the weights.
    return std::nullopt;
}

void PolloPlayer::GenerarElementos() {
    // Drawing up to the real sum means the weights need not add up to 1.
    float total = 0;
    for (const auto& e : ElementosObjectos) total += e.ProbabilidadADar;
    const float r = eng::platform().random->Range(0.0f, total);
    const auto i = Elegir(r);
    // An entry left without a template keeps its weight and drops nothing.
    if (!i || !ElementosObjectos[*i].Objectos) return;
    world().instantiate(ElementosObjectos[*i].Objectos, transform().position(), 0.0f);
}

// The wait is a fixed second whatever the caller passes.
void PolloPlayer::Detener(float) { startRoutine(Espera(), "Detener"); }

eng::Routine PolloPlayer::Espera() {
    co_await eng::WaitSeconds{1};
    animator->setBool("VidaPollo", false);
}
