// The run's generated layout and its backdrop as the character meets them at speed.
#include <gtest/gtest.h>
#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/PilarBola.h"
#include "game/world/PilarFuerzaMovimiento.h"
#include "game/world/PilarVerde.h"
#include "support/CarreraInfinito.h"

namespace {

struct Caja {
    float izq, der, abajo, arriba;
};

Caja Vista(Carrera& c) {
    eng::Camera& cam = *eng::Camera::main(c.h().world());
    const eng::Vec3 p = cam.transform().position();
    return {p.x - cam.halfWidth(), p.x + cam.halfWidth(), p.y - cam.orthographicSize, p.y + cam.orthographicSize};
}

Caja Dibujo(Carrera& c, const std::string& ruta) {
    eng::Object& o = c.h().object(ruta);
    const eng::Vec2 medio = o.getComponent<eng::SpriteRenderer>()->size * 0.5f;
    const eng::Vec3 escala = o.transform().lossyScale(), p = o.transform().position();
    return {p.x - medio.x * escala.x, p.x + medio.x * escala.x, p.y - medio.y * escala.y, p.y + medio.y * escala.y};
}

// The backdrop fills the whole view; below the fall limit's line, the void does.
void Cubierto(Carrera& c, const char* momento) {
    SCOPED_TRACE(momento);
    const Caja v = Vista(c), fondo = Dibujo(c, "Fondo/Bruma");
    ASSERT_LE(fondo.izq, v.izq);
    ASSERT_GE(fondo.der, v.der);
    ASSERT_LE(fondo.abajo, v.abajo) << "the backdrop's lower edge is on screen";
    ASSERT_GE(fondo.arriba, v.arriba) << "the backdrop's upper edge is on screen";
    const float linea = c.h().object("LimiteCaida").transform().position().y;
    if (v.abajo < linea) {
        const Caja vacio = Dibujo(c, "LimiteCaida/Vacio");
        ASSERT_LE(vacio.izq, v.izq) << "the void's end is on screen";
        ASSERT_GE(vacio.der, v.der) << "the void's end is on screen";
        ASSERT_LE(vacio.abajo, v.abajo);
    }
}

bool EsLanzamiento(const eng::Object& o) { return o.getComponent<PilarVerde>() || o.getComponent<PilarBola>(); }

}  // namespace

TEST(RunLayout, TheBackdropAndTheVoidCoverTheViewAtEverySpeedTheCharacterReaches) {
    Carrera c;
    // A launch at the physics cap from a green pillar with nothing over it for a while.
    const eng::Vec3 inicio = c.pos();
    c.h().world().instantiate("Pilar04Verde", inicio + eng::Vec3{3.2f, 60, 0}, 0.0f);
    c.h().object("Jugador").transform().setPosition(inicio + eng::Vec3{3.2f, 61, 0});
    // Held there until the view and the backdrop have caught up with the jump.
    c.cuerpo().gravityScale = 0;
    c.cuerpo().setVelocity({0, 0});
    c.h().seconds(2);
    c.cuerpo().gravityScale = 1;
    c.cuerpo().setVelocity({0, -1});
    float masRapido = 0;
    for (int i = 0; i < 240; ++i) {
        c.h().frames(1);
        masRapido = std::max(masRapido, c.cuerpo().velocity().y);
        Cubierto(c, "launch");
        if (::testing::Test::HasFatalFailure()) return;
    }
    EXPECT_GE(masRapido, 99.0f);

    // Steering to both sides on the way down, then the fall onto the limit line.
    for (int i = 0; i < 1800 && c.vivo(); ++i) {
        c.sostener((i / 90) % 2 ? 1 : -1);
        c.h().frames(1);
        Cubierto(c, "steering and falling");
        if (::testing::Test::HasFatalFailure()) return;
    }
    EXPECT_FALSE(c.vivo());
    c.h().seconds(1);
    Cubierto(c, "after the fall");
}

