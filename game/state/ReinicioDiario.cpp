#include "game/state/ReinicioDiario.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/state/PlayerData.h"

PJ_REGISTER_COMPONENT(ReinicioDiario)

namespace {

// What the process knows of today: the date judged, the stamp as the judgement and the acts
// since left it (a stamp that is no longer that one was written by something else, a new
// record: judged again), and which acts are done.
struct Hoy {
    const eng::Platform* platform = nullptr;
    int64_t fecha = -1;
    int64_t sello = 0;
    bool nuevo = false;
    bool hecho[2] = {false, false};
};

Hoy& hoy() {
    static Hoy h;
    return h;
}

Hoy& Actual() {
    PlayerData& d = PlayerData::Instance();
    const eng::DateTime ahora = eng::platform().clock->nowLocal();
    Hoy& h = hoy();
    if (h.platform == &eng::platform() && h.fecha == ahora.date().ticks && h.sello == d.LastResetTimeBinary) return h;
    h = Hoy{&eng::platform(), ahora.date().ticks};
    const eng::DateTime sello = d.LastResetTimeData();
    switch (ReinicioDiario::Juzgar(sello, ahora)) {
        case ReinicioDiario::Dia::Nuevo: h.nuevo = true; break;
        case ReinicioDiario::Dia::SelloAdelantado:
            eng::log::warningf("El último reinicio diario ({}) está más de un día por delante del reloj: se toma como hecho ahora",
                               sello.toString());
            d.SetLastResetTimeData(ahora);
            try {
                d.SaveData();
            } catch (const eng::IoError& e) {
                // Kept in memory: the next save of the record carries it.
                eng::log::warningf("No se pudo guardar el reinicio diario: {}", e.what());
            }
            break;
        case ReinicioDiario::Dia::Mismo: break;
    }
    h.sello = d.LastResetTimeBinary;
    return h;
}

}  // namespace

ReinicioDiario::Dia ReinicioDiario::Juzgar(const eng::DateTime& ultimoReinicio, const eng::DateTime& ahoraLocal) {
    if (ultimoReinicio.date() < ahoraLocal.date()) return Dia::Nuevo;
    if (ultimoReinicio.ticks - ahoraLocal.ticks > eng::DateTime::kTicksPerDay) return Dia::SelloAdelantado;
    return Dia::Mismo;
}

bool ReinicioDiario::Pendiente(Acto acto) {
    const Hoy& h = Actual();
    return h.nuevo && !h.hecho[static_cast<int>(acto)];
}

void ReinicioDiario::Hecho(Acto acto) {
    Hoy& h = Actual();
    h.hecho[static_cast<int>(acto)] = true;
    PlayerData& d = PlayerData::Instance();
    d.SetLastResetTimeData(eng::platform().clock->nowLocal());
    h.sello = d.LastResetTimeBinary;
}

void ReinicioDiario::OlvidarParaPruebas() { hoy() = Hoy{}; }

bool ReinicioDiario::DiaNuevo() const { return Actual().nuevo; }

void ReinicioDiario::awake() {
    PlayerData::Instance().Load();
    (void)Actual();
}
