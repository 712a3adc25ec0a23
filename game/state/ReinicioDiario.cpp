#include "game/state/ReinicioDiario.h"

#include "engine/platform/Platform.h"
#include "game/state/PlayerData.h"

PJ_REGISTER_COMPONENT(ReinicioDiario)

bool ReinicioDiario::EsDiaNuevo(const eng::DateTime& ultimoReinicio, const eng::DateTime& ahoraLocal) {
    return ultimoReinicio.date() < ahoraLocal.date() || ultimoReinicio > ahoraLocal;
}

void ReinicioDiario::awake() {
    PlayerData& d = PlayerData::Instance();
    d.Load();
    diaNuevo_ = EsDiaNuevo(d.LastResetTimeData(), eng::platform().clock->nowLocal());
}

void ReinicioDiario::MarcarReinicio() {
    if (!diaNuevo_ || marcado_) return;
    marcado_ = true;
    PlayerData& d = PlayerData::Instance();
    d.SetLastResetTimeData(eng::platform().clock->nowLocal());
    d.SaveData();
}
