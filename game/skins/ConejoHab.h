#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {
class AudioSource;
class Button;
class Rigidbody;
class Text;
}  // namespace eng

class Player;

// Conejo's ability: every pillar contact counts; each six counted contacts
// give one use of the super jump (three at most), shown by the indicators.
class ConejoHab : public eng::Component {
public:
    static constexpr int kContactosPorUso = 6;
    static constexpr int kLimite = 17;  // counting stops above this

    eng::Ref<eng::AudioSource> SonidoSalto;
    eng::Ref<eng::Button> BotonHab;
    float FuerzaSalto = 0;
    eng::Ref<eng::Text> CantidadUsoText;
    int RebotesHabilidad = 0;
    eng::Ref<eng::Object> SaltoIcono1, SaltoIcono2, SaltoIcono3;

    void SuperSalto();
    void CalcularUsoHabilidad();
    int usos() const { return UsoHab; }
    bool limite() const { return LimiteUso; }

    void start() override;
    void onCollisionEnter(const eng::Collision& c) override;
    static void declare(eng::Fields<ConejoHab>& f);

private:
    eng::Ref<eng::Rigidbody> rb;
    float fuerza = 7.5f;
    int UsoHab = 0;
    bool Suelo = false;
    bool LimiteUso = false;
    eng::Ref<Player> player;
};
