/*
 * Plays the reward animation that flies coin or crystal icons from origenMoneda to their
 * destination. start reads the pending amounts and launches an animation for each that is above 0.
 * Animar spawns the icons one after another and gives each to its own MoverMoneda routine, then
 * zeroes the pending amount and saves it. Leaving before that point keeps the amount pending, so
 * the animation can play again on a later start. The scene needs an interface with the icons
 * inside it, or the helpers throw.
 */
#include "game/shop/CoinMovent.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/state/CargarDatosManager.h"
#include "game/state/PlayerData.h"

PJ_REGISTER_COMPONENT(CoinMovent)

void CoinMovent::declare(eng::Fields<CoinMovent>& f) {
    f.field("monedaPrefab", &CoinMovent::monedaPrefab)
        .field("origenMoneda", &CoinMovent::origenMoneda)
        .field("destinoMoneda", &CoinMovent::destinoMoneda)
        .field("cantidad", &CoinMovent::cantidad)
        .field("SonidoAparecerCoin", &CoinMovent::SonidoAparecerCoin)
        .field("SonidoContarCoin", &CoinMovent::SonidoContarCoin)
        .field("CristarlesPrefbs", &CoinMovent::CristarlesPrefbs)
        .field("DestinoCristales", &CoinMovent::DestinoCristales)
        .field("Velocidad", &CoinMovent::Velocidad)
        .method("LanzarMonedas", &CoinMovent::LanzarMonedas)
        .method("LanzarCristales", &CoinMovent::LanzarCristales)
        .method("PonerCoinyRebotePanelen0", &CoinMovent::PonerCoinyRebotePanelen0)
        .method("PonerCristalesMovimientoEn0", &CoinMovent::PonerCristalesMovimientoEn0);
}

void CoinMovent::start() {
    DatosManager = world().findObjectOfType<CargarDatosManager>(true);
    Cargardatos();
    if (CoinMovimientos > 0) LanzarMonedas();
    if (CristalesMovimientos > 0) LanzarCristales();
}

// Reads the shared data as it stands, without a Load of its own.
void CoinMovent::Cargardatos() {
    const PlayerData& d = PlayerData::Instance();
    CoinMovimientos = d.CoinMovimientoData;
    RebotePanel = d.ReboteEventosData;
    CristalesMovimientos = d.CristalMovimientoData;
}

// Saves before DatosManager reloads, so the reload comes after the new amounts are stored.
// RebotePanel is not written back.
void CoinMovent::GuardarDatos() {
    PlayerData& d = PlayerData::Instance();
    d.CoinMovimientoData = CoinMovimientos;
    d.CristalMovimientoData = CristalesMovimientos;
    d.SaveData();
    if (DatosManager) DatosManager->CargarDatos();
}

// A speed of 0 would make every icon's trip infinite and the flag never clear.
float CoinMovent::VelocidadValida() const {
    // Infinity passes the test for > 0, so isfinite is what rejects it; NaN, 0 and negatives fall
    // back too.
    if (std::isfinite(Velocidad) && Velocidad > 0) return Velocidad;
    eng::log::warningf("CoinMovent: velocidad {} no valida, se usa {}", Velocidad, kVelocidadPorDefecto);
    return kVelocidadPorDefecto;
}

void CoinMovent::LanzarMonedas() { startRoutine(AnimarMonedas(VelocidadValida()), "Monedas"); }
void CoinMovent::LanzarCristales() { startRoutine(AnimarCristales(VelocidadValida()), "Cristales"); }

void CoinMovent::PonerCoinyRebotePanelen0() {
    CoinMovimientos = 0;
    GuardarDatos();
}

void CoinMovent::PonerCristalesMovimientoEn0() {
    CristalesMovimientos = 0;
    GuardarDatos();
}

// Not a coroutine itself: it hands back Animar's routine. Animar keeps the template by reference
// across its waits, so the argument must be a member, not a temporary.
eng::Routine CoinMovent::AnimarMonedas(float velocidad) { return Animar(monedaPrefab, destinoMoneda, velocidad, true); }

