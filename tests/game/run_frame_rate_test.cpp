// One seeded climb of the endless scene, played by the scripted player on the
// fixed-step clock, fed 1/30, 1/60 and 1/144 s frames: the same pillars, the
// same bounces and the same height, step for step. Moving pillars, the fall
// limit and the wall followers move in the fixed step, and input acts on the
// fixed step it was meant for.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "game/world/PilarFuerzaMovimiento.h"
#include "support/CarreraInfinito.h"

namespace {

struct Subida {
    std::vector<float> alturas;    // the character's height before each step
    std::vector<int> rebotes;      // counted bounces before each step
    std::vector<std::string> pilares;  // every pillar the stack held at the end, with where it was
    float alturaActual = 0;
    float limiteInicio = 0, limiteY = 0;
    bool tocoMovil = false;        // a moving pillar was in reach of the climb
};

constexpr int64_t kInicio = 4;    // the scene's first frames ran a different number of steps at each rate
constexpr int64_t kPasos = 1500;  // 30 s of play

Subida Jugar(double frame) {
    Subida s;
    Carrera c(1, {}, frame);
    Jugador j(c);
    eng::Harness& h = c.h();
    EXPECT_LE(h.fixedSteps(), kInicio);
    eng::Transform& limite = h.object("LimiteCaida").transform();
    // Read and steer right before each step, outside every component's own
    // step: what it sees does not hang on the order components step in.
    for (int64_t paso = kInicio; paso <= kPasos; ++paso)
        h.atFixedStep(paso, [&, paso] {
            if (paso == kInicio) s.limiteInicio = limite.position().y;
            if (paso == kPasos) {
                for (auto& r : c.mapa().PlataformasActivas) {
                    eng::Object* o = r.tryGet();
                    if (!o || o->destroyed()) continue;
                    const eng::Vec3 p = o->transform().position();
                    s.pilares.push_back(o->name() + " " + std::to_string(p.x) + " " + std::to_string(p.y));
                }
                s.alturaActual = c.mapa().AlturaActual;
                s.limiteY = limite.position().y;
                return;
            }
            s.alturas.push_back(c.pos().y);
            s.rebotes.push_back(c.player().RebotesEventos);
            for (auto& r : c.mapa().PlataformasActivas) {
                eng::Object* o = r.tryGet();
                if (o && !o->destroyed() && o->getComponent<PilarFuerzaMovimiento>() &&
                    std::abs(o->transform().position().y - c.pos().y) < 6)
                    s.tocoMovil = true;
            }
            if (c.vivo()) j.paso();
        });
    EXPECT_TRUE(h.runUntil([&] { return h.fixedSteps() > kPasos; }, 40));
    return s;
}

}  // namespace

TEST(RunFrameRate, TheSameScriptedClimbAt30And60And144FramesASecond) {
    const Subida a60 = Jugar(1.0 / 60);
    ASSERT_EQ(a60.alturas.size(), static_cast<size_t>(kPasos - kInicio));
    // A climb worth comparing: it bounced on many pillars, met a moving one and
    // pulled the fall limit up behind it.
    EXPECT_GE(a60.rebotes.back(), 10);
    EXPECT_TRUE(a60.tocoMovil);
    EXPECT_GT(a60.limiteY, a60.limiteInicio + 5);

    for (double fps : {30.0, 144.0}) {
        const Subida otra = Jugar(1.0 / fps);
        ASSERT_EQ(otra.alturas.size(), a60.alturas.size()) << fps;
        for (size_t i = 0; i < a60.alturas.size(); ++i) {
            ASSERT_FLOAT_EQ(otra.alturas[i], a60.alturas[i]) << fps << " fps, step " << i + kInicio;
            ASSERT_EQ(otra.rebotes[i], a60.rebotes[i]) << fps << " fps, step " << i + kInicio;
        }
        EXPECT_EQ(otra.pilares, a60.pilares) << fps;
        EXPECT_FLOAT_EQ(otra.alturaActual, a60.alturaActual) << fps;
        EXPECT_FLOAT_EQ(otra.limiteY, a60.limiteY) << fps;
    }
}

