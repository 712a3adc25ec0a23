#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {
class AudioSource;
class Button;
class Rigidbody;
}  // namespace eng

// The red ninja's ability: one charge, spent by the grapple button to throw a
// rope to the nearest ninja point in reach and pull the character onto it.
// Touching a ninja point collects it (charge back, a boost up, a shuriken);
// every landing on an ordinary pillar also throws a shuriken and refills.
class NinjaHabilidad : public eng::Component {
public:
    float VelocidadDezplasamiento = 15;  // pull speed, units per second
    float RangoDeTraslado = 2;           // reach of the rope
    int CantidadAcumulada = 0;
    int AcumulacionTotal = 1;
    eng::Ref<eng::Button> BotonTraslado;
    std::vector<eng::Ref<eng::Object>> PuntoNinja;
    std::string TagPuntoNinja = "PuntoNinja";
    eng::TemplateRef ShurikenPrefb;
    eng::Ref<eng::AudioSource> LanzarShurikenSonido;
    eng::Ref<eng::AudioSource> Deslizar;
    eng::Ref<eng::Object> NinjaIcono;
    eng::TemplateRef SogaPrefb;
    float VelocidadSoga = 20;  // the rope shows for its length / this, in seconds

    void Traslado();
    void DesplazamientoCompleto(eng::Vec2 Destino);
    void AnimarSogaHastaDestino(eng::Vec3 Destino);
    void MoverJugadorHastaDestino(eng::Vec2 Destino);

    // The rope now shown, if any.
    eng::Object* soga() const { return SogaIntancia.tryGet(); }
    // False once start found settings under which a grapple could never end.
    bool grapaUtilizable() const { return utilizable_; }

    void start() override;
    void fixedUpdate() override;
    void update() override;
    void onCollisionEnter(const eng::Collision& c) override;
    void onTriggerEnter(eng::Collider& other) override;
    static void declare(eng::Fields<NinjaHabilidad>& f);

private:
    // The listed point nearest in the plane (earlier listed on a tie), or none.
    eng::Object* PuntoMasCercano(float& distancia) const;
    bool PuntoAlAlcance() const;
    void MostrarAlcance(eng::Button& boton, bool alAlcance);

    eng::Routine Completo(eng::Vec2 destino);
    eng::Routine Soga(eng::Vec3 destino);
    eng::Routine Mover(eng::Vec2 destino);
    void DetenerGrapa();
    void LanzarShuriken();
    void Recargar();

    eng::Ref<eng::Rigidbody> rb;
    float fuerza = 12;  // upward speed when a ninja point is collected
    bool AcumulacionTotal3 = false;
    eng::Ref<eng::Object> SogaIntancia;
    bool utilizable_ = true;
    // What the button draws inside it, with the alpha the scene gave it.
    struct Dibujo {
        eng::Ref<eng::Component> componente;
        float alfa;
    };
    std::vector<Dibujo> dibujosBoton_;
    bool alcanceMostrado_ = false;
};
