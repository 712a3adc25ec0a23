// Enemies and hazards in the endless run: what the weighted list places high up the
// climb, what the stack clears below the character, and how each of them looks.
#include <gtest/gtest.h>

#include <set>

#include "engine/render/Camera.h"
#include "game/world/MapaManager.h"
#include "support/CarreraInfinito.h"

namespace {

const char* const kGrupos[] = {"EnemigoPuya",  "EnemigoBolaGiro", "FuegoYDinamita", "EnemigoVolador", "Bolas",
                               "TorretaLaser", "BajadaEIman",     "OjoYReanimador", "EstrellaPickup"};

bool enLista(MapaManager& m, const eng::Object& o) {
    for (auto& r : m.ElementosActivos)
        if (r.tryGet() == &o) return true;
    return false;
}

}  // namespace

TEST(EnemiesInARun, HighUpTheClimbTheWeightedListPlacesEnemiesAndHazards) {
    Carrera c(3, [](PlayerData& d) {
        d.corazones = 1000;  // the climb below is set down pillar by pillar, not dodged
        d.EstrellaVentajaData = 1;
    });
    std::set<std::string> vistos;
    while (c.mapa().AlturaActual < 300) {
        c.contarPilares(1);
        for (auto& r : c.mapa().ElementosActivos)
            if (eng::Object* o = r.tryGet()) vistos.insert(o->name());
    }
    int grupos = 0;
    for (const char* g : kGrupos) grupos += vistos.count(g) ? 1 : 0;
    // A hundred pillars give about fifty draws, a third of them enemies and hazards once all gates are open.
    EXPECT_GE(grupos, 5) << ::testing::PrintToString(vistos);
    EXPECT_TRUE(c.vivo());
}

TEST(EnemiesInARun, TheHatAndTheStarAreClearedWithTheStackBelowTheCharacter) {
    Carrera c(2, [](PlayerData& d) { d.EstrellaVentajaData = 1; });
    const eng::Vec3 p = c.pos();
    eng::World& w = c.h().world();
    w.instantiate("Reanimador", eng::Vec3{p.x + 2, p.y + 1.5f, 0});
    w.instantiate("DisparoEstrella", eng::Vec3{p.x + 2, p.y + 1.5f, 0});
    w.instantiate("EstrellaPickup", p);
    c.h().frames(3);
    eng::Object* sombrero = c.h().tryObject("SombreroMago");
    eng::Object* estrella = c.h().tryObject("EstrellaCompanera");
    ASSERT_NE(sombrero, nullptr);
    ASSERT_NE(estrella, nullptr);
    EXPECT_TRUE(enLista(c.mapa(), *sombrero));
    EXPECT_TRUE(enLista(c.mapa(), *estrella));
    eng::Ref<eng::Object> s(sombrero), e(estrella);
    c.contarPilares(14);
    c.h().frames(2);
    EXPECT_FALSE(s);
    EXPECT_FALSE(e);
}

TEST(EnemiesInARunScreens, EachEnemyAndHazardIsDrawnAboveThePillarItCameWith) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Carrera c(4, [](PlayerData& d) {
        d.corazones = 1000;
        d.EstrellaVentajaData = 1;
    });
    Pantalla pantalla(c);
    c.contarPilares(10);
    for (const char* g : kGrupos) {
        SCOPED_TRACE(g);
        const eng::Vec3 p = c.pos();
        eng::Object& o = c.h().world().instantiate(g, eng::Vec3{0, p.y + 2.6f, 1}, 0.0f);
        eng::Ref<eng::Object> ref(o);
        c.h().frames(1);
        // With the world held still, the same view with the group and without it: what
        // the group adds where it stands is bright or coloured, not the night backdrop.
        // A pillar already in that window adds nothing.
        c.h().world().setTimeScale(0);
        const eng::Vec2 centro = pantalla.enPantalla({0, p.y + 2.6f, 0});
        std::vector<Pixel> con;
        SDL_Surface* s = pantalla.guardar(std::string("enemigo_") + g + ".png");
        ASSERT_NE(s, nullptr);
        for (int dx = -60; dx <= 60; dx += 6)
            for (int dy = -40; dy <= 40; dy += 6) con.push_back(En(s, centro + eng::Vec2{float(dx), float(dy)}));
        // Without it means without what it has fired too (the turret's laser, a shot).
        auto suyo = [](const eng::Object& x) { return x.name() == "DisparoEnemigo" || x.name() == "Laser"; };
        o.setActive(false);
        for (auto& x : c.h().world().objects())
            if (suyo(*x)) x->setActive(false);
        s = pantalla.guardar(std::string("enemigo_") + g + "_sin.png");
        ASSERT_NE(s, nullptr);
        int marcados = 0;
        size_t i = 0;
        for (int dx = -60; dx <= 60; dx += 6)
            for (int dy = -40; dy <= 40; dy += 6, ++i) {
                const Pixel a = con[i], b = En(s, centro + eng::Vec2{float(dx), float(dy)});
                const bool cambia = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
                if (cambia && std::max({a.r, a.g, a.b}) > 150) ++marcados;
            }
        EXPECT_GT(marcados, 4) << pantalla.archivo();
        c.h().world().setTimeScale(1);
        if (ref) c.h().world().destroy(*ref);
        c.h().frames(1);  // a reviver leaves its hat at the removal
        for (auto& x : c.h().world().objects())
            if (x->name() == "SombreroMago" || x->name() == "EstrellaCompanera" || x->name() == "DisparoEnemigo" ||
                x->name() == "Laser")
                c.h().world().destroy(*x);
        c.h().frames(1);
    }
}
