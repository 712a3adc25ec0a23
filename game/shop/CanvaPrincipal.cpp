/*
 * Fills the header's texts and experience bar from copies of the saved player data. CargarDatos
 * takes the copies, on start and on a hub reload, and update writes them out every frame, so a
 * changed balance shows after the next CargarDatos. update also looks for a Player until one is
 * found and lets Suscribir attach ActualizarSlider to its experience signal. onDestroy has to undo
 * that connection.
 */
#include "game/shop/CanvaPrincipal.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/util/NumberFormat.h"
#include "game/menus/Visibilidad.h"
#include "game/player/Player.h"
#include "game/state/PlayerData.h"

PJ_REGISTER_COMPONENT(CanvaPrincipal)

void CanvaPrincipal::declare(eng::Fields<CanvaPrincipal>& f) {
    f.field("RecordCanva", &CanvaPrincipal::RecordCanva)
        .field("Recordmaximo", &CanvaPrincipal::Recordmaximo)
        .field("SliderExperienceCanva", &CanvaPrincipal::SliderExperienceCanva)
        .field("RebotesText", &CanvaPrincipal::RebotesText)
        .field("CristalesText", &CanvaPrincipal::CristalesText)
        .field("CoinText", &CanvaPrincipal::CoinText)
        .field("CorazonText", &CanvaPrincipal::CorazonText)
        .field("NivelText", &CanvaPrincipal::NivelText)
        .field("MisionRebote", &CanvaPrincipal::MisionRebote)
        .field("Personaje", &CanvaPrincipal::Personaje)
        .field("personajes", &CanvaPrincipal::personajes)
        .field("Tutorial2", &CanvaPrincipal::Tutorial2)
        .method("CargarDatos", &CanvaPrincipal::CargarDatos);
}

// The cast drops the fraction: 12.9 is formatted as 12.
std::string CanvaPrincipal::FormatoLecturaConsumible(float Consumible) {
    return eng::FormatCounter(static_cast<long long>(Consumible));
}

std::string CanvaPrincipal::FormatoLectura(float Altura) { return eng::FormatHeight(Altura); }

void CanvaPrincipal::CargarDatos() {
    PlayerData& d = PlayerData::Instance();
    d.Load();
    ReboteCanva = d.Rebote;
    CoinCanva = d.CoinData;
    CristalesCanva = d.CristalData;
    CorazonesCanva = d.corazones;
    PlayerNivel = d.NivelPlayerData;
    ExperienciaPorNivelMisiones = d.ExperienciPorNivelData;
    ExperienciaObtenidaMision = d.ExperienciaObtenidaData;
}

void CanvaPrincipal::start() {
    CargarDatos();
    // The field's own value is the fallback when no record is stored.
    Recordmaximo = eng::platform().prefs->GetFloat("RecordMaximo", Recordmaximo);
    menu::Escribir(RecordCanva, FormatoLectura(Recordmaximo));

    // Switches on a component by type name. An empty reference or a host without that type is
    // passed over.
    auto encender = [](const eng::Ref<eng::Object>& host, std::string_view tipo) {
        if (eng::Object* o = host.tryGet())
            if (eng::Component* c = menu::ComponentePorTipo(*o, tipo)) c->setEnabled(true);
    };
    encender(MisionRebote, "MisionesRebotes");
    encender(Personaje, "Personajes");
    encender(personajes, "Personajes");
    encender(Tutorial2, "Tutorial");
}

void CanvaPrincipal::update() {
    // The search repeats every frame while the reference is empty, so a player created later is
    // picked up.
    if (!player_) player_ = world().findObjectOfType<Player>();
    menu::Escribir(RebotesText, FormatoLecturaConsumible(static_cast<float>(ReboteCanva)));
    menu::Escribir(CoinText, FormatoLecturaConsumible(static_cast<float>(CoinCanva)));
    menu::Escribir(CorazonText, FormatoLecturaConsumible(static_cast<float>(CorazonesCanva)));
    menu::Escribir(CristalesText, FormatoLecturaConsumible(static_cast<float>(CristalesCanva)));
    menu::Escribir(NivelText, FormatoLecturaConsumible(static_cast<float>(PlayerNivel)));
    // The bar shows the record's experience towards the next level with or without a
    // character in the scene: the menu has none, and a bar left as the scene drew it
    // would read empty whatever the player has earned.
    if (eng::Slider* s = SliderExperienceCanva.tryGet()) {
        // A record whose experience per level is 0 shows an empty bar, not a division by it.
        s->maxValue = static_cast<float>(std::max(1, ExperienciaPorNivelMisiones));
        // With 0 per level the range is 1 and the value 0; with 30 of 100 they are 100 and 30.
        s->setValue(ExperienciaPorNivelMisiones > 0 ? static_cast<float>(ExperienciaObtenidaMision) : 0.0f);
    }
    if (player_) Suscribir();
}

void CanvaPrincipal::Suscribir() {
    Player* p = player_.tryGet();
    // The address alone is no proof: a new player could be allocated where a destroyed one was, so
    // the reference must be live as well.
    if (!p || (p == suscrito_ && suscritoRef_)) return;
    // The previous player may still exist, and would otherwise go on calling this bar.
    if (Player* viejo = suscritoRef_.tryGet()) viejo->OnExperienciaCambiada.disconnect(suscripcion_);
    suscripcion_ = p->OnExperienciaCambiada.connect([this](int actual, int maxima) { ActualizarSlider(actual, maxima); });
    suscrito_ = p;
    suscritoRef_ = p;
}

void CanvaPrincipal::ActualizarSlider(int experienciaActual, int experienciaMaxima) {
    eng::Slider* s = SliderExperienceCanva.tryGet();
    if (!s) return;
    s->maxValue = static_cast<float>(std::max(1, experienciaMaxima));
    s->setValue(experienciaMaxima > 0 ? static_cast<float>(experienciaActual) : 0.0f);
}

void CanvaPrincipal::onDestroy() {
    // The connected lambda holds this component's raw pointer, so a player that outlives it would
    // call into a destroyed object.
    if (Player* p = suscritoRef_.tryGet()) p->OnExperienciaCambiada.disconnect(suscripcion_);
    suscritoRef_ = nullptr;
    suscrito_ = nullptr;
}
