#pragma once
#include "game/shop/TarjetaMejora.h"

// The heart advantage's card: no levels; shown once owned, with a one-time notice.
// It never writes the record.
class CorazonManager : public TarjetaMejora {
public:
    eng::Ref<eng::Object> PanelCorazon;
    eng::Ref<eng::Object> CorazonNotificacion;
    bool Notificado = false;

    const char* TipoRecargable() const override { return "CorazonManager"; }
    static void declare(eng::Fields<CorazonManager>& f);

protected:
    int* CopiaCantidad() override { return &CorazaonVentaja; }
    eng::Ref<eng::Object>* ObjetoPanel() override { return &PanelCorazon; }
    eng::Ref<eng::Object>* ObjetoNotificacion() override { return &CorazonNotificacion; }
    bool* BanderaNotificado() override { return &Notificado; }
    const char* ClaveNotificado() const override { return "NotificadoCorazon"; }
    void Leer(const PlayerData& d) override;
    void Escribir(PlayerData&) const override {}

private:
    int CorazaonVentaja = 0;
};
