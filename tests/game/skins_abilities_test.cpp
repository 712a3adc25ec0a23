// Marceano's shots, Playa's fling and Conejo's super jump in the real endless
// scene, through real Box2D contacts and the ability button on its own canvas.
#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "game/skins/ConejoHab.h"
#include "support/CarreraInfinito.h"

namespace {

// A run with every skin owned and skin `id` selected; the helpers drive its body.
struct RunConSkin {
    // The body starts after the Carrera member is built, so the skin is already owned and selected
    // when `usarCuerpo` names the object the helpers drive. `cuerpo` must be the scene object that
    // belongs to skin `id`, as in 2 with "JugadorMarceano".
    RunConSkin(int id, const std::string& cuerpo)
        : c(1, [id](PlayerData& d) {
              d.MarceanoData = d.PlayaData = d.PokeData = d.PolloData = d.SharingamItachiData = d.ConejoPlayerData =
                  d.BolonData = d.ByakuganData = d.NinjaRojoData = d.NarutoSabioData = 1;
              // Ownership lives in PlayerData but the selection is a preference, so both stores
              // have to be filled for the skin to be in play.
              eng::platform().prefs->SetInt("SkinSeleccionada", id);
          }) {
        c.usarCuerpo(cuerpo);
        // EXPECT rather than ASSERT, because a fatal gtest assertion returns from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(c.vivo());
    }
    eng::Harness& h() { return c.h(); }
    Carrera c;
};

// The pointers are borrowed from the world and dangle once an object is freed. Wrap one in
// `eng::Ref` before stepping frames if it is needed afterwards.
std::vector<eng::Object*> Vivos(eng::Harness& h, const std::string& nombre) {
    std::vector<eng::Object*> out;
    for (auto& o : h.world().objects())
        if (o->name() == nombre && !o->destroyed()) out.push_back(o.get());
    return out;
}

// Drops the body at rest onto the start pillar ("Pilar") and waits for the contact to
// send it up again.
void CaerEnInicio(Carrera& c) {
    // The result is dereferenced unchecked, so "PilarInicio" must still exist and be measurable at
    // every call.
    auto p = *Medir(c.h().object("PilarInicio"));
    c.h().object(c.nombreCuerpo()).transform().setPosition({p.x, p.arriba + 0.37f, 0});
    c.cuerpo().setVelocity({0, -1});
    // The body was just set to -1, so a speed above 5 can only come from a bounce and not from the
    // old velocity. On failure the ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(c.h().runUntil([&] { return c.cuerpo().velocity().y > 5; }, 1));
}

eng::Object& Hazard(eng::Harness& h, const char* tag, eng::Vec3 en, bool trigger) {
    eng::Object& o = h.world().createObject(std::string("Prueba") + tag);
    o.setTag(tag);
    o.transform().setPosition(en);
    // Gravity and collisions do not change a kinematic body's velocity, so whatever velocity the
    // box shows later was set on it by code.
    o.addComponent<eng::Rigidbody>().setType(eng::BodyType::Kinematic);
    auto& caja = o.addComponent<eng::BoxCollider>();
    caja.size = {0.6f, 0.6f};
    caja.isTrigger = trigger;
    return o;
}

}  // namespace

