#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {
class Animator;
class AudioSource;
class Image;
}  // namespace eng
class IconoManager;
class Player;

// Byakugan's ability: every tenth landing on an ordinary pillar opens a vision
// of 15 s in which the hazard markers show fully, with the ability's icon in the
// icon row.
class ByakugamHabilidad : public eng::Component {
public:
    static constexpr double kDuracion = 15;

    int toquePilar = 0;
    int CantidadToque = 10;
    eng::Ref<eng::Object> ByakuganActivado;
    eng::Ref<eng::Animator> Byakugam;
    bool ByakugamBool = false;
    eng::Ref<eng::AudioSource> ActivarByakugamSonido;
    eng::Ref<IconoManager> Iconomanager;
    eng::Ref<eng::Image> HabilidadIcono;
    std::vector<eng::Ref<eng::Object>> AlertaIcono;
    std::string TagAlerta = "Alerta";

    void Alerta(float Alpha);
    void ActivarIcono();
    void DesactivarIconos();
    void AlertaTiempo(float Tiempo);

    void start() override;
    void update() override;
    void onCollisionEnter(const eng::Collision& c) override;
    static void declare(eng::Fields<ByakugamHabilidad>& f);

private:
    eng::Routine Vision();

    bool HabilidadActiva = false;
    eng::Ref<Player> player;
};
