#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {
class Button;
class Text;
}

// The menu's scene buttons: level world, back to the start, shop scene, endless run
// after a 4-second pause, quit. Entering its scene makes game time run again.
class Escenas : public eng::Component {
public:
    int ReboteEventoEscenas = 0;
    int CoinPanel = 0;
    eng::Ref<eng::Button> InfinitoBoton;
    // Optional: the endless button's label, which counts the wait down once pressed.
    eng::Ref<eng::Text> TextoCuenta;

    void botonNiveles(std::string niveles);
    void pantallaprincipal(std::string pantallaInicial);
    void Tienda(std::string tienda);
    void Infinito(std::string RebotesInfinitos);
    void SalirJuego();
    void GuardarDatos();

    void awake() override;
    void start() override;

    static void declare(eng::Fields<Escenas>& f);

private:
    eng::Routine TiempoParaCambiarEscena(float tiempo);
};
