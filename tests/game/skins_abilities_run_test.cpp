// The button and self-firing abilities of the rope ninja, the sage, Itachi,
// Byakugan, Pollo and Poke, each on its own body in the real endless scene:
// real contacts with real pillar, enemy and pickup templates, buttons through
// the UI, gains read back from the file.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/enemies/EnemigoComun.h"
#include "game/enemies/ImanEnemigo.h"
#include "game/skins/ByakugamHabilidad.h"
#include "game/skins/IconoManager.h"
#include "game/skins/ItachiSharingam.h"
#include "game/skins/NarutoSabioHabilidad.h"
#include "game/skins/NinjaHabilidad.h"
#include "game/skins/PokeBallHabilidad.h"
#include "game/skins/PolloPlayer.h"
#include "game/skins/DisparosItachi.h"
#include "game/skins/PortalItiachi.h"
#include "game/world/SeguidorDeAltura.h"
#include "tests/game/enemigos_fixture.h"
#include "support/CarreraInfinito.h"

namespace {

constexpr int kPoke = 4, kPollo = 5, kItachi = 6, kByakugan = 9, kNinja = 10, kSabio = 11;

int Contar(eng::World& w, const std::string& nombre) { return enemigos::cuantos(w, nombre); }

eng::Object* Primero(eng::World& w, const std::string& nombre) {
    for (auto& o : w.objects())
        if (!o->destroyed() && o->name() == nombre) return o.get();
    return nullptr;
}

// The endless scene with every skin owned and skin `id` selected.
class ConHabilidad {
public:
    // Without `conPila` the run world is switched off and its pillars cleared, so
    // nothing but the test's own objects stands where the abilities are tried; two
    // pillars then stand apart, below the start, for landings.
    ConHabilidad(int id, std::string cuerpo, uint32_t semilla = 1, bool conPila = false)
        : c_(semilla,
             [id](PlayerData& d) {
                 d.MarceanoData = d.PlayaData = d.PokeData = d.PolloData = d.SharingamItachiData = d.ConejoPlayerData =
                     d.BolonData = d.ByakuganData = d.NinjaRojoData = d.NarutoSabioData = 1;
                 d.ExperienciPorNivelData = 1000;  // no level up inside a test
                 eng::platform().prefs->SetInt("SkinSeleccionada", id);
             }),
          cuerpo_(std::move(cuerpo)) {
        if (!conPila) {
            c_.mapa().setEnabled(false);
            for (auto& p : c_.mapa().PlataformasActivas)
                if (eng::Object* o = p.tryGet()) w().destroy(*o);
            c_.mapa().PlataformasActivas.clear();
            rojo_ = &w().instantiate(std::string("Pilar00Ancho"), eng::Vec3{-2.4f, -6, 1}, 0.0f);
            amarillo_ = &w().instantiate(std::string("Pilar03Amarillo"), eng::Vec3{2.4f, -6, 1}, 0.0f);
        }
        h().frames(1);
    }

    Carrera& c() { return c_; }
    eng::Harness& h() { return c_.h(); }
    eng::World& w() { return h().world(); }
    eng::Object& cuerpo() { return h().object(cuerpo_); }
    eng::Rigidbody& rb() { return *cuerpo().getComponent<eng::Rigidbody>(); }
    Player& player() { return *cuerpo().getComponent<Player>(); }
    eng::Vec3 pos() { return cuerpo().transform().position(); }
    std::string ruta(const std::string& hijo) { return cuerpo_ + "/" + hijo; }
    int experiencia() { return c_.enDisco()["ExperienciaObtenidaData"].get<int>(); }

    // Sets the body down at rest just above an ordinary ("Pilar") or yellow pillar and
    // waits for the bounce it gives.
    void aterrizar(bool enRojo = true) {
        eng::Object& p = enRojo ? *rojo_ : *amarillo_;
        const eng::Vec3 donde = p.transform().position();
        cuerpo().transform().setPosition({donde.x, donde.y + 0.225f + 0.4f, 0});
        rb().setVelocity({0, 0});
        ASSERT_TRUE(h().runUntil([&] { return rb().velocity().y > 5; }, 2));
        h().frames(2);
    }
    // Holds the body still, floating where it is (no gravity, no pillar), for the time of a check.
    void flotar(eng::Vec3 donde) {
        rb().setGravityScale(0);
        cuerpo().transform().setPosition(donde);
        rb().setVelocity({0, 0});
    }

private:
    Carrera c_;
    std::string cuerpo_;
    eng::Object* rojo_ = nullptr;
    eng::Object* amarillo_ = nullptr;
};

}  // namespace

// ---------------------------------------------------------------- rope grapple

TEST(RopeGrapple, AClickPullsTheNinjaOntoThePointWhichIsCollectedForChargeBoostAndAShuriken) {
    ConHabilidad s(kNinja, "JugadorNinjaRojo");
    auto& ninja = *s.cuerpo().getComponent<NinjaHabilidad>();
    EXPECT_EQ(ninja.CantidadAcumulada, 1);
    EXPECT_TRUE(s.h().object(s.ruta("CanvasHabilidad/NinjaIcono")).activeSelf());

    s.flotar({0, 10, 0});
    eng::Ref<eng::Object> punto(&s.w().instantiate(std::string("PuntoNinjaElemento"), eng::Vec3{1.5f, 10, 1}, 0.0f));
    s.h().frames(1);
    // Fully opaque while a grapple ability is live.
    EXPECT_FLOAT_EQ(punto->getComponent<eng::SpriteRenderer>()->color.a, 1.0f);
    ASSERT_EQ(ninja.PuntoNinja.size(), 1u);

    const int xp = s.experiencia();
    s.c().tocar(s.ruta("CanvasHabilidad/BotonHabilidad"));
    s.h().frames(1);
    EXPECT_EQ(ninja.CantidadAcumulada, 0);
    EXPECT_FALSE(s.h().object(s.ruta("CanvasHabilidad/NinjaIcono")).activeSelf());
    eng::Object* soga = ninja.soga();
    ASSERT_NE(soga, nullptr);
    EXPECT_NEAR(soga->transform().rotation(), -90.0f, 0.01f);  // pointing right: the angle less 90
    EXPECT_NEAR(soga->transform().find("Soga")->transform().localScale().y, 1.5f, 0.01f);
    EXPECT_NEAR(soga->transform().position().x, 0.0f, 0.01f);

    // Rope, pull, and the point's own trigger collects it.
    bool impulso = false;
    ASSERT_TRUE(s.h().runUntil(
        [&] {
            impulso = impulso || s.rb().velocity().y > 11;
            return !punto || punto->destroyed();
        },
        2));
    s.h().frames(1);
    EXPECT_TRUE(impulso || s.rb().velocity().y > 11);
    EXPECT_EQ(ninja.CantidadAcumulada, 1);
    EXPECT_TRUE(ninja.PuntoNinja.empty());
    EXPECT_EQ(Contar(s.w(), "ShurikenNinja"), 1);
    // The pull ends on the point and the rope goes with it, within a few fixed steps.
    EXPECT_TRUE(s.h().runUntil([&] { return ninja.soga() == nullptr; }, 0.1));
    EXPECT_NEAR(s.pos().x, 1.5f, 0.01f);
    s.flotar(s.pos());

    // The shuriken rises for 5 s, then goes for a point of experience.
    s.h().seconds(5.2);
    EXPECT_EQ(Contar(s.w(), "ShurikenNinja"), 0);
    EXPECT_EQ(s.experiencia(), xp + 1);
}