namespace {

// Before each step: the character's position, velocity and counters, bit for bit, and a
// fingerprint of everything else that takes part in the physics: every live object with a
// collider, by path and position (pillars, pickups, enemies, their shots and balls, the star
// companion and its shots). Turns are left out: the ones in the climb are animated spins of
// round colliders about their centres, which only show.
struct Estado {
    float x, y, vx, vy;
    int rebotes, corazones, monedas;
    uint64_t mundo;
    std::pair<int, int> experiencia;  // level, then points: compared on its own, see LaMismaATodoRitmo
    bool operator==(const Estado& o) const {
        return x == o.x && y == o.y && vx == o.vx && vy == o.vy && rebotes == o.rebotes && corazones == o.corazones &&
               monedas == o.monedas && mundo == o.mundo;
    }
};

uint64_t Huella(const eng::World& w) {
    uint64_t h = 1469598103934665603ull;
    auto mezclar = [&](const void* datos, size_t n) {
        for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<const unsigned char*>(datos)[i]) * 1099511628211ull;
    };
    for (auto& o : w.objects()) {
        if (o->destroyed() || !o->activeInHierarchy() || !o->getComponent<eng::Collider>()) continue;
        const std::string camino = o->path();
        const eng::Vec3 p = o->transform().position();
        const float pose[2] = {p.x, p.y};
        mezclar(camino.data(), camino.size());
        mezclar(pose, sizeof pose);
    }
    return h;
}

// A record with nothing bought, and one with every power-up bought to its top level, so that
// the star companion and its shots, the magnet, the shield and the turbo pad come into play;
// and the level map's run scene with nothing bought, whose height target freezes the character
// where the magnet enemy's balls then pile up on it.
enum class Compras { Nuevo, Ventajas, Mapa };

void Ventajas(PlayerData& d) {
    d.EstrellaVentajaData = 1;
    d.EstrellaNivelData = 5;
    d.VentajaRebotesData = 1;
    d.RebotesNivelData = 5;
    d.CoinVentajaData = 1;
    d.NivelCoinVentajaData = 5;
    d.CantidaddEscudoData = 1;
    d.NivelEscudoData = 5;
    d.TurboCantidadData = 1;
    d.TurboNivelData = 5;
}

// Every skin owned, skin `id` (the catalogue's number) selected.
Registro ConSkin(int id) {
    return [id](PlayerData& d) {
        d.MarceanoData = d.PlayaData = d.PokeData = d.PolloData = d.SharingamItachiData = d.ConejoPlayerData =
            d.BolonData = d.ByakuganData = d.NinjaRojoData = d.NarutoSabioData = 1;
        eng::platform().prefs->SetInt("SkinSeleccionada", id);
    };
}

// The scripted climb of `cuerpo` over `registro`, read before every step; with `habilidad`,
// the skin's ability button is tapped every 4 s.
std::vector<Estado> Trayectoria(const std::string& escena, const Registro& registro, const std::string& cuerpo,
                                bool habilidad, uint32_t semilla, double frame, int64_t pasos) {
    std::vector<Estado> out;
    Carrera c(semilla, registro, frame, escena);
    c.usarCuerpo(cuerpo);
    Jugador j(c);
    eng::Harness& h = c.h();
    const std::string boton = cuerpo + "/CanvasHabilidad/BotonHabilidad";
    for (int64_t paso = kInicio; paso < pasos; ++paso)
        h.atFixedStep(paso, [&, paso] {
            const eng::Vec3 p = c.pos();
            const eng::Vec2 v = c.cuerpo().velocity();
            const Player& pj = c.player();
            out.push_back({p.x, p.y, v.x, v.y, pj.RebotesEventos, pj.Corazones, pj.CoinPanel, Huella(h.world()),
                           {pj.NivelPlayer, pj.Experiencia}});
            if (!c.vivo()) return;
            j.paso();
            if (!habilidad || paso % 200 != 100) return;
            if (eng::Object* b = h.world().find(boton); b && b->activeInHierarchy()) c.tocar(boton);
        });
    EXPECT_TRUE(h.runUntil([&] { return h.fixedSteps() >= pasos; }, 200));
    return out;
}