TEST(SimpleAbilities, MarceanoFiresOneShotPerPilarLandingThatFliesUpAndGoes) {
    RunConSkin r(2, "JugadorMarceano");
    Carrera& c = r.c;
    EXPECT_TRUE(Vivos(r.h(), "DisparoMarceano").empty());

    c.aterrizarEn(c.siguienteContable(true));
    auto disparos = Vivos(r.h(), "DisparoMarceano");
    ASSERT_EQ(disparos.size(), 1u);
    EXPECT_EQ(c.audio().playCount("disparo_mar"), 1u);
    EXPECT_TRUE(disparos[0]->compareTag("Disparos"));
    // The Ref tests false once the object is destroyed, which lets the checks below follow this
    // shot across frames.
    eng::Ref<eng::Object> disparo(disparos[0]);
    const float y0 = disparo->transform().position().y;
    r.h().seconds(1);
    EXPECT_NEAR(disparo->transform().position().y - y0, 12, 0.5f);  // the scene's 12 u/s, straight up

    // A landing on a yellow "Pilar2" fires nothing.
    std::optional<Pilar> amarillo;
    // Each pass looks first and then steps one frame, up to 200 times, until a yellow pillar
    // appears. `amarillo` holds a copy, so it does not depend on the list that `pilares()`
    // returned.
    for (int i = 0; i < 200 && !amarillo; ++i, r.h().frames(1))
        for (const Pilar& p : c.pilares())
            if (p.objeto->compareTag("Pilar2")) amarillo = p;
    ASSERT_TRUE(amarillo);
    // The first shot may still be flying, so the landing is judged by an unchanged count, not by
    // zero.
    const size_t antes = Vivos(r.h(), "DisparoMarceano").size();
    r.h().object(c.nombreCuerpo()).transform().setPosition({amarillo->x, amarillo->arriba + 0.37f, 0});
    c.cuerpo().setVelocity({0, -1});
    ASSERT_TRUE(r.h().runUntil([&] { return c.cuerpo().velocity().y > 5; }, 1));
    EXPECT_EQ(Vivos(r.h(), "DisparoMarceano").size(), antes);

    // 5 s after its first frame the first shot goes.
    ASSERT_TRUE(disparo);
    // With the second already run this makes 4.8 s, plus the search and the landing on the yellow
    // pillar. Those two must stay under about 0.2 s for the shot to be alive here; the next 0.4 s
    // takes the total past 5.
    r.h().seconds(3.8);
    EXPECT_TRUE(disparo);
    r.h().seconds(0.4);
    EXPECT_FALSE(disparo);
}

TEST(SimpleAbilities, AMarceanoShotGoesAtOnceOnEnemyTagsAndOnlyThere) {
    struct Caso {
        const char* tag;
        bool trigger;
        bool seVa;
    };
    // Dinamita shows that a solid contact counts too, while Puya shows that a trigger with another
    // tag does not end the shot.
    const Caso casos[] = {{"Enemigo", true, true}, {"Enemigos", true, true}, {"Dinamita", false, true},
                          {"Puya", true, false}, {"Pilar", false, false}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.tag);
        // A new run for each case keeps shots and boxes from one case out of the next.
        RunConSkin r(2, "JugadorMarceano");
        eng::Object& disparo = r.h().world().instantiate("DisparoMarceano", eng::Vec3{-2, 40, 0});
        eng::Ref<eng::Object> ref(&disparo);
        // The box is centred 1.2 above the shot, well inside the 3.6 units it travels, so a
        // surviving shot has really met the box.
        Hazard(r.h(), k.tag, {-2, 41.2f, 0}, k.trigger);
        r.h().seconds(0.3);  // 3.6 units up: through the box
        EXPECT_EQ(!ref, k.seVa);
    }
}

TEST(SimpleAbilities, AMarceanoShotKillsARealFlyingEnemyThroughTheEnemysOwnKillPath) {
    RunConSkin r(2, "JugadorMarceano");
    const int muertes = r.c.player().EnemigoDestruido;
    eng::Ref<eng::Object> disparo(&r.h().world().instantiate("DisparoMarceano", eng::Vec3{-2, 40, 0}));
    // The different z does not keep the two apart, since Box2D works in x and y only.
    eng::Ref<eng::Object> enemigo(&r.h().world().instantiate("EnemigoVolador", eng::Vec3{-2, 41.5f, 1}));
    ASSERT_TRUE(r.h().runUntil([&] { return !disparo; }, 1));
    // The wait ends as soon as the shot is gone; two more frames let the enemy's side of the kill
    // finish before the counters are read.
    r.h().frames(2);
    EXPECT_EQ(r.c.player().EnemigoDestruido, muertes + 1);
    EXPECT_EQ(r.c.enDisco()["EnemigoDestruidoData"], muertes + 1);
    EXPECT_EQ(r.c.player().Experiencia, 0);  // Marceano's shots give no experience
}