TEST(RopeGrapple, ReachLandingsAndASecondClickThatReplacesARunningGrapple) {
    ConHabilidad s(kNinja, "JugadorNinjaRojo");
    auto& ninja = *s.cuerpo().getComponent<NinjaHabilidad>();
    const float alcance = ninja.RangoDeTraslado;

    // Too near or out of reach: nothing, the charge stays.
    for (float d : {0.05f, alcance + 0.5f}) {
        SCOPED_TRACE(d);
        s.flotar({0, 10, 0});
        // A bare point, so that one standing on the character is not collected by touch.
        eng::Object& p = s.w().createObject("Punto");
        p.setTag("PuntoNinja");
        p.transform().setPosition({0, 10 + d, 1});
        s.h().frames(1);
        s.c().tocar(s.ruta("CanvasHabilidad/BotonHabilidad"));
        s.h().frames(2);
        EXPECT_EQ(ninja.CantidadAcumulada, 1);
        EXPECT_EQ(ninja.soga(), nullptr);
        s.w().destroy(p);
        s.h().frames(1);
    }

    // Two points as near: the one listed first.
    {
        s.flotar({0, 10, 0});
        std::vector<eng::Ref<eng::Object>> puntos;
        for (float x : {1.0f, -1.0f}) {
            eng::Object& p = s.w().createObject("Punto");
            p.setTag("PuntoNinja");
            p.transform().setPosition({x, 10, 1});
            puntos.emplace_back(&p);
            s.h().frames(1);
        }
        s.c().tocar(s.ruta("CanvasHabilidad/BotonHabilidad"));
        s.h().frames(1);
        ASSERT_NE(ninja.soga(), nullptr);
        EXPECT_NEAR(ninja.soga()->transform().rotation(), -90.0f, 0.01f);  // to the right
        s.h().seconds(0.5);
        EXPECT_NEAR(s.pos().x, 1.0f, 0.01f);
        for (auto& p : puntos)
            if (p) s.w().destroy(*p);
        ninja.CantidadAcumulada = 1;
        s.h().frames(1);
    }

    // A yellow landing does nothing; an ordinary one throws a shuriken and keeps the charge at 1.
    s.rb().setGravityScale(1);
    s.aterrizar(false);
    EXPECT_EQ(Contar(s.w(), "ShurikenNinja"), 0);
    s.aterrizar(true);
    EXPECT_EQ(Contar(s.w(), "ShurikenNinja"), 1);
    EXPECT_EQ(ninja.CantidadAcumulada, 1);
    EXPECT_EQ(s.c().audio().playCount("lanzar_shuriken"), 1u);

    // A second grapple while the first still runs (the charge back from a landing) stops
    // the first: the character ends on the second point, under one rope.
    s.flotar({0, 20, 0});
    eng::Ref<eng::Object> primero(&s.w().instantiate(std::string("PuntoNinjaElemento"), eng::Vec3{1.5f, 20, 1}, 0.0f));
    eng::Ref<eng::Object> segundo(&s.w().instantiate(std::string("PuntoNinjaElemento"), eng::Vec3{-2, 22.5f, 1}, 0.0f));
    s.h().frames(1);
    s.c().tocar(s.ruta("CanvasHabilidad/BotonHabilidad"));  // to the nearer, 1.5 to the right
    s.h().frames(2);
    ASSERT_NE(ninja.soga(), nullptr);
    ninja.CantidadAcumulada = 1;
    // Now nearer the other one, with the first rope still shown.
    s.cuerpo().transform().setPosition({-1.5f, 22, 0});
    s.c().tocar(s.ruta("CanvasHabilidad/BotonHabilidad"));
    s.h().frames(1);
    EXPECT_EQ(Contar(s.w(), "SogaNinja"), 1);
    ASSERT_TRUE(s.h().runUntil([&] { return !segundo || segundo->destroyed(); }, 2));
    s.h().frames(3);
    s.flotar(s.pos());
    s.h().frames(30);
    EXPECT_NEAR(s.pos().x, -2.0f, 0.05f);  // never dragged back towards the first point
    EXPECT_TRUE(primero && !primero->destroyed());
    EXPECT_EQ(ninja.soga(), nullptr);
}

// The grapple's button says whether a press can do anything: locked with no point in
// the rope's reach (none, too near, too far), pressable once one is.
TEST(RopeGrapple, TheButtonLooksLockedWhileNoNinjaPointIsInReach) {
    ConHabilidad s(kNinja, "JugadorNinjaRojo");
    auto& ninja = *s.cuerpo().getComponent<NinjaHabilidad>();
    auto& boton = s.h().component<eng::Button>(s.ruta("CanvasHabilidad/BotonHabilidad"));
    auto& etiqueta = *boton.object().getComponentInChildren<eng::Text>(true);
    float alfaAbierto = 0, alfaCerrado = 1;
    s.flotar({0, 10, 0});
    s.h().frames(1);
    EXPECT_FALSE(boton.interactable);
    eng::Object& p = s.w().createObject("Punto");
    p.setTag("PuntoNinja");
    struct Caso {
        float lejos;
        bool pulsable;
    };
    for (const Caso& c : {Caso{0.05f, false}, Caso{ninja.RangoDeTraslado + 0.5f, false}, Caso{1.5f, true},
                          Caso{ninja.RangoDeTraslado, true}}) {
        SCOPED_TRACE(c.lejos);
        p.transform().setPosition({0, 10 + c.lejos, 1});
        s.h().frames(1);
        EXPECT_EQ(boton.interactable, c.pulsable);
        EXPECT_EQ(boton.tint().a < boton.normalColor.a, !c.pulsable);
        (c.pulsable ? alfaAbierto : alfaCerrado) = etiqueta.color.a;
    }
    // Its label fades with it, not only its fill.
    EXPECT_LT(alfaCerrado, alfaAbierto / 2);
    s.w().destroy(p);
    s.h().frames(2);
    EXPECT_FALSE(boton.interactable);
    EXPECT_FLOAT_EQ(etiqueta.color.a, alfaCerrado);
}

