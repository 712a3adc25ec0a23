#pragma once
#include "engine/core/Routine.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"
#include "game/enemies/RetiroDiferido.h"

// The magnet enemy: hovers above the nearest character in sight, holds a ball
// under itself and drops it after a wait. The player's shots and thrown stars
// kill it; that is the only way it counts a kill.
class ImanEnemigo : public RetiroDiferido {
public:
    static constexpr double kEsperaPreparar = 2;
    static constexpr double kEsperaLanzar = 7;
    static constexpr float kBajadaBola = 0.1000055f;

    float DistaciaVista = 0;
    float Velocidad = 0;
    float AlturaSobrePlayer = 0;
    eng::Ref<eng::Transform> PlayerObjetivo;
    eng::TemplateRef EnemigoBola;
    eng::Ref<eng::Object> BolaActual;
    bool BolaLista = false;
    bool EsperandoParaLanzar = false;

    void fixedUpdate() override;
    void onTriggerEnter(eng::Collider& other) override;
    static void declare(eng::Fields<ImanEnemigo>& f);

private:
    void BuscarJugador();
    void PrepararBola();
    void LanzarBola();
    eng::Routine EsperarParaPreparar(float Tiempo);
    eng::Routine TiempoLanzar(float Tiempo);
    void OlvidarBolaPerdida();
    void GuardarDatos();
};
