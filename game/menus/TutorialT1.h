#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {
class Button;
class Text;
}  // namespace eng
class Player;

// The tutorial level's opening: the character stays switched off through a countdown
// over the instruction texts; then it runs, and a confirmation button clears the texts
// and frees the hold buttons.
class TutorialT1 : public eng::Component {
public:
    static constexpr float kPaso = 0.1f;

    eng::Ref<Player> player;
    eng::Ref<eng::Object> Texto1, Texto2, Texto3, Texto5;
    eng::Ref<eng::Text> CuentaRegresivaText;
    float CuentaRegresiva = 10;
    eng::Ref<eng::Button> BotonEntendido;
    std::vector<eng::Ref<eng::Button>> BotonesMovimientos;

    eng::Routine TiempoDeHabilitarBotonEntendido(float Tiempo);
    void EsconderTexto();

    // The label of a countdown value: one decimal and "S".
    static std::string TextoCuenta(float valor);

    void awake() override;
    void start() override;

    static void declare(eng::Fields<TutorialT1>& f);
};