eng::Routine CoinMovent::AnimarCristales(float velocidad) {
    return Animar(CristarlesPrefbs, DestinoCristales, velocidad, false);
}

namespace {

eng::UiSystem& Ui(eng::World& w) {
    eng::UiSystem* ui = eng::UiSystem::of(w);
    if (!ui) throw eng::Error("CoinMovent: la escena no tiene interfaz");
    return *ui;
}

// Puts an icon's pivot on a screen point, inside its parent's rectangle.
void Colocar(eng::Object& icono, eng::Vec2 pantalla) {
    auto* rect = icono.getComponent<eng::RectTransform>();
    eng::Object* padre = icono.transform().parent() ? &icono.transform().parent()->object() : nullptr;
    auto* rectPadre = padre ? padre->getComponent<eng::RectTransform>() : nullptr;
    if (!rect || !rectPadre) throw eng::Error("CoinMovent: el icono '" + icono.path() + "' no esta en la interfaz");
    rect->anchoredPosition = eng::screenToAnchoredPosition(*rectPadre, pantalla, rect->anchorMin);
}

}  // namespace

eng::Routine CoinMovent::Animar(const eng::TemplateRef& icono, eng::Ref<eng::Transform> destino, float velocidad,
                                bool monedas) {
    eng::Camera* camara = eng::Camera::main(world());
    const float porUnidad = camara && camara->pixelsPerUnit() > 0 ? camara->pixelsPerUnit() : 100.0f;
    // cantidad sets how many icons fly, whatever the pending amount is.
    for (int i = 0; i < cantidad; ++i) {
        eng::Transform* padre = origenMoneda->parent();
        // Shares the origin's parent, whose rectangle Colocar needs.
        eng::Object& moneda = world().instantiate(icono, std::nullopt, 0.0f, padre ? &padre->object() : nullptr);
        eng::UiSystem& ui = Ui(world());
        // Measured again for each icon, so a layout change between two launches is followed.
        const eng::Vec2 desde = ui.screenCenterOf(origenMoneda->object());
        const eng::Vec2 hasta = ui.screenCenterOf(destino->object());
        Colocar(moneda, desde);
        // Pixels to units to seconds: 800 px at 100 px per unit and a speed of 5 take 1.6 s. The
        // next icon leaves after 1.6 / 1.5, about 1.07 s, while this one is still flying.
        const float duracion = (hasta - desde).length() / porUnidad / velocidad;
        startRoutine(MoverMoneda(&moneda, hasta, duracion, monedas), monedas ? "MoverMoneda" : "MoverCristales");
        if (SonidoAparecerCoin) SonidoAparecerCoin->play();
        co_await eng::WaitSeconds{duracion / 1.5};
    }
    co_await eng::WaitSeconds{0.5};
    // The run's unbanked bounces (RebotePanel) are no business of a reward animation.
    if (monedas) CoinMovimientos = 0;
    else CristalesMovimientos = 0;
    GuardarDatos();
}

eng::Routine CoinMovent::MoverMoneda(eng::Ref<eng::Object> moneda, eng::Vec2 destino, float duracion, bool conSonido) {
    const eng::Vec2 inicio = Ui(world()).screenCenterOf(*moneda);
    // A duration of 0 skips the loop, and with it the division by duracion; the icon is then
    // removed without moving.
    for (float tiempo = 0; tiempo < duracion;) {
        tiempo += static_cast<float>(time().deltaTime);
        const float k = eng::clamp01(tiempo / duracion);
        // Eases in and out: k = 0.25 gives 0.1875 - 0.03125 = 0.15625, and k = 0.5 gives 0.5. The
        // clamped k ends at 1, which puts the last frame on the target.
        const float s = 3 * k * k - 2 * k * k * k;
        Colocar(*moneda, inicio + (destino - inicio) * s);
        co_await eng::NextFrame{};
    }
    world().destroy(*moneda);
    if (conSonido && SonidoContarCoin) SonidoContarCoin->play();
}