TEST(RunLayout, APillarRightAboveALaunchKeepsOutOfItsColumnSoTheLaunchClearsIt) {
    for (uint32_t semilla = 1; semilla <= 3; ++semilla) {
        SCOPED_TRACE(semilla);
        Carrera c(semilla, [](PlayerData& d) { d.corazones = 100000; });
        c.player().PerderVida = false;
        MapaManager& m = c.mapa();
        m.ElementosObjectos.clear();  // the pillars alone: an enemy in the way is another matter
        m.Players.clear();            // and nothing cleared under the probes
        int lanzamientos = 0, probados = 0;
        for (int i = 0; i < 600; ++i) {
            m.GenerarPlataforma(false);
            const size_t n = m.PlataformasActivas.size();
            eng::Object* abajo = m.PlataformasActivas[n - 2].tryGet();
            eng::Object& arriba = *m.PlataformasActivas[n - 1];
            if (!abajo || !EsLanzamiento(*abajo) || arriba.getComponent<PilarFuerzaMovimiento>()) continue;
            ++lanzamientos;
            const auto pa = Medir(*abajo), pb = Medir(arriba);
            ASSERT_TRUE(pa && pb);
            EXPECT_GE(std::abs(pa->x - pb->x), pa->medioAncho + pb->medioAncho + 0.7f) << abajo->name() << " under " << arriba.name();
            if (probados >= 3) continue;
            // From anywhere on the launch, straight up past the pillar over it.
            ++probados;
            const float bordes[] = {-pa->medioAncho + 0.1f, pa->medioAncho - 0.1f};
            for (float dx : bordes) {
                c.h().object("Jugador").transform().setPosition({pa->x + dx, pa->arriba + 0.4f, 0});
                c.cuerpo().setVelocity({0, -1});
                float masAlto = -1e9f;
                for (int f = 0; f < 30; ++f) {
                    c.h().frames(1);
                    masAlto = std::max(masAlto, c.pos().y);
                }
                EXPECT_GT(masAlto, pb->arriba + 1) << abajo->name() << " under " << arriba.name();
            }
        }
        EXPECT_GT(lanzamientos, 10);
    }
}

TEST(RunLayout, PickupsAreNeverPlacedInsideAPillar) {
    Carrera c(4, [](PlayerData& d) {
        d.CorazonVentaja = d.CantidaddEscudoData = d.CoinVentajaData = 1;
    });
    MapaManager& m = c.mapa();
    m.Players.clear();  // nothing cleared: every pillar and pickup stays to be measured
    for (int i = 0; i < 800; ++i) m.GenerarPlataforma(false);
    c.h().frames(2);  // the turbo pads let go of their coins

    std::vector<Pilar> pilares;
    for (auto& r : m.PlataformasActivas)
        if (auto p = r ? Medir(*r) : std::nullopt) pilares.push_back(*p);
    int medidos = 0;
    for (auto& r : m.ElementosActivos) {
        eng::Object* e = r.tryGet();
        if (!e || e->name().rfind("Elemento", 0) != 0) continue;  // the enemies keep their own rules
        std::vector<eng::Collider*> colliders;
        e->getComponentsInChildren(colliders, true);
        for (eng::Collider* col : colliders) {
            const eng::Vec2 centro = col->worldCenter();
            float ancho = 0, alto = 0;
            if (auto* circulo = dynamic_cast<eng::CircleCollider*>(col)) ancho = alto = circulo->radius;
            if (auto* caja = dynamic_cast<eng::BoxCollider*>(col)) ancho = caja->size.x / 2, alto = caja->size.y / 2;
            ++medidos;
            for (const Pilar& p : pilares) {
                const bool dentro = std::abs(centro.x - p.x) < p.medioAncho / (p.objeto->getComponent<eng::CircleCollider>() ? 0.7f : 1.0f) + ancho &&
                                    centro.y - alto < p.arriba && centro.y + alto > p.abajo;
                EXPECT_FALSE(dentro) << e->name() << " at " << centro.x << "," << centro.y << " in " << p.objeto->name();
            }
        }
    }
    EXPECT_GT(medidos, 150);
}

namespace {

// The screen the camera sizes its view from, put back as it was when the test ends.
class PantallaDe {
public:
    PantallaDe(int w, int h) : w_(eng::Camera::screenWidth()), h_(eng::Camera::screenHeight()) {
        eng::Camera::setScreenSize(w, h);
    }
    ~PantallaDe() { eng::Camera::setScreenSize(w_, h_); }

private:
    int w_, h_;
};

// The inner face of a side wall, from its collider in the scene.
float CaraInterior(eng::Harness& h, const std::string& pared) {
    eng::Object& o = h.object(pared);
    const float medio = o.getComponent<eng::BoxCollider>()->size.x / 2 * std::abs(o.transform().lossyScale().x);
    const float x = o.transform().position().x;
    return x < 0 ? x + medio : x - medio;
}

}  // namespace

