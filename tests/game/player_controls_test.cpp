// Hold buttons, camera follow and set-up, and the x clamp.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "game/player/CamaraFollow.h"
#include "game/player/LimitesDeMovimientos.h"
#include "game/player/Player.h"
#include "game/player/SetCamera.h"
#include "game/state/PlayerData.h"
#include "support/FixtureAssets.h"

namespace {

// Wraps one scene text as the file map that FixtureAssets takes, for scenes loaded as "S".
std::map<std::string, std::string> soloEscena(std::string json) { return {{"scenes/S.json", std::move(json)}}; }

// Both events find their receiver by object name and method name, so a scene using this button
// needs an object called Controles with a component that has those methods.
std::string botonRetenido(const std::string& nombre, const std::string& presionar, const std::string& soltar) {
    return R"({"name": ")" + nombre + R"(", "components": [{"type": "Button",
        "onPress": [{"target": "Controles", "method": ")" + presionar + R"("}],
        "onRelease": [{"target": "Controles", "method": ")" + soltar + R"("}]}]})";
}

}  // namespace

TEST(PlayerControls, HoldButtonsSteerTheCharacterAndLeftWinsWhenBothAreHeld) {
    // Gravity is 0 and the scene has no pillars, so any change in x comes from steering.
    FixtureAssets fx({{"scenes/S.json", R"({"objects": [
        {"name": "Jugador", "tag": "Player", "components": [
            {"type": "Rigidbody", "gravityScale": 0}, {"type": "CircleCollider"}, {"type": "Player"}]},
        {"name": "Controles", "components": [{"type": "BotonesMovimientos"}]},
        )" + botonRetenido("Izq", "PresinarIzq", "SoltarIzq") + ", " +
                                         botonRetenido("Der", "PresinarDer", "SoltarDer") + "]}"}});
    eng::Harness h({.assets = fx.root});
    // Drops whatever record another test left in the shared instance before the character is
    // created from it.
    PlayerData::ResetInstanceForTests();
    h.loadScene("S");
    h.frames(1);  // the controls find the character in their frame step
    eng::Object& jugador = h.object("Jugador");

    // Both buttons stay down for the whole second, so the movement to -2 shows which side takes
    // priority. One frame moves the character 2/60, about 0.033, and the tolerance of 0.05 leaves
    // room for one frame more or less.
    h.press("Der");
    h.press("Izq");
    h.seconds(1);
    EXPECT_NEAR(jugador.transform().position().x, -2.0f, 0.05f);  // 2 units per second

    // Der has been held all along, so letting go of Izq is enough to turn the character round: a
    // second at +2 brings it from -2 back to 0 without a new press.
    h.release("Izq");
    h.seconds(1);
    EXPECT_NEAR(jugador.transform().position().x, 0.0f, 0.1f);
    EXPECT_EQ(h.component<Player>("Jugador").rb->velocity().x, 0.0f);  // steering never touches the body

    h.release("Der");
    // The position is compared exactly afterwards, because with both buttons up there must be no
    // drift and no slowing down.
    float x = jugador.transform().position().x;
    h.seconds(0.5);
    EXPECT_EQ(jugador.transform().position().x, x);
    PlayerData::ResetInstanceForTests();
}

