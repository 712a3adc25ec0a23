#pragma once
#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {
class AudioSource;
class Button;
class Image;
class Rigidbody;
}  // namespace eng

// Itachi's ability: the button, usable once until the next pillar contact,
// moves the character 4 units up and opens a shooting portal there; touching
// one of four hazard kinds throws the character 300 units up out of harm's way.
class ItachiSharingam : public eng::Component {
public:
    static constexpr float kSubidaTeletransporte = 4;
    static constexpr float kSubidaEscape = 300;

    eng::Ref<eng::Image> ItachiIcono;
    eng::TemplateRef Agujero;
    eng::Ref<eng::AudioSource> TeletransportarSonido;
    eng::Ref<eng::Button> BotonHab;
    float VelocidadTeletransportacion = 0;

    void Teletransporte();
    void MoverArriba(float Desplazamiento);
    float usos() const { return UsoHab; }

    void start() override;
    void update() override;
    void onCollisionEnter(const eng::Collision& c) override;
    void onTriggerEnter(eng::Collider& other) override;
    static void declare(eng::Fields<ItachiSharingam>& f);

private:
    void LlevarAcompanantes(eng::Vec3 arriba);

    eng::Ref<eng::Rigidbody> rb;
    float CantidadUso = 1;
    float UsoHab = 0;
    bool Suelo = false;
};