// A window of any shape shows more or less beside the column, never a different climb:
// every pillar stands between the walls, and every member of every pickup or group of
// enemies lies where the character's centre can reach (the walls less its radius).
TEST(RunLayout, EverythingPlacedLiesWithinTheWallsAtEveryWindowShape) {
    struct Forma {
        int w, h;
    };
    for (Forma f : {Forma{540, 960}, Forma{360, 640}, Forma{960, 540}, Forma{1280, 720}, Forma{2560, 1080}}) {
        SCOPED_TRACE(std::to_string(f.w) + "x" + std::to_string(f.h));
        PantallaDe pantalla(f.w, f.h);
        Carrera c(5, [](PlayerData& d) {
            d.CorazonVentaja = d.CantidaddEscudoData = d.CoinVentajaData = d.EstrellaVentajaData = d.NinjaRojoData = 1;
        });
        const float izq = CaraInterior(c.h(), "ParedIzq"), der = CaraInterior(c.h(), "ParedDer");
        ASSERT_NEAR(der, 4.12f, 0.01f);
        ASSERT_NEAR(izq, -4.12f, 0.01f);
        MapaManager& m = c.mapa();
        m.Players.clear();      // nothing cleared under the probes
        m.AlturaActual = 1000;  // every enemy group is open to the draw
        for (int i = 0; i < 500; ++i) m.GenerarPlataforma(false);

        int pilares = 0;
        for (auto& r : m.PlataformasActivas) {
            const auto p = Medir(*r);
            ASSERT_TRUE(p);
            ++pilares;
            EXPECT_GT(p->x, izq) << r->name() << " stands behind the left wall";
            EXPECT_LT(p->x, der) << r->name() << " stands behind the right wall";
        }
        EXPECT_GE(pilares, 508);

        int miembros = 0, alBorde = 0;
        for (auto& r : m.ElementosActivos) {
            std::vector<eng::Collider*> colliders;
            r->getComponentsInChildren(colliders, true);
            for (eng::Collider* col : colliders) {
                const float x = col->worldCenter().x;
                ++miembros;
                if (std::abs(x) > 3.4f) ++alBorde;
                EXPECT_GE(x, izq + kRadio) << col->object().path() << " is out of the character's reach";
                EXPECT_LE(x, der - kRadio) << col->object().path() << " is out of the character's reach";
            }
        }
        EXPECT_GT(miembros, 300);
        EXPECT_GT(alBorde, 10) << "the draw still reaches the edges of the column";
    }
}

// A first level is played by someone who may not touch the controls at once: the
// start pillar's bounce keeps the character there, clear of the pillars above, as in
// the tutorial level.
TEST(RunLayout, EachLevelLetsAPlayerWhoTouchesNothingKeepBouncing) {
    for (const char* escena : {"Nivel_1", "Nivel_2", "Nivel_3", "Nivel_4"})
        for (uint32_t semilla : {1u, 2u, 3u}) {
            SCOPED_TRACE(::testing::Message() << escena << " seed " << semilla);
            Carrera c(semilla, {}, 1.0 / 60.0, escena);
            c.h().seconds(20);
            EXPECT_TRUE(c.vivo());
            EXPECT_NEAR(c.pos().x, 0, 0.05f);
        }
}

// A hazard that hurts on touch is never left right under a pillar where the character
// could be held between the two, knocked up into the underside and sent back onto the
// hazard (idle there, a character lost 5 to 16 hearts in 5 s; holding a hold button it
// got away after one).
TEST(RunLayout, NoHazardThatHurtsIsLeftUnderAPillarWhereTheCharacterCouldBeHeld) {
    int vistos = 0;
    for (uint32_t semilla = 1; semilla <= 4; ++semilla) {
        SCOPED_TRACE(semilla);
        Carrera c(semilla, [](PlayerData& d) { d.corazones = 100000; });
        c.player().PerderVida = false;
        std::set<uint64_t> contados;
        std::set<std::string> sujetos;
        auto revisar = [&] {
            for (auto& r : c.mapa().ElementosActivos) {
                eng::Object* copia = r.tryGet();
                if (!copia || copia->destroyed()) continue;
                std::vector<eng::Collider*> miembros;
                copia->getComponentsInChildren(miembros, true);
                for (eng::Collider* m : miembros) {
                    const eng::Object& o = m->object();
                    if (!o.compareTag("Puya") && !o.compareTag("Hoguera") && !o.compareTag("BolaGiro")) continue;
                    if (contados.insert(o.serial()).second) ++vistos;
                    const eng::Vec2 centro = m->worldCenter();
                    float medio = 0, alto = 0;
                    if (auto* caja = dynamic_cast<eng::BoxCollider*>(m)) {
                        medio = caja->size.x / 2;
                        alto = caja->size.y / 2;
                    } else if (auto* circulo = dynamic_cast<eng::CircleCollider*>(m)) {
                        medio = alto = circulo->radius;
                    }
                    for (const Pilar& p : c.pilares()) {
                        const float hueco = p.abajo - (centro.y + alto);
                        if (hueco <= 0 || hueco >= 2.6f) continue;
                        const bool movil = p.objeto->getComponent<PilarFuerzaMovimiento>();
                        const float aparte = std::fabs(p.x - centro.x) - medio - p.medioAncho;
                        if (movil || aparte < 0.7f - 1e-3f)
                            sujetos.insert(fmt::format("{} at ({:.2f}, {:.2f}) under {}{} #{}", o.name(), centro.x,
                                                       centro.y, p.objeto->name(), movil ? " (moving)" : "",
                                                       p.objeto->serial()));
                    }
                }
            }
        };
        for (float y = c.pos().y; y < 400; y += 0.3f) {
            c.h().object("Jugador").transform().setPosition({0, y, 0});
            c.cuerpo().setVelocity({0, 0});
            c.h().frames(1);
            revisar();
        }
        EXPECT_TRUE(sujetos.empty()) << ::testing::PrintToString(sujetos);
    }
    EXPECT_GT(vistos, 40);
}