TEST(PlayerControls, CameraFollowClampsToTheBoundsAndEasesByItsSpeed) {
    // `izq` and `der` limit x, `min` and `max` limit y, and `camara` is where the camera must be
    // after one frame.
    struct Caso {
        const char* nombre;
        eng::Vec2 jugador;
        bool activo;
        float izq, der, min, max;
        float velocidad;  // x 1/60 s: 120 snaps, 30 goes half way, 0 stays
        eng::Vec2 camara;
    };
    // The camera starts at (DerechaMax, AlturaMin).
    const Caso casos[] = {
        {"dentro", {3, 4}, true, -10, 10, 0, 100, 120, {3, 4}},
        {"sobre AlturaMAx", {3, 150}, true, -10, 10, 0, 100, 120, {3, 100}},
        {"bajo AlturaMin", {3, -5}, true, -10, 10, 0, 100, 120, {3, 0}},
        {"limites cruzados: IzqMax gana", {0, 4}, true, 10, -10, 0, 100, 120, {10, 4}},
        {"a medio camino", {2, 4}, true, -10, 10, 0, 100, 30, {6, 2}},
        {"velocidad 0", {3, 4}, true, -10, 10, 0, 100, 0, {10, 0}},
        {"sin jugador activo: objetivo (0, 0)", {3, 4}, false, -10, 10, -5, 100, 120, {0, 0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto n = [](float v) { return std::to_string(v); };
        FixtureAssets fx({{"scenes/S.json", R"({"objects": [
            {"name": "Jugador", "active": )" + std::string(c.activo ? "true" : "false") + R"(, "position": [)" +
                                                 n(c.jugador.x) + ", " + n(c.jugador.y) + R"(]},
            {"name": "Camara", "components": [{"type": "Camera"}, {"type": "CamaraFollow", "players": ["Jugador"],
                "IzqMax": )" + n(c.izq) + R"(, "DerechaMax": )" + n(c.der) + R"(, "AlturaMin": )" + n(c.min) +
                                                 R"(, "AlturaMAx": )" + n(c.max) + R"(, "velocidadCamara": )" +
                                                 n(c.velocidad) + "}]}]}"}});
        eng::Harness h({.assets = fx.root});
        h.loadScene("S");
        // Checked before any frame runs, so this is the starting place set while loading, not a
        // result of following.
        EXPECT_EQ(h.object("Camara").transform().position(), (eng::Vec3{c.der, c.min, -0.5f}));
        h.frames(1);
        eng::Vec3 p = h.object("Camara").transform().position();
        EXPECT_NEAR(p.x, c.camara.x, 1e-3f);
        EXPECT_NEAR(p.y, c.camara.y, 1e-3f);
        // Depth takes no part in the easing and must keep its exact value.
        EXPECT_EQ(p.z, -0.5f);
    }
}

TEST(PlayerControls, CameraFollowHoldsItsLastTargetWhenTheCharacterDiesAndWhenSwitchedOff) {
    FixtureAssets fx(soloEscena(R"({"objects": [
        {"name": "Jugador", "position": [3, 4]},
        {"name": "Camara", "components": [{"type": "CamaraFollow", "players": ["Jugador"], "IzqMax": -10,
            "DerechaMax": 10, "AlturaMin": 0, "AlturaMAx": 100, "velocidadCamara": 120}]}]})"));
    eng::Harness h({.assets = fx.root});
    h.loadScene("S");
    h.frames(1);
    eng::Object& jugador = h.object("Jugador");
    // The character is moved before being switched off, so three outcomes can be told apart: (5,
    // 6) would mean that an inactive character is still followed, (0, 0) that the target was
    // dropped, and (3, 4) that the last one was kept.
    jugador.transform().setPosition({5, 6, 0});
    jugador.setActive(false);
    h.frames(1);
    EXPECT_EQ(h.object("Camara").transform().position(), (eng::Vec3{3, 4, -0.5f}));

    // The character is active again and away from the camera, so the switch is now the one thing
    // holding the camera back.
    jugador.setActive(true);
    h.component<CamaraFollow>("Camara").CamaraEncendida = false;
    h.frames(1);
    EXPECT_EQ(h.object("Camara").transform().position(), (eng::Vec3{3, 4, -0.5f}));
}

TEST(PlayerControls, SetCameraSizesTheViewFromTheDesignResolutionAndLogsIt) {
    FixtureAssets fx(soloEscena(R"({"objects": [
        {"name": "Camara", "components": [{"type": "Camera"}, {"type": "SetCamera"}]},
        {"name": "CamaraHD", "components": [{"type": "Camera"}, {"type": "SetCamera", "usarHD": true,
            "referenceResolution": [1080, 1920]}]}]})"));
    eng::Harness h({.assets = fx.root});
    h.loadScene("S");
    auto& camara = h.component<eng::Camera>("Camara");
    // The size is half the design height in world units. It fits a height of 1080 at 16 pixels per
    // unit: 1080 / (2 x 16) = 33.75.
    EXPECT_EQ(camara.orthographicSize, 33.75f);
    EXPECT_TRUE(h.log().contains("Cámara configurada - Modo: Pixel Art | PPU: 16 | Ortho Size: 33.75",
                                 eng::log::Level::Info));
    // The second number of referenceResolution is the height: 1920 / (2 x 64) = 15.
    EXPECT_EQ(h.component<eng::Camera>("CamaraHD").orthographicSize, 15.0f);
    EXPECT_TRUE(h.log().contains("Cámara configurada - Modo: HD | PPU: 64 | Ortho Size: 15"));

    // The new size is expected straight after the call, with no frame in between: 1080 / (2 x 64)
    // = 8.4375.
    h.component<SetCamera>("Camara").SwitchToHD(true);
    EXPECT_EQ(camara.orthographicSize, 8.4375f);
    EXPECT_TRUE(h.log().contains("Cámara configurada - Modo: HD | PPU: 64 | Ortho Size: 8.4375"));
}

TEST(PlayerControls, LimitesDeMovimientosClampsOnlyX) {
    struct Caso {
        float x, esperado;
    };
    // One value beyond each limit and one between them, which must pass through unchanged.
    for (Caso c : {Caso{-50, -41.2661f}, Caso{2000, 1118.495f}, Caso{5, 5}}) {
        FixtureAssets fx({{"scenes/S.json", R"({"objects": [{"name": "Pared", "position": [)" + std::to_string(c.x) +
                                                R"(, 7, 2], "components": [{"type": "LimitesDeMovimientos"}]}]})"}});
        eng::Harness h({.assets = fx.root});
        h.loadScene("S");
        // A physics step is enough for the clamp to act. The 7 and 2 in the scene are there to
        // show that y and z survive it.
        h.steps(1);
        EXPECT_EQ(h.object("Pared").transform().position(), (eng::Vec3{c.esperado, 7, 2}));
    }
}
