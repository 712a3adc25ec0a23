#pragma once
#include "engine/core/Routine.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/core/Component.h"

namespace eng {
class Animator;
class AudioSource;
}  // namespace eng

// The star companion: finds the nearest enemy ("Enemigo") within its sight,
// turns towards it and fires volleys of homing shots at it. Its sight grows with
// the star's upgrade level and, from level 4, widens for 5 s on a fresh yellow pillar.
class EstrellaVentaja : public eng::Component {
public:
    static constexpr double kEsperaDisparos = 5;
    static constexpr double kDuracionVista50 = 5;
    static constexpr float kParpadeo = 10;

    int EstrellaNivel = 0;
    eng::TemplateRef DisparoPrefbs;
    eng::Ref<eng::Animator> animator;
    float VistaDisparoBase = 10;
    float VistaDisparoNivel = 0;
    float VelocidadDisparo = 800;  // not read
    float VelocidadRotacion = 5;
    bool Disparar = false;
    bool CorutinaActiva = false;
    int CantidadDisparo = 0;
    eng::Ref<eng::Object> enemigoObjetivo;
    eng::Ref<eng::AudioSource> AparecerEstrella;

    void CargarDatos();
    void CalcularVista();
    void Vista50();
    eng::Object* DetectarEnemigo() const;
    void DispararEstrellas();
    void RotarHaciaEnemigo(eng::Object& objetivo);
    void FinPestaneo();

    void start() override;
    void fixedUpdate() override;
    void update() override;
    void onCollisionEnter(const eng::Collision& c) override;
    static void declare(eng::Fields<EstrellaVentaja>& f);

private:
    eng::Routine VolveNormal();
    eng::Routine SecuenciaDisparos(float Tiempo);
    eng::Routine PestañarTiempo(float Tiempo);
};