void LaMismaATodoRitmo(const std::string& escena, const Registro& registro, const std::string& cuerpo,
                       bool habilidad, uint32_t semilla, int64_t pasos) {
    const auto a60 = Trayectoria(escena, registro, cuerpo, habilidad, semilla, 1.0 / 60, pasos);
    ASSERT_EQ(a60.size(), static_cast<size_t>(pasos - kInicio));
    for (double fps : {30.0, 144.0}) {
        const auto otra = Trayectoria(escena, registro, cuerpo, habilidad, semilla, 1.0 / fps, pasos);
        ASSERT_EQ(otra.size(), a60.size());
        for (size_t i = 0; i < a60.size(); ++i)
            ASSERT_EQ(otra[i], a60[i]) << fps << " fps, step " << i + kInicio << ": (" << otra[i].x << ", "
                                       << otra[i].y << ") moving (" << otra[i].vx << ", " << otra[i].vy
                                       << ") against (" << a60[i].x << ", " << a60[i].y << ") moving ("
                                       << a60[i].vx << ", " << a60[i].vy << ")"
                                       << (otra[i].mundo != a60[i].mundo ? "; the colliders around differ" : "");
        // A shot grants its experience when it is removed, and a removal takes effect at the
        // frame's end. At 60 and 144 fps a frame holds at most one step, so the experience is
        // the same before every step; at 30 fps a frame can hold two, and the experience of a
        // shot removed in the first of them shows a step later.
        for (size_t i = 0; i < a60.size(); ++i) {
            const auto antes = i > 0 ? a60[i - 1].experiencia : a60[i].experiencia;
            if (fps == 144.0) ASSERT_TRUE(otra[i].experiencia == a60[i].experiencia) << "step " << i + kInicio;
            else ASSERT_TRUE(otra[i].experiencia >= antes && otra[i].experiencia <= a60[i].experiencia)
                << "step " << i + kInicio << ": level " << otra[i].experiencia.first << ", "
                << otra[i].experiencia.second << " points against level " << a60[i].experiencia.first << ", "
                << a60[i].experiencia.second;
        }
    }
}

class RunFrameRateSeeds : public ::testing::TestWithParam<std::tuple<Compras, uint32_t>> {};

}  // namespace

// Longer climbs over many seeds, with the character and every collider in the climb compared
// at every step: the flying enemies' shots and the laser beams fly on the fixed step (seed 4
// was pushed differently from step 3231), the 8-s firing routine wakes on the fixed clock (a
// shot that started a step later at 30 or 144 fps pushed the character elsewhere), a dynamite
// that blew up leaves the physics at once, not at the frame's end (at 30 fps seed 31 still
// rolled over it in the step after), and the magnet, the star's targeting and its homing
// shots, the green ball, the magnet enemy and the eye enemy act on the fixed step.
TEST_P(RunFrameRateSeeds, TheClimbIsTheSameStepForStepAtEveryRate) {
    const auto [compras, semilla] = GetParam();
    constexpr int64_t kLargo = 6000;  // two minutes of play
    LaMismaATodoRitmo(compras == Compras::Mapa ? "NivelMapa" : "Infinito",
                      compras == Compras::Ventajas ? Registro(Ventajas) : Registro{}, "Jugador", false, semilla, kLargo);
}
static std::string NombreDeSemilla(const ::testing::TestParamInfo<RunFrameRateSeeds::ParamType>& i) {
    const Compras c = std::get<0>(i.param);
    return std::string(c == Compras::Nuevo ? "Nuevo" : c == Compras::Ventajas ? "Ventajas" : "Mapa") +
           std::to_string(std::get<1>(i.param));
}
INSTANTIATE_TEST_SUITE_P(Semillas, RunFrameRateSeeds,
                         ::testing::Combine(::testing::Values(Compras::Nuevo, Compras::Ventajas),
                                            ::testing::Range(1u, 33u)),
                         NombreDeSemilla);
INSTANTIATE_TEST_SUITE_P(SemillasMapa, RunFrameRateSeeds,
                         ::testing::Combine(::testing::Values(Compras::Mapa), ::testing::Range(1u, 9u)),
                         NombreDeSemilla);

namespace {
class RunFrameRateSkins : public ::testing::TestWithParam<std::pair<int, const char*>> {};
}  // namespace

// Each skin's climb with its ability used every 4 s: the abilities' shots, shurikens, balls and
// the rope's pull move on the fixed step, and the rope waits a fixed step at a time.
TEST_P(RunFrameRateSkins, TheClimbWithTheAbilityIsTheSameStepForStepAtEveryRate) {
    const auto [id, cuerpo] = GetParam();
    LaMismaATodoRitmo("Infinito", ConSkin(id), cuerpo, true, 2, 3000);
}
INSTANTIATE_TEST_SUITE_P(Skins, RunFrameRateSkins,
                         ::testing::Values(std::pair{2, "JugadorMarceano"}, std::pair{3, "JugadorPlaya"},
                                           std::pair{4, "JugadorPoke"}, std::pair{5, "JugadorPollo"},
                                           std::pair{6, "JugadorSharingamItachi"}, std::pair{7, "JugadorConejo"},
                                           std::pair{8, "JugadorBolon"}, std::pair{9, "JugadorByakugan"},
                                           std::pair{10, "JugadorNinjaRojo"}, std::pair{11, "JugadorNarutoSabio"}),
                         [](const ::testing::TestParamInfo<RunFrameRateSkins::ParamType>& i) {
                             return std::string(i.param.second);
                         });