TEST(SimpleAbilities, PlayaFlingsTouchedHazardsUpAndLeavesOthersAlone) {
    struct Caso {
        const char* tag;
        bool trigger;
        bool lanzado;
    };
    // Puya and EnemigoBajada on trigger contacts, Trampoling and BolaGiro on solid ones.
    const Caso casos[] = {{"Puya", true, true},        {"EnemigoBajada", true, true}, {"Trampoling", false, true},
                          {"BolaGiro", false, true},   {"Puya", false, false},        {"Trampoling", true, false},
                          {"Enemigo", true, false}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.tag) + (k.trigger ? " trigger" : " solid"));
        RunConSkin r(3, "JugadorPlaya");
        eng::Vec3 p = r.c.pos();
        r.h().object(r.c.nombreCuerpo()).transform().setPosition({p.x, 30, 0});
        r.c.cuerpo().setVelocity({0, -2});
        // The body starts 0.8 above the box's centre and falls at 2 u/s, so 0.4 s is enough to
        // reach it.
        eng::Object& o = Hazard(r.h(), k.tag, {p.x, 29.2f, 0}, k.trigger);
        r.h().seconds(0.4);
        const eng::Vec2 v = o.getComponent<eng::Rigidbody>()->velocity();
        if (k.lanzado) {
            EXPECT_EQ(v, (eng::Vec2{0, 25}));  // the scene's Fuerza
        } else {
            EXPECT_EQ(v, (eng::Vec2{0, 0}));
        }
    }
    // The real hazards: the spike and the spinning ball.
    for (const char* plantilla : {"EnemigoPuya", "EnemigoBolaGiro"}) {
        SCOPED_TRACE(plantilla);
        RunConSkin r(3, "JugadorPlaya");
        eng::Vec3 p = r.c.pos();
        r.h().object(r.c.nombreCuerpo()).transform().setPosition({p.x, 30, 0});
        r.c.cuerpo().setVelocity({0, -2});
        eng::Ref<eng::Object> o(&r.h().world().instantiate(plantilla, eng::Vec3{p.x, 29.1f, 1}));
        const float y0 = o->transform().position().y;
        ASSERT_TRUE(r.h().runUntil([&] { return o && o->getComponent<eng::Rigidbody>()->velocity().y > 0; }, 1));
        EXPECT_EQ(o->getComponent<eng::Rigidbody>()->velocity(), (eng::Vec2{0, 25}));
        // At 25 u/s half a second gives 12.5 units, which clears the 10 asked for below.
        r.h().seconds(0.5);
        ASSERT_TRUE(o);
        EXPECT_GT(o->transform().position().y, y0 + 10) << "flung up and away";
    }
}