TEST(RopeGrapple, TheRunPlacesNinjaPointsAsEntrySixOpaqueOnlyWhileTheNinjaClimbs) {
    for (const auto& [id, cuerpo, alfa] : {std::tuple{kNinja, "JugadorNinjaRojo", 1.0f}, std::tuple{kPollo, "JugadorPollo", 0.35f}}) {
        SCOPED_TRACE(cuerpo);
        ConHabilidad s(id, cuerpo, 1, true);
        MapaManager& mapa = s.c().mapa();
        ASSERT_EQ(mapa.ElementosObjectos.at(6).Objectos.name, "PuntoNinjaElemento");
        // Only entry 6 left with a weight: the next draw is a ninja point.
        for (size_t n = 0; n < mapa.ElementosObjectos.size(); ++n)
            if (n != 6) mapa.ElementosObjectos[n].Probabilidad = 0;
        mapa.GenerarElementos();
        s.h().frames(2);
        eng::Object* punto = Primero(s.w(), "PuntoNinjaElemento");
        ASSERT_NE(punto, nullptr);
        EXPECT_NEAR(punto->getComponent<eng::SpriteRenderer>()->color.a, alfa, 0.01f);
    }
}

TEST(RopeGrapple, AGrappleThatCouldNeverEndIsRefusedAtStart) {
    using enemigos::Json;
    struct Caso {
        const char* nombre;
        float velocidad, velocidadSoga;
        std::string soga;
    };
    const Caso casos[] = {
        {"pull speed 0", 0, 20, "SogaNinja"},
        {"rope speed 0", 15, 0, "SogaNinja"},
        {"rope without its Soga child", 15, 20, "DisparoItachi"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        Json ninja = {{"name", "Ninja"},
                      {"position", {0, 0}},
                      {"components",
                       {{{"type", "Rigidbody"}, {"gravityScale", 0}},
                        {{"type", "NinjaHabilidad"},
                         {"VelocidadDezplasamiento", k.velocidad},
                         {"VelocidadSoga", k.velocidadSoga},
                         {"ShurikenPrefb", "ShurikenNinja"},
                         {"SogaPrefb", k.soga},
                         {"NinjaIcono", "Ninja/Icono"},
                         {"PuntoNinja", {"Punto"}}}}},
                      {"children", {{{"name", "Icono"}}}}};
        Json punto = {{"name", "Punto"}, {"tag", "PuntoNinja"}, {"position", {1, 0}}};
        enemigos::Escena e(enemigos::escena({0, -20}, Json::array({ninja, punto})));
        e.h().frames(1);
        auto& hab = e.h().component<NinjaHabilidad>("Ninja");
        EXPECT_FALSE(hab.grapaUtilizable());
        EXPECT_FALSE(e.h().log().texts(eng::log::Level::Warning).empty());
        hab.Traslado();
        e.h().frames(30);
        EXPECT_EQ(hab.CantidadAcumulada, 1);
        EXPECT_EQ(hab.soga(), nullptr);
        EXPECT_FLOAT_EQ(e.h().object("Ninja").transform().position().x, 0.0f);
    }
}

TEST(RopeGrapple, AShurikenKillsAnEnemyForAKillAndAPointAndGivesNothingWhenTheSceneGoes) {
    ConHabilidad s(kNinja, "JugadorNinjaRojo");
    s.flotar({0, 10, 0});
    s.w().instantiate(std::string("EnemigoVolador"), eng::Vec3{0, 12, 0}, 0.0f);
    const int xp = s.experiencia();
    const int bajas = s.c().enDisco()["EnemigoDestruidoData"].get<int>();
    s.w().instantiate(std::string("ShurikenNinja"), s.pos(), 0.0f);
    ASSERT_TRUE(s.h().runUntil([&] { return Contar(s.w(), "ShurikenNinja") == 0; }, 1));
    s.h().frames(1);
    EXPECT_EQ(Contar(s.w(), "EnemigoVolador"), 0);
    EXPECT_EQ(s.c().enDisco()["EnemigoDestruidoData"].get<int>(), bajas + 1);
    EXPECT_EQ(s.experiencia(), xp + 1);

    // A shuriken still flying when the scene is replaced grants and saves nothing.
    s.w().instantiate(std::string("ShurikenNinja"), s.pos(), 0.0f);
    s.h().frames(1);
    const int antes = s.experiencia();
    s.h().loadScene("Jugar");
    s.h().frames(2);
    EXPECT_EQ(s.experiencia(), antes);
}

// ---------------------------------------------------------------- sage

TEST(SageClones, LandingsSendRasenshurikensAndAChargeThatTheButtonSpendsOnACloneJumpAndTheBoostOffIt) {
    ConHabilidad s(kSabio, "JugadorNarutoSabio");
    auto& sabio = *s.cuerpo().getComponent<NarutoSabioHabilidad>();
    const std::string boton = s.ruta("CanvasHabilidad/BotonHabilidad");

    s.c().tocar(boton);  // no charge yet
    s.h().frames(1);
    EXPECT_EQ(Contar(s.w(), "ClonNarutoAbajo"), 0);

    s.aterrizar(false);  // yellow: a rasenshuriken without its sound, and the charge
    EXPECT_EQ(Contar(s.w(), "Rasenshuriken"), 1);
    EXPECT_EQ(s.c().audio().playCount("rasenshuriken"), 0u);
    EXPECT_EQ(sabio.cargas(), 1);
    s.aterrizar(true);
    EXPECT_EQ(Contar(s.w(), "Rasenshuriken"), 2);
    EXPECT_EQ(s.c().audio().playCount("rasenshuriken"), 1u);
    EXPECT_EQ(sabio.cargas(), 1);

    // The clone jump: stopped, then the impulse alone (mass 0.5), a clone below.
    s.flotar({0, 10, 0});
    s.rb().setVelocity({1, -3});
    s.c().tocar(boton);
    s.h().frames(1);
    EXPECT_EQ(sabio.cargas(), 0);
    EXPECT_EQ(Contar(s.w(), "ClonNarutoAbajo"), 1);
    const eng::Vec3 clon = Primero(s.w(), "ClonNarutoAbajo")->transform().position();
    EXPECT_NEAR(clon.y, 10 - 1.4f, 0.05f);
    EXPECT_GT(s.rb().velocity().y, 8.0f);
    EXPECT_NEAR(s.rb().velocity().x, 0.0f, 0.01f);
    s.c().tocar(boton);  // spent
    s.h().frames(1);
    EXPECT_EQ(Contar(s.w(), "ClonNarutoAbajo"), 1);

    // Falling back onto the clone below: the stronger push, its sound, the clone gone.
    s.rb().setGravityScale(1);
    ASSERT_TRUE(s.h().runUntil([&] { return Contar(s.w(), "ClonNarutoAbajo") == 0; }, 6));
    s.h().frames(1);
    EXPECT_GT(s.rb().velocity().y, 10.0f);
    EXPECT_EQ(s.c().audio().playCount("salto_clon"), 1u);
}

TEST(SageClones, ARasenshurikenAtAnEnemyLeavesACloneAndLifetimesEnd) {
    ConHabilidad s(kSabio, "JugadorNarutoSabio");
    s.flotar({0, 10, 0});
    s.w().instantiate(std::string("EnemigoVolador"), eng::Vec3{-3, 12, 0}, 0.0f);
    s.w().instantiate(std::string("Rasenshuriken"), eng::Vec3{-3, 10.5f, 0}, 0.0f);
    s.w().instantiate(std::string("Rasenshuriken"), eng::Vec3{3, 10.5f, 0}, 0.0f);
    ASSERT_TRUE(s.h().runUntil([&] { return Contar(s.w(), "Rasenshuriken") == 1; }, 1));
    s.h().frames(1);
    EXPECT_EQ(Contar(s.w(), "EnemigoVolador"), 0);
    ASSERT_EQ(Contar(s.w(), "ClonNaruto"), 1);
    EXPECT_NEAR(Primero(s.w(), "ClonNaruto")->transform().position().x, -3.0f, 0.05f);
    s.h().seconds(5);
    EXPECT_EQ(Contar(s.w(), "Rasenshuriken"), 0);  // 5 s for the one that met nothing

    // A clone below that nobody touches goes 20 s after its start.
    s.w().instantiate(std::string("ClonNarutoAbajo"), eng::Vec3{3, 30, 0}, 0.0f);
    s.h().seconds(19.8);
    EXPECT_EQ(Contar(s.w(), "ClonNarutoAbajo"), 1);
    s.h().seconds(0.4);
    EXPECT_EQ(Contar(s.w(), "ClonNarutoAbajo"), 0);
}

// ---------------------------------------------------------------- Itachi

TEST(TeleportPortal, TheTeleportIsUsedOnceUntilAPillarAndItsPortalShootsTheEnemiesInTurn) {
    ConHabilidad s(kItachi, "JugadorSharingamItachi");
    auto& itachi = *s.cuerpo().getComponent<ItachiSharingam>();
    const std::string boton = s.ruta("CanvasHabilidad/BotonHabilidad");
    EXPECT_TRUE(s.h().object(s.ruta("CanvasHabilidad/ItachiIcono")).activeSelf());
    EXPECT_FLOAT_EQ(itachi.usos(), 1.0f);

    s.flotar({0, 10, 0});
    s.w().instantiate(std::string("EnemigoVolador"), eng::Vec3{-3, 18, 0}, 0.0f);
    s.w().instantiate(std::string("EnemigoVolador"), eng::Vec3{3, 18, 0}, 0.0f);
    s.rb().setVelocity({2, -4});
    s.c().tocar(boton);
    s.h().frames(1);
    EXPECT_NEAR(s.pos().y, 14.0f, 0.01f);
    EXPECT_FLOAT_EQ(s.rb().velocity().length(), 0.0f);
    EXPECT_EQ(s.c().audio().playCount("teletransporte"), 1u);
    ASSERT_EQ(Contar(s.w(), "PortalItachi"), 1);
    EXPECT_NEAR(Primero(s.w(), "PortalItachi")->transform().position().y, 14.0f, 0.01f);
    s.c().tocar(boton);  // used up
    s.h().frames(1);
    EXPECT_NEAR(s.pos().y, 14.0f, 0.01f);
    EXPECT_EQ(Contar(s.w(), "PortalItachi"), 1);

    // One shot at once, one a second, taking the two enemies in turn; each kills its
    // target for a kill and gives a point when it goes.
    const int xp = s.experiencia();
    const int bajas = s.c().enDisco()["EnemigoDestruidoData"].get<int>();
    EXPECT_EQ(Contar(s.w(), "DisparoItachi"), 1);
    ASSERT_TRUE(s.h().runUntil([&] { return Contar(s.w(), "EnemigoVolador") == 0; }, 3));
    s.h().frames(2);
    EXPECT_EQ(s.c().enDisco()["EnemigoDestruidoData"].get<int>(), bajas + 2);
    EXPECT_EQ(s.experiencia(), xp + 2);

    // With nothing left to shoot, the portal fires nothing and goes 8 s after it opened.
    s.h().seconds(7);
    EXPECT_EQ(Contar(s.w(), "DisparoItachi"), 0);
    EXPECT_EQ(Contar(s.w(), "PortalItachi"), 0);

    // A landing refills the use.
    s.rb().setGravityScale(1);
    s.aterrizar(false);
    EXPECT_FLOAT_EQ(itachi.usos(), 1.0f);
}

TEST(TeleportPortal, ThePortalTakesItsTargetsInTurnAndKeepsToWhatIsLeft) {
    ConHabilidad s(kItachi, "JugadorSharingamItachi");
    s.flotar({0, 10, 0});
    std::vector<eng::Object*> enemigos;
    for (float x : {-3.0f, 0.0f, 3.0f})  // far enough that no shot arrives in this test
        enemigos.push_back(&s.w().instantiate(std::string("EnemigoVolador"), eng::Vec3{x, 90, 0}, 0.0f));
    s.w().instantiate(std::string("PortalItachi"), eng::Vec3{0, 10, 0}, 0.0f);
    auto objetivos = [&] {
        std::vector<eng::Object*> out;
        for (auto& o : s.w().objects())
            if (!o->destroyed() && o->name() == "DisparoItachi")
                if (eng::Transform* t = o->getComponent<DisparosItachi>()->objetivo.tryGet()) out.push_back(&t->object());
        return out;
    };
    s.h().frames(1);
    s.h().seconds(2.05);  // shots at 0, 1 and 2 s
    EXPECT_EQ(objetivos(), enemigos);
    s.h().seconds(1);
    EXPECT_EQ(objetivos().back(), enemigos[0]);

    // Index 1 now; with two of the three gone the next shots all go to the one left.
    s.w().destroy(*enemigos[0]);
    s.w().destroy(*enemigos[2]);
    s.h().frames(1);
    s.h().seconds(2);
    const auto despues = objetivos();
    ASSERT_GE(despues.size(), 2u);
    EXPECT_EQ(despues[despues.size() - 1], enemigos[1]);
    EXPECT_EQ(despues[despues.size() - 2], enemigos[1]);
}

TEST(TeleportPortal, AHomingShotWhoseTargetWentHoldsAndStillGivesItsPoint) {
    ConHabilidad s(kItachi, "JugadorSharingamItachi");
    s.flotar({0, 10, 0});
    eng::Object& enemigo = s.w().instantiate(std::string("EnemigoVolador"), eng::Vec3{0, 40, 0}, 0.0f);
    eng::Object& portal = s.w().instantiate(std::string("PortalItachi"), eng::Vec3{3, 10, 0}, 0.0f);
    s.h().frames(1);
    EXPECT_EQ(Contar(s.w(), "DisparoItachi"), 1);
    s.w().destroy(enemigo);
    s.w().destroy(portal);
    s.h().frames(2);
    const eng::Vec3 quieto = Primero(s.w(), "DisparoItachi")->transform().position();
    const int xp = s.experiencia();
    s.h().seconds(1);
    EXPECT_NEAR(eng::Vec3::distance(Primero(s.w(), "DisparoItachi")->transform().position(), quieto), 0.0f, 1e-4f);
    s.h().seconds(4.2);
    EXPECT_EQ(Contar(s.w(), "DisparoItachi"), 0);
    EXPECT_EQ(s.experiencia(), xp + 1);
}

TEST(TeleportPortal, AHazardThrowsTheCharacter300UpWhereTheStackViewAndWallsMeetItAndTheHeightCountsOnlyTheClimb) {
    ConHabilidad s(kItachi, "JugadorSharingamItachi", 1, true);
    auto& itachi = *s.cuerpo().getComponent<ItachiSharingam>();
    s.h().frames(30);
    const float alturaAntes = s.c().mapa().AlturaActual;
    const size_t pilaresAntes = s.c().mapa().PlataformasActivas.size();
    s.c().tocar(s.ruta("CanvasHabilidad/BotonHabilidad"));  // spend the use: the escape needs none
    s.h().frames(1);

    const eng::Vec3 antes = s.pos();
    s.w().instantiate(std::string("EnemigoPuya"), antes, 0.0f);
    ASSERT_TRUE(s.h().runUntil([&] { return s.pos().y > antes.y + 250; }, 1));
    const eng::Vec3 arriba = s.pos();
    EXPECT_NEAR(arriba.y - antes.y, 300.0f, 1.0f);
    EXPECT_FLOAT_EQ(itachi.usos(), 0.0f);

    // The same frame: the view and the walls stand where they stood about the character,
    // and pillars wait just below its feet; the climb skipped is never built.
    const float camara = s.h().object("Main Camera").transform().position().y;
    EXPECT_LT(std::abs(camara - arriba.y), 8.0f);
    for (SeguidorDeAltura* pared : s.w().findObjectsOfType<SeguidorDeAltura>())
        EXPECT_LT(std::abs(pared->transform().position().y - arriba.y), 40.0f) << pared->object().name();
    int debajo = 0, enMedio = 0;
    for (const Pilar& p : s.c().pilares()) {
        if (p.arriba < arriba.y && p.arriba > arriba.y - 12) ++debajo;
        if (p.arriba > antes.y + 30 && p.arriba < arriba.y - 20) ++enMedio;
    }
    EXPECT_GE(debajo, 3);
    EXPECT_EQ(enMedio, 0);
    EXPECT_LT(s.c().mapa().PlataformasActivas.size(), pilaresAntes + 20);

    const float limite = s.h().object("LimiteCaida").transform().position().y;
    EXPECT_GT(limite, arriba.y - 20);
    EXPECT_LT(limite, arriba.y - 5);

    // Falling onto that stack, the height and the record count only what was climbed.
    s.h().seconds(2);
    EXPECT_LT(s.c().mapa().AlturaActual, alturaAntes + 20);
    EXPECT_LT(s.h().platform().prefs().GetFloat("RecordMaximo"), alturaAntes + 20);
}

// What keeps the character company is not left 300 below for the clean-up: a star
// companion keeps its place about the character, and so does a magnet hovering over
// it with its ball, out of the group it was placed with. Apart: the star would shoot
// the magnet down.
TEST(TeleportPortal, TheEscapeTakesAlongTheStarCompanionAndAMagnetHoveringOverTheCharacter) {
    for (bool conIman : {false, true}) {
        SCOPED_TRACE(conIman ? "magnet" : "star");
        ConHabilidad s(kItachi, "JugadorSharingamItachi", 1, true);
        s.h().frames(30);
        eng::Ref<eng::Object> acompanante;
        ImanEnemigo* iman = nullptr;
        if (conIman) {
            eng::Object& grupo = s.w().instantiate(std::string("BajadaEIman"), s.pos() + eng::Vec3{1, 3.5f, 0}, 0.0f);
            EnemigoComun::LimpiarConLaPila(s.w(), grupo);  // as the run world places it
            acompanante = grupo.transform().find("ImanEnemigo");
            iman = acompanante->getComponent<ImanEnemigo>();
            ASSERT_TRUE(s.h().runUntil([&] { return iman->BolaLista && iman->PlayerObjetivo; }, 3));
        } else {
            // As its pickup leaves it, on the clean-up list, where no pillar touches it.
            auto libre = [&](eng::Vec3 d) {
                for (const Pilar& p : s.c().pilares())
                    if (std::abs(p.x - d.x) < p.medioAncho + 0.6f && d.y < p.arriba + 0.6f && d.y > p.abajo - 0.6f)
                        return false;
                return true;
            };
            eng::Vec3 donde{};
            for (float dy : {1.5f, 2.5f, 0.5f, 3.5f})
                for (float dx : {-1.5f, 1.5f, 0.0f, -2.5f, 2.5f})
                    if (donde == eng::Vec3{} && libre(s.pos() + eng::Vec3{dx, dy, 0})) donde = s.pos() + eng::Vec3{dx, dy, 0};
            ASSERT_NE(donde, eng::Vec3{});
            acompanante = &s.w().instantiate(std::string("EstrellaCompanera"), donde, 0.0f);
            EnemigoComun::LimpiarConLaPila(s.w(), *acompanante);
            s.h().frames(2);
            ASSERT_TRUE(acompanante);
        }
        const int bajas = s.c().enDisco()["EnemigoDestruidoData"].get<int>();
        const eng::Vec3 antes = s.pos();
        const eng::Vec3 desde = acompanante->transform().position() - antes;
        s.w().instantiate(std::string("EnemigoPuya"), antes, 0.0f);
        ASSERT_TRUE(s.h().runUntil([&] { return s.pos().y > antes.y + 250; }, 1));
        s.h().frames(10);
        ASSERT_TRUE(acompanante && !acompanante->destroyed());
        const eng::Vec3 ahora = acompanante->transform().position() - (antes + eng::Vec3{0, 300, 0});
        EXPECT_NEAR(ahora.x, desde.x, 0.5f);
        EXPECT_NEAR(ahora.y, desde.y, 0.5f);
        if (iman) {
            EXPECT_TRUE(iman->BolaLista);
            ASSERT_TRUE(iman->BolaActual);
            EXPECT_EQ(iman->BolaActual->transform().parent(), &iman->transform());
        }
        EXPECT_EQ(s.c().enDisco()["EnemigoDestruidoData"].get<int>(), bajas);
    }
}

// ---------------------------------------------------------------- Byakugan

TEST(HazardVision, TheTenthOrdinaryLandingOpensAFifteenSecondVisionOfTheMarkersWithItsIcon) {
    ConHabilidad s(kByakugan, "JugadorByakugan");
    auto& vision = *s.cuerpo().getComponent<ByakugamHabilidad>();
    auto& fila = s.h().component<IconoManager>(s.ruta("CanvasHabilidad/FilaIconos"));
    auto& ojos = s.h().component<eng::Animator>(s.ruta("Ojos"));
    eng::Object& puya = s.w().instantiate(std::string("EnemigoPuya"), eng::Vec3{0, 60, 0}, 0.0f);
    eng::Object& marca = *puya.transform().find("Alerta");
    eng::Object& quitada = *s.w().instantiate(std::string("Hoguera"), eng::Vec3{2, 70, 0}, 0.0f).transform().find("Alerta");
    s.h().frames(1);
    s.w().destroy(quitada.transform().parent()->object());  // gone before the vision: skipped
    EXPECT_FLOAT_EQ(marca.getComponent<eng::SpriteRenderer>()->color.a, 0.0f);

    for (int i = 0; i < 9; ++i) s.aterrizar(true);
    s.aterrizar(false);  // yellow never counts
    EXPECT_EQ(vision.toquePilar, 9);
    EXPECT_FALSE(vision.ByakugamBool);
    EXPECT_EQ(fila.enUso(), 0);

    s.aterrizar(true);
    EXPECT_TRUE(vision.ByakugamBool);
    EXPECT_FLOAT_EQ(marca.getComponent<eng::SpriteRenderer>()->color.a, 1.0f);
    EXPECT_EQ(s.c().audio().playCount("byakugan"), 1u);
    EXPECT_TRUE(ojos.getBool("Byakugam1"));
    EXPECT_FALSE(ojos.getBool("Byakugam2"));
    ASSERT_EQ(fila.enUso(), 1);
    auto& slot0 = s.h().component<eng::Image>(s.ruta("CanvasHabilidad/FilaIconos/Slot0"));
    EXPECT_TRUE(slot0.enabled());
    EXPECT_EQ(slot0.shape, "ring");  // the ability's icon, in the row's first slot

    s.aterrizar(true);  // during the vision: not counted
    EXPECT_EQ(vision.toquePilar, 10);

    s.h().seconds(15);
    EXPECT_FALSE(vision.ByakugamBool);
    EXPECT_EQ(vision.toquePilar, 0);
    EXPECT_FLOAT_EQ(marca.getComponent<eng::SpriteRenderer>()->color.a, 0.0f);
    EXPECT_EQ(fila.enUso(), 0);
    EXPECT_FALSE(slot0.enabled());
    EXPECT_FALSE(ojos.getBool("Byakugam1"));
    EXPECT_TRUE(ojos.getBool("Byakugam2"));
}

TEST(HazardVision, AVisionWhoseAnimatorIsMissingStillEnds) {
    ConHabilidad s(kByakugan, "JugadorByakugan");
    auto& vision = *s.cuerpo().getComponent<ByakugamHabilidad>();
    vision.Byakugam = {};
    vision.toquePilar = vision.CantidadToque - 1;
    s.aterrizar(true);
    EXPECT_TRUE(vision.ByakugamBool);
    s.h().seconds(15.1);
    EXPECT_FALSE(vision.ByakugamBool);
    EXPECT_EQ(vision.toquePilar, 0);
    // The missing animator stopped the steps it was needed in, and nothing else.
    for (const std::string& linea : s.h().log().texts(eng::log::Level::Error))
        EXPECT_NE(linea.find("ByakugamHabilidad"), std::string::npos) << linea;
    s.h().log().clear();
}

TEST(HazardVision, TheIconRowClosesUpTowardsItsFirstSlotAndIgnoresWhatItDoesNotHold) {
    using enemigos::Json;
    auto imagen = [](const std::string& nombre, const std::string& forma) {
        return Json{{"name", nombre}, {"components", {{{"type", "Image"}, {"shape", forma}, {"enabled", false}}}}};
    };
    Json fila = {{"name", "Fila"},
                 {"components", {{{"type", "IconoManager"}, {"Iconos", {"Fila/S0", "Fila/S1"}}}}},
                 {"children", {imagen("S0", "box"), imagen("S1", "box")}}};
    enemigos::Escena e(enemigos::escena({0, -20}, Json::array({fila, imagen("A", "star"), imagen("B", "heart"),
                                                              imagen("C", "ring")})));
    auto& row = e.h().component<IconoManager>("Fila");
    auto& s0 = e.h().component<eng::Image>("Fila/S0");
    auto& s1 = e.h().component<eng::Image>("Fila/S1");
    auto* a = &e.h().component<eng::Image>("A");
    auto* b = &e.h().component<eng::Image>("B");
    row.ActivarIconos(a);
    row.ActivarIconos(b);
    row.ActivarIconos(&e.h().component<eng::Image>("C"));  // the row is full
    EXPECT_EQ(row.enUso(), 2);
    EXPECT_EQ(s0.shape, "star");
    EXPECT_EQ(s1.shape, "heart");

    row.DesativarIconos(&e.h().component<eng::Image>("C"));  // not in the row
    EXPECT_EQ(row.enUso(), 2);

    row.DesativarIconos(a);
    EXPECT_EQ(row.enUso(), 1);
    EXPECT_TRUE(s0.enabled());
    EXPECT_EQ(s0.shape, "heart");
    EXPECT_FALSE(s1.enabled());
    EXPECT_EQ(row.icono(0), b);
    EXPECT_FALSE(a->enabled());  // the icons themselves are never drawn by the row
}

// ---------------------------------------------------------------- Pollo

TEST(RandomDrops, TheDrawWalksTheTableByRunningSums) {
    PolloPlayer p;
    auto tabla = [&](std::vector<float> pesos) {
        p.ElementosObjectos.clear();
        for (float w : pesos) p.ElementosObjectos.push_back({{}, w});
    };
    struct Caso {
        std::vector<float> pesos;
        float r;
        std::optional<size_t> elegida;
    };
    const Caso casos[] = {
        {{0.2f, 0.3f, 0.5f}, 0.0f, 0},   {{0.2f, 0.3f, 0.5f}, 0.2f, 0},  {{0.2f, 0.3f, 0.5f}, 0.21f, 1},
        {{0.2f, 0.3f, 0.5f}, 0.5f, 1},   {{0.2f, 0.3f, 0.5f}, 0.51f, 2}, {{0.2f, 0.3f, 0.5f}, 1.0f, 2},
        {{0.5f, 0.5f}, 0.5f, 0},         {{0.0f, 1.0f}, 0.0f, 0},        {{}, 0.0f, std::nullopt},
    };
    for (const Caso& k : casos) {
        tabla(k.pesos);
        EXPECT_EQ(p.Elegir(k.r), k.elegida) << k.r;
    }
}

TEST(RandomDrops, OrdinaryLandingsDropAboutOneInTenAndYellowOnesNever) {
    ConHabilidad s(kPollo, "JugadorPollo", 7);
    auto& pollo = *s.cuerpo().getComponent<PolloPlayer>();
    // The real table drops pickups that the character takes at once; a marker
    // stands still to be counted.
    pollo.ElementosObjectos = {{s.w().assets().templateRef("MarcaAlerta"), 1.0f}};
    for (int i = 0; i < 20; ++i) s.aterrizar(false);
    EXPECT_EQ(Contar(s.w(), "MarcaAlerta"), 0);
    for (int i = 0; i < 60; ++i) s.aterrizar(true);
    const int caidas = Contar(s.w(), "MarcaAlerta");
    EXPECT_GE(caidas, 2);
    EXPECT_LE(caidas, 14);
}

TEST(RandomDrops, ADropFromTheRealTableIsAPickupTheCharacterTakes) {
    ConHabilidad s(kPollo, "JugadorPollo");
    auto& pollo = *s.cuerpo().getComponent<PolloPlayer>();
    pollo.ElementosObjectos.resize(1);  // the coin
    ASSERT_EQ(pollo.ElementosObjectos[0].Objectos.name, "ElementoCoin");
    const int monedas = s.player().CoinPanel;
    s.flotar({0, 10, 0});
    pollo.GenerarElementos();
    s.h().frames(3);
    EXPECT_GT(s.player().CoinPanel, monedas);
}

// ---------------------------------------------------------------- Poke

TEST(OrbitingFireBall, TheBallCirclesTheClimbingBodyWithItsTrailAndKillsWhatDiesToIt) {
    ConHabilidad s(kPoke, "JugadorPoke");
    eng::Object& bola = s.h().object("BolaPoke");
    ASSERT_TRUE(bola.activeInHierarchy());
    auto& poke = *bola.getComponent<PokeBallHabilidad>();
    ASSERT_TRUE(poke.InstanteFuego);

    // Half a circle in 4.5 s at 40 degrees a second, at the same distance, while the body bounces.
    s.flotar({0, 10, 0});
    s.h().frames(1);
    bola.transform().setPosition(s.pos() + eng::Vec3{1.3f, 0, 0});
    s.h().frames(1);
    const eng::Vec3 c0 = s.pos();
    const float a0 = std::atan2(bola.transform().position().y - c0.y, bola.transform().position().x - c0.x);
    s.rb().setGravityScale(1);
    s.h().seconds(4.5);
    const eng::Vec3 c1 = s.pos();
    const eng::Vec3 b1 = bola.transform().position();
    EXPECT_NEAR(eng::Vec3::distance(b1, c1), 1.3f, 0.1f);
    const float giro = eng::deltaAngle(a0 * eng::kRadToDeg, std::atan2(b1.y - c1.y, b1.x - c1.x) * eng::kRadToDeg);
    EXPECT_NEAR(std::abs(giro), 180.0f, 4.0f);
    // The trail rides on the ball, pointing away from the body.
    const eng::Transform& fuego = poke.InstanteFuego->transform();
    EXPECT_NEAR(eng::Vec3::distance(fuego.position(), b1), 0.0f, 0.05f);

    // A spike it passes dies to the ball.
    s.flotar({0, 10, 0});
    s.h().frames(1);
    s.w().instantiate(std::string("EnemigoPuya"), bola.transform().position() + eng::Vec3{0, 0.2f, 0}, 0.0f);
    EXPECT_TRUE(s.h().runUntil([&] { return Contar(s.w(), "EnemigoPuya") == 0; }, 1));

    // A launch of two units a step straight at the ball above carries the ball along
    // instead of running the character into it.
    s.flotar({0, 30, 0});
    s.h().frames(1);
    bola.transform().setPosition(s.pos() + eng::Vec3{0, 1.3f, 0});
    s.h().frames(1);
    s.rb().setVelocity({0, 100});
    s.h().seconds(0.2);
    EXPECT_GT(s.pos().y, 45.0f);
    EXPECT_NEAR(eng::Vec3::distance(bola.transform().position(), s.pos()), 1.3f, 0.1f);
}

TEST(OrbitingFireBall, ItPushesTheCharacterAwayAndAPlayerWeaponDestroysItForAPoint) {
    ConHabilidad s(kPoke, "JugadorPoke");
    eng::Ref<eng::Object> bolaRef(&s.h().object("BolaPoke"));
    eng::Object& bola = *bolaRef;
    auto& poke = *bola.getComponent<PokeBallHabilidad>();
    poke.Speed = 0;
    s.flotar({0, 10, 0});
    s.h().frames(1);
    const int corazones = s.player().Corazones;
    bola.transform().setPosition(s.pos() + eng::Vec3{0.5f, 0, 0});
    ASSERT_TRUE(s.h().runUntil([&] { return s.rb().velocity().x < -1; }, 0.5));
    EXPECT_EQ(s.player().Corazones, corazones);

    const int xp = s.experiencia();
    eng::Ref<eng::ParticleSystem> fuego = poke.InstanteFuego;
    s.w().instantiate(std::string("ShurikenNinja"), bola.transform().position(), 0.0f);
    s.h().frames(2);
    EXPECT_FALSE(bolaRef);
    EXPECT_EQ(s.experiencia(), xp + 1);
    ASSERT_TRUE(fuego);
    EXPECT_FALSE(fuego->isEmitting());
    s.h().seconds(1.1);
    EXPECT_EQ(Contar(s.w(), "FuegoPoke"), 0);
}

// ---------------------------------------------------------------- pictures

namespace {
// Whether a pixel of the colour (r, g, b), within `tolerancia` on each channel, lies in
// the square of half side `radio` pixels about `centro`.
bool HayColor(SDL_Surface* img, eng::Vec2 centro, float radio, int r, int g, int b, int tolerancia = 40) {
    for (float y = centro.y - radio; y <= centro.y + radio; y += 1)
        for (float x = centro.x - radio; x <= centro.x + radio; x += 1) {
            const Pixel p = En(img, {x, y});
            if (std::abs(p.r - r) <= tolerancia && std::abs(p.g - g) <= tolerancia && std::abs(p.b - b) <= tolerancia)
                return true;
        }
    return false;
}
}  // namespace

TEST(AbilityScreens, TheRopePortalCloneAndVisionAreDrawnWhereTheyAre) {
    {
        SCOPED_TRACE("rope");
        ConHabilidad s(kNinja, "JugadorNinjaRojo");
        Pantalla pantalla(s.c());
        s.flotar({-1, 4, 0});
        s.w().instantiate(std::string("PuntoNinjaElemento"), eng::Vec3{0.8f, 5.2f, 1}, 0.0f);
        s.h().frames(1);
        s.c().tocar(s.ruta("CanvasHabilidad/BotonHabilidad"));
        s.h().frames(2);
        SDL_Surface* img = pantalla.guardar("habilidad-soga.png");
        ASSERT_NE(img, nullptr);
        const eng::Vec2 medio = pantalla.enPantalla({-0.1f, 4.6f, 0});
        EXPECT_TRUE(HayColor(img, medio, 4, 0xf1, 0xc2, 0x7d)) << pantalla.archivo();
    }
    {
        SCOPED_TRACE("portal");
        ConHabilidad s(kItachi, "JugadorSharingamItachi");
        Pantalla pantalla(s.c());
        s.flotar({-1.5f, 2, 0});
        s.c().tocar(s.ruta("CanvasHabilidad/BotonHabilidad"));
        s.h().frames(2);
        s.flotar({1.5f, 3, 0});
        SDL_Surface* img = pantalla.guardar("habilidad-portal.png");
        ASSERT_NE(img, nullptr);
        // The ring, half its size from the centre.
        EXPECT_TRUE(HayColor(img, pantalla.enPantalla({-1.5f + 0.5f, 6, 0}), 6, 0xe5, 0x38, 0x3b)) << pantalla.archivo();
    }
    {
        SCOPED_TRACE("clone below");
        ConHabilidad s(kSabio, "JugadorNarutoSabio");
        Pantalla pantalla(s.c());
        s.aterrizar(true);
        s.flotar({1.5f, 4, 0});
        s.c().tocar(s.ruta("CanvasHabilidad/BotonHabilidad"));
        s.h().frames(1);
        s.flotar({-2, 7, 0});
        SDL_Surface* img = pantalla.guardar("habilidad-clon.png");
        ASSERT_NE(img, nullptr);
        // Half see-through orange over the night sky.
        EXPECT_TRUE(HayColor(img, pantalla.enPantalla({1.5f, 4 - 1.4f, 0}), 6, 0xb0, 0x5e, 0x0e, 50)) << pantalla.archivo();
    }
    {
        SCOPED_TRACE("vision");
        ConHabilidad s(kByakugan, "JugadorByakugan");
        Pantalla pantalla(s.c());
        s.w().instantiate(std::string("EnemigoPuya"), eng::Vec3{1.5f, 5, 0}, 0.0f);
        auto& vision = *s.cuerpo().getComponent<ByakugamHabilidad>();
        vision.toquePilar = vision.CantidadToque - 1;
        s.aterrizar(true);
        s.flotar({-2, 3, 0});
        SDL_Surface* img = pantalla.guardar("habilidad-vision.png");
        ASSERT_NE(img, nullptr);
        // The marker's ring around the spikes, and the icon in the row's first slot.
        EXPECT_TRUE(HayColor(img, pantalla.enPantalla({1.5f, 5.65f, 0}), 8, 0xff, 0x00, 0x6e)) << pantalla.archivo();
        EXPECT_TRUE(HayColor(img, pantalla.centroUi(s.ruta("CanvasHabilidad/FilaIconos/Slot0")), 16, 0xff, 0xff, 0xff, 30))
            << pantalla.archivo();
    }
}

// ---------------------------------------------------------------- whole runs

TEST(AbilityRuns, TheScriptedPlayerClimbsWithEachOfTheseSkins) {
    const std::pair<int, const char*> skins[] = {{kPoke, "JugadorPoke"},         {kPollo, "JugadorPollo"},
                                                 {kItachi, "JugadorSharingamItachi"}, {kByakugan, "JugadorByakugan"},
                                                 {kNinja, "JugadorNinjaRojo"},    {kSabio, "JugadorNarutoSabio"}};
    for (const auto& [id, cuerpo] : skins) {
        SCOPED_TRACE(cuerpo);
        ConHabilidad s(id, cuerpo, 3, true);
        s.c().usarCuerpo(cuerpo);
        Jugador jugador(s.c());
        EXPECT_TRUE(jugador.subir(15, 90)) << s.c().player().RebotesEventos << " pillars";
        EXPECT_GT(s.c().mapa().AlturaActual, 30.0f);
    }
}


