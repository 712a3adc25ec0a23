#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"

// Itachi's portal: for 8 s it fires a homing shot every interval at the objects
// of its target tags, taking them in turn.
class PortalItiachi : public eng::Component {
public:
    static constexpr double kVida = 8;

    std::vector<eng::Ref<eng::Transform>> EnemigoCercano;
    eng::TemplateRef DisparosPref;
    std::vector<std::string> TagEnemigos;
    float IntervaloDisparos = 1;
    float Velocidad = 800;

    void IniciarDisparos();
    void TiempoDestruir(float Tiempo);
    int indice() const { return EnemigoIndex; }

    void start() override;
    void fixedUpdate() override;
    static void declare(eng::Fields<PortalItiachi>& f);

private:
    eng::Routine Vida();
    eng::Routine Repetir();
    void ListarObjetivos();

    int EnemigoIndex = 0;
    bool disparos = true;
};