TEST(SimpleAbilities, ConejoEarnsAUseEverySixContactsHoldsThreeAndSuperJumpsFromItsButton) {
    RunConSkin r(7, "JugadorConejo");
    Carrera& c = r.c;
    auto& hab = r.h().component<ConejoHab>(c.nombreCuerpo());
    const std::string base = c.nombreCuerpo() + "/CanvasHabilidad/";
    auto& boton = r.h().component<eng::Button>(base + "BotonHabilidad");
    // The lambda reads the scene anew on each call, so it can be compared before and after every
    // step.
    auto iconos = [&] {
        return std::vector<bool>{c.activo(base + "SaltoIcono1"), c.activo(base + "SaltoIcono2"),
                                 c.activo(base + "SaltoIcono3")};
    };
    EXPECT_FALSE(boton.interactable);
    EXPECT_EQ(iconos(), (std::vector<bool>{false, false, false}));

    // A click with no use held changes nothing.
    c.tocar(base + "BotonHabilidad");
    r.h().frames(1);
    EXPECT_EQ(c.audio().playCount("salto_conejo"), 0u);

    struct Paso {
        int contactos;  // total so far
        int R;
        std::vector<bool> iconos;
        bool boton;
    };
    // A use costs six contacts: 5 gives none, 6 one, 12 two and 18 three. The 19th contact leaves
    // the count at 18 because three uses are the limit.
    const Paso pasos[] = {{5, 5, {false, false, false}, false},  {6, 6, {true, false, false}, true},
                          {12, 12, {true, true, false}, true},   {18, 18, {true, true, true}, true},
                          {19, 18, {true, true, true}, true}};
    int hechos = 0;
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.contactos);
        // `hechos` carries over between steps, so only the missing landings are made: 5, 1, 6, 6
        // and 1.
        for (; hechos < p.contactos; ++hechos) CaerEnInicio(c);
        EXPECT_EQ(hab.RebotesHabilidad, p.R);
        EXPECT_EQ(iconos(), p.iconos);
        EXPECT_EQ(boton.interactable, p.boton);
    }
    EXPECT_TRUE(hab.limite());

    // The super jump: the body in mid-air at rest gets 5 / 0.5 = 10 u/s more.
    r.h().object(c.nombreCuerpo()).transform().setPosition({0, 20, 0});
    c.cuerpo().setVelocity({0, 0});
    r.h().frames(1);
    // Sampled just before the click so that only the jump's gain is measured; the 0.6 tolerance
    // leaves room for gravity during the frame that follows.
    const float v0 = c.cuerpo().velocity().y;
    c.tocar(base + "BotonHabilidad");
    r.h().frames(1);
    EXPECT_NEAR(c.cuerpo().velocity().y - v0, 10, 0.6f);
    EXPECT_EQ(c.audio().playCount("salto_conejo"), 1u);
    // One use takes six contacts off, 18 - 6 = 12, which leaves two uses and two icons.
    EXPECT_EQ(hab.RebotesHabilidad, 12);
    EXPECT_EQ(hab.usos(), 2);
    EXPECT_EQ(iconos(), (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(hab.limite());
    CaerEnInicio(c);  // counting is on again
    EXPECT_EQ(hab.RebotesHabilidad, 13);
}

TEST(SimpleAbilities, ConejoStartsWithEverythingOffWhateverCountTheSceneGives) {
    // RunConSkin is not used here because the count has to be set between loading the scene and
    // its first frame.
    Carrera c(1, [](PlayerData& d) {
        d.ConejoPlayerData = 1;
        eng::platform().prefs->SetInt("SkinSeleccionada", 7);
    });
    // A fresh scene whose body holds 12 counted contacts before its first frame.
    c.h().loadScene("Infinito");
    c.h().component<ConejoHab>("JugadorConejo").RebotesHabilidad = 12;
    c.h().frames(2);
    c.usarCuerpo("JugadorConejo");
    const std::string base = "JugadorConejo/CanvasHabilidad/";
    // Twelve contacts are worth two uses, yet the button and icons stay off until a contact is
    // counted.
    EXPECT_FALSE(c.h().component<eng::Button>(base + "BotonHabilidad").interactable);
    EXPECT_FALSE(c.activo(base + "SaltoIcono1") || c.activo(base + "SaltoIcono2") || c.activo(base + "SaltoIcono3"));
    // This landing makes 13, and the icons then follow the whole count: 13 / 6 gives two, so the
    // third stays dark.
    CaerEnInicio(c);
    EXPECT_EQ(c.h().component<ConejoHab>("JugadorConejo").RebotesHabilidad, 13);
    EXPECT_TRUE(c.activo(base + "SaltoIcono1") && c.activo(base + "SaltoIcono2"));
    EXPECT_FALSE(c.activo(base + "SaltoIcono3"));
}
