#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/scene/TypeRegistry.h"
#include "game/skins/ProbabilidadPollo.h"

namespace eng {
class Animator;
}

// Pollo's ability: each landing on an ordinary pillar has a one-in-ten chance to
// drop one thing, chosen by weight from the table, where the character is.
class PolloPlayer : public eng::Component {
public:
    static constexpr float kProbabilidad = 0.1f;

    std::vector<ProbabilidadPollo> ElementosObjectos;
    eng::Ref<eng::Animator> animator;

    void GenerarElementos();
    void Detener(float Tiempo);
    // The entry a draw of `r` in [0, total] falls on, walking the table in order.
    std::optional<size_t> Elegir(float r) const;

    void start() override;
    void onCollisionEnter(const eng::Collision& c) override;
    static void declare(eng::Fields<PolloPlayer>& f);

private:
    eng::Routine Espera();
};
