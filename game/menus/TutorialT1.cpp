/*
 * Holds the controls back during a countdown and then hands them over in two stages. Start locks
 * the movement buttons and hides the confirmation button while the routine counts; at zero that
 * button appears and the Player component is enabled. The click then runs EsconderTexto, which
 * clears the texts and unlocks the movement buttons.
 */
#include "game/menus/TutorialT1.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberFormat.h"
#include "game/menus/Visibilidad.h"
#include "game/player/Player.h"

PJ_REGISTER_COMPONENT(TutorialT1)

void TutorialT1::declare(eng::Fields<TutorialT1>& f) {
    f.field("Texto1", &TutorialT1::Texto1)
        .field("Texto2", &TutorialT1::Texto2)
        .field("Texto3", &TutorialT1::Texto3)
        .field("Texto5", &TutorialT1::Texto5)
        .field("CuentaRegresivaText", &TutorialT1::CuentaRegresivaText)
        .field("CuentaRegresiva", &TutorialT1::CuentaRegresiva)
        .field("BotonEntendido", &TutorialT1::BotonEntendido)
        .field("BotonesMovimientos", &TutorialT1::BotonesMovimientos)
        .method("EsconderTexto", &TutorialT1::EsconderTexto);
}

std::string TutorialT1::TextoCuenta(float valor) { return eng::FormatFixed(valor, 1) + "S"; }

// Entered from a paused run or a reached goal (both stop time), the countdown would
// never end and the character would never be switched on.
void TutorialT1::awake() { world().setTimeScale(1); }

void TutorialT1::start() {
    // Looked up before the countdown, since the routine enables this character when it ends.
    player = world().findObjectOfType<Player>();
    BotonEntendido->object().setActive(false);
    startRoutine(TiempoDeHabilitarBotonEntendido(CuentaRegresiva), "TiempoDeHabilitarBotonEntendido");
    if (eng::Button* b = BotonEntendido.tryGet()) {
        eng::Ref<TutorialT1> self(this);
        b->onClick.addListener([self] {
            if (self) self->EsconderTexto();
        });
    }
    for (auto& b : BotonesMovimientos) b->interactable = false;
}

eng::Routine TutorialT1::TiempoDeHabilitarBotonEntendido(float Tiempo) {
    CuentaRegresiva = Tiempo;
    float restante = Tiempo;
    // Repeated steps of 0.1 pick up rounding error and may miss zero exactly, so the loop tests
    // for a positive rest and the final label is written as a literal. A duration of zero or less
    // skips straight to the end.
    while (restante > 0) {
        CuentaRegresivaText->setText(TextoCuenta(restante));
        co_await eng::WaitSeconds{kPaso};
        restante -= kPaso;
    }
    CuentaRegresivaText->setText("0.0S");
    BotonEntendido->object().setActive(true);
    if (Player* p = player.tryGet()) p->setEnabled(true);
}

void TutorialT1::EsconderTexto() {
    menu::Mostrar(Texto1, false);
    menu::Mostrar(Texto2, false);
    menu::Mostrar(Texto3, false);
    menu::Mostrar(Texto5, false);
    for (auto& b : BotonesMovimientos) b->interactable = true;
    CuentaRegresivaText->object().setActive(false);
    BotonEntendido->object().setActive(false);
}
