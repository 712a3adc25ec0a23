#include "game/skins/PortalItiachi.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/skins/DisparosItachi.h"

PJ_REGISTER_COMPONENT(PortalItiachi)

void PortalItiachi::declare(eng::Fields<PortalItiachi>& f) {
    f.field("EnemigoCercano", &PortalItiachi::EnemigoCercano)
        .field("DisparosPref", &PortalItiachi::DisparosPref)
        .field("TagEnemigos", &PortalItiachi::TagEnemigos)
        .field("IntervaloDisparos", &PortalItiachi::IntervaloDisparos)
        .field("Velocidad", &PortalItiachi::Velocidad)
        .method("IniciarDisparos", &PortalItiachi::IniciarDisparos);
}

void PortalItiachi::start() {
    TiempoDestruir(static_cast<float>(kVida));
    startRoutine(Repetir(), "IniciarDisparos");
}

// The lifetime is fixed whatever the caller passes.
void PortalItiachi::TiempoDestruir(float) { startRoutine(Vida(), "TiempoDestruir"); }

eng::Routine PortalItiachi::Vida() {
    co_await eng::WaitSeconds{kVida};
    world().destroy(object());
}

// First shot at once, then one every interval until the portal goes. An interval
// that is not above 0 would fire every frame for ever in the same instant: the
// portal then fires its first shot only.
eng::Routine PortalItiachi::Repetir() {
    if (!(IntervaloDisparos > 0) || !std::isfinite(IntervaloDisparos))
        eng::log::warningf("PortalItiachi en '{}': IntervaloDisparos no valido ({}); solo el primer disparo",
                           object().path(), IntervaloDisparos);
    // The targets of this very frame: the first shot comes before the first frame step.
    ListarObjetivos();
    IniciarDisparos();
    if (!(IntervaloDisparos > 0) || !std::isfinite(IntervaloDisparos)) co_return;
    for (;;) {
        co_await eng::WaitSeconds{IntervaloDisparos};
        IniciarDisparos();
    }
}

void PortalItiachi::ListarObjetivos() {
    EnemigoCercano.clear();
    for (const std::string& tag : TagEnemigos)
        for (eng::Object* o : world().findObjectsWithTag(tag)) EnemigoCercano.emplace_back(&o->transform());
}

// The targets its timed volleys aim at, listed on the fixed step the volleys wake on.
void PortalItiachi::fixedUpdate() {
    if (disparos) ListarObjetivos();
}

void PortalItiachi::IniciarDisparos() {
    if (!disparos || EnemigoCercano.empty()) return;
    const int cantidad = static_cast<int>(EnemigoCercano.size());
    EnemigoIndex %= cantidad;
    eng::Ref<eng::Transform> objetivo = EnemigoCercano[static_cast<size_t>(EnemigoIndex)];
    eng::Object& disparo = world().instantiate(DisparosPref, transform().position(), 0.0f);
    disparo.getComponent<DisparosItachi>()->SetObjectivos(objetivo.tryGet(), Velocidad);
    EnemigoIndex = (EnemigoIndex + 1) % cantidad;
}
