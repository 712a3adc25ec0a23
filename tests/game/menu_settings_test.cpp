// Options, sound switch and device settings: the real menu's options panel through clicks,
// and small scenes shaped to show the switch's list rule and the device answers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/SonidoFondo.h"
#include "menu_support.h"
#include "support/CarreraInfinito.h"
#include "support/FixtureAssets.h"

using eng::Harness;
using menutest::Visible;
using Json = nlohmann::ordered_json;

namespace {

// Ends with a slash, so the name of a child of the options card can be appended directly.
const std::string kOpciones = "Canvas/PanelOpcion/Tarjeta/";

// Opens the options panel of the real menu for its tests, and resets the shared PlayerData
// instance before and after so that no record passes between them.
struct MenuOpciones : ::testing::Test {
    void SetUp() override { PlayerData::ResetInstanceForTests(); }
    void TearDown() override { PlayerData::ResetInstanceForTests(); }
    // The Harness comes from the caller, which can therefore store preferences such as PlayerName
    // before the scene loads.
    void abrir(Harness& h) {
        menutest::Registro([](PlayerData& d) { d.PuntoPlayerTutorialData = 3; });
        h.loadScene("Jugar");
        h.frames(2);
        h.click("Canvas/Navegacion/BotonOpciones");
        h.frames(1);
    }
};

}  // namespace

TEST_F(MenuOpciones, WithoutANameTheOptionsAskForOneAndKeepOnlyATrimmedUsableName) {
    Harness h;
    abrir(h);
    ASSERT_TRUE(Visible(h, kOpciones + "InputPanel"));
    auto& campo = h.component<eng::InputField>(kOpciones + "InputPanel/Campo");
    auto& aceptar = h.component<eng::Button>(kOpciones + "InputPanel/Aceptar");
    // Empty, only spaces, a control character inside visible text, and only control whitespace.
    // The button's state is read a frame after the text is set, and must stay locked for these
    // four.
    for (const char* malo : {"", "   ", "nombre\x01raro", "\t\n"}) {
        campo.setText(malo);
        h.frames(1);
        EXPECT_FALSE(aceptar.interactable) << malo;
    }
    campo.setText("  Ana  ");
    h.frames(1);
    h.click(kOpciones + "InputPanel/Aceptar");
    h.frames(1);
    EXPECT_EQ(h.platform().prefs().GetString("PlayerName"), "Ana");
    EXPECT_FALSE(Visible(h, kOpciones + "InputPanel"));
    EXPECT_EQ(h.text(kOpciones + "Nombre"), "Ana");
}

// Names stored before today's rule (a blank-looking one, one with an override) are shown as
// they were stored, and nothing asks for them again or rewrites them.
TEST_F(MenuOpciones, AStoredNameIsShownAsItWasStored) {
    for (const char* guardado : {"\u00a0", "  Ana  ", "Ana\u202eziuL"}) {
        Harness h;
        // Stored before abrir(), so the menu finds the name already there when it loads. A fresh
        // Harness per name keeps one case's preferences out of the next.
        h.platform().prefs().SetString("PlayerName", guardado);
        abrir(h);
        EXPECT_FALSE(Visible(h, kOpciones + "InputPanel")) << guardado;
        EXPECT_EQ(h.text(kOpciones + "Nombre"), guardado);
        // Two more frames with the panel open, to catch a rewrite that comes later than the
        // opening.
        h.frames(2);
        EXPECT_EQ(h.platform().prefs().GetString("PlayerName"), guardado);
    }
}

TEST_F(MenuOpciones, TheSoundSwitchStartsOnWithTheMusicAndStopsAndPlaysIt) {
    Harness h;
    abrir(h);
    auto& musica = h.component<eng::AudioSource>("Sonidos/Musica");
    auto& on = h.component<eng::Button>(kOpciones + "SonidoOn");
    auto& off = h.component<eng::Button>(kOpciones + "SonidoOff");
    ASSERT_TRUE(musica.isPlaying());
    // The button for the current state is locked and the other one is open, so the pair also tells
    // which state the switch is in.
    EXPECT_FALSE(on.interactable);
    EXPECT_TRUE(off.interactable);
    h.click(kOpciones + "SonidoOff");
    h.frames(1);
    EXPECT_FALSE(musica.isPlaying());
    EXPECT_TRUE(on.interactable);
    EXPECT_FALSE(off.interactable);
    h.click(kOpciones + "SonidoOn");
    h.frames(1);
    EXPECT_TRUE(musica.isPlaying());
    EXPECT_FALSE(on.interactable);
}

TEST_F(MenuOpciones, TheLinkButtonsOpenTheSitePages) {
    Harness h;
    abrir(h);
    for (const char* b : {"Terminos", "Privacidad", "Web"}) {
        h.click(kOpciones + b);
        h.frames(1);
    }
    // The whole list is compared, order included: a page opened twice or a link swapped with
    // another fails here.
    EXPECT_EQ(h.platform().pages().opened(),
              (std::vector<std::string>{"https://pillarjump.example/terminos-y-condiciones/",
                                        "https://pillarjump.example/politica-de-privacidad/", "https://pillarjump.example/"}));
}

// ---------------------------------------------------------------- the switch's list

TEST(SonidoFondoLista, TheSeventhEntryBecomesTheCharactersSourceAndTheRestStay) {
    // The endless run's own sources and its live character; the switch is added to the scene.
    const std::vector<std::string> kFuentes = {"Perdida", "Salto", "Tomar", "Dano", "Coin", "Escudo", "Rebote", "Victoria"};
    // `fuentes` is how many sources the list holds before the scene runs, `tamano` how many
    // entries it must have afterwards.
    struct Caso {
        int fuentes;
        size_t tamano;
    };
    // The character's source belongs at index 6. Six entries grow to seven by appending it; eight
    // stay eight, with "Rebote" at index 6 replaced; three grow to seven, with indices 3 to 5 left
    // empty.
    for (Caso c : {Caso{6, 7}, Caso{8, 8}, Caso{3, 7}}) {
        Carrera carrera;
        Harness& h = carrera.h();
        auto& sw = h.world().createObject("Switch").addComponent<SonidoFondo>();
        for (int i = 0; i < c.fuentes; ++i) sw.Sonidos.push_back(&h.component<eng::AudioSource>("Sonidos/" + kFuentes[i]));
        // The character's own source, as a skin body that carries one has it.
        auto* delPersonaje = &h.object(carrera.nombreCuerpo()).addComponent<eng::AudioSource>();
        delPersonaje->clip = "rebote";
        h.frames(2);
        ASSERT_EQ(sw.Sonidos.size(), c.tamano) << c.fuentes;
        for (int i = 0; i < c.fuentes; ++i) {
            // Reached only with eight sources, where this entry has been replaced; it is checked
            // on its own after the loop.
            if (i == 6) continue;
            EXPECT_EQ(sw.Sonidos[i].tryGet(), &h.component<eng::AudioSource>("Sonidos/" + kFuentes[i])) << i;
        }
        EXPECT_EQ(sw.Sonidos[6].tryGet(), delPersonaje);
        // Runs only for the case of three sources, where the gap up to index 6 must hold empty
        // references.
        for (int i = c.fuentes; i < 6; ++i) EXPECT_FALSE(sw.Sonidos[i]) << i;
        // "Perdida" is entry 0 in the three cases and the character's source entry 6, so the
        // switch has to get past the empty entries between them in the short list.
        sw.SonidoOn();
        EXPECT_TRUE(delPersonaje->isPlaying());
        EXPECT_TRUE(h.component<eng::AudioSource>("Sonidos/Perdida").isPlaying());
        sw.SonidoOff();
        EXPECT_FALSE(delPersonaje->isPlaying());
        EXPECT_FALSE(h.component<eng::AudioSource>("Sonidos/Perdida").isPlaying());
    }
}

// ---------------------------------------------------------------- device

namespace {

// A scene whose starting values differ from the expected results: the camera begins at 9 and must
// reach 7.5, and anchors of 0.2 and 0.8 show whether the safe area was applied or the scene's
// values were kept.
std::string EscenaDispositivo() {
    // In a braced Json, a list made up only of pairs that start with a string becomes an object;
    // other lists become arrays. The extra braces around a single component keep "components" an
    // array of objects.
    Json objetos = {
        {{"name", "Camara"}, {"components", {{{"type", "Camera"}, {"orthographicSize", 9}}, {{"type", "CalidadAjuste"}, {"orthiSize", 7.5}}}}},
        {{"name", "Canvas"},
         {"components", {{{"type", "Canvas"}}}},
         {"children", {{{"name", "Seguro"}, {"components", {{{"type", "RectTransform"}, {"anchorMin", {0.2, 0.2}}, {"anchorMax", {0.8, 0.8}}}, {{"type", "SafeAreaCanva"}}}}}}}}};
    return Json{{"objects", objetos}}.dump();
}

}  // namespace

TEST(Dispositivo, QualityOnlyOnHandheldsAndTheSafeAreaBecomesTheAnchors) {
    struct Caso {
        eng::DeviceKind tipo;
        eng::Vec2 pantalla;
        eng::ScreenArea seguro;
        int calidad;
        eng::Vec2 min, max;
    };
    // Anchors are the safe area's edges divided by the screen size. In the first case the bottom
    // is 100 / 2000 = 0.05 and the top (100 + 1800) / 2000 = 0.95. In the last, x runs from -10 /
    // 100 to 190 / 100 and is clamped to 0 and 1, while the top is 50 / 100 = 0.5. A screen of
    // zero size gives nothing to divide by.
    const Caso casos[] = {
        {eng::DeviceKind::Handheld, {1000, 2000}, {0, 100, 1000, 1800}, 5, {0, 0.05f}, {1, 0.95f}},
        {eng::DeviceKind::Desktop, {540, 960}, {0, 0, 540, 960}, 2, {0, 0}, {1, 1}},
        {eng::DeviceKind::Console, {1920, 1080}, {0, 0, 1920, 1080}, 2, {0, 0}, {1, 1}},
        // A screen not measured keeps the scene's anchors; a safe area past the screen is clamped.
        {eng::DeviceKind::Desktop, {0, 0}, {0, 0, 0, 0}, 2, {0.2f, 0.2f}, {0.8f, 0.8f}},
        {eng::DeviceKind::Desktop, {100, 100}, {-10, 0, 200, 50}, 2, {0, 0}, {1, 0.5f}},
    };
    for (const Caso& c : casos) {
        // Declared before the Harness so that it is destroyed after it: the harness loads its
        // scene from this folder.
        FixtureAssets fx({{"scenes/S.json", EscenaDispositivo()}});
        Harness h({.assets = fx.root});
        auto& d = h.platform().device();
        d.setKind(c.tipo);
        d.setScreenSize(c.pantalla);
        d.setSafeArea(c.seguro);
        // The device is fully set before loadScene, so the scene's components meet these answers
        // from their first frame. Level 2 is the starting value, so an expected 2 means the
        // quality was left alone.
        d.setQualityLevel(2);
        h.loadScene("S");
        h.frames(1);
        EXPECT_EQ(d.qualityLevel(), c.calidad);
        // The message and the camera size are expected on desktops and consoles too; only the
        // quality level depends on the kind of device.
        EXPECT_TRUE(h.log().contains("Calidad ajustada a su dispositivo movil"));
        EXPECT_FLOAT_EQ(h.component<eng::Camera>("Camara").orthographicSize, 7.5f);
        auto& r = h.component<eng::RectTransform>("Canvas/Seguro");
        EXPECT_NEAR(r.anchorMin.x, c.min.x, 1e-6);
        EXPECT_NEAR(r.anchorMin.y, c.min.y, 1e-6);
        EXPECT_NEAR(r.anchorMax.x, c.max.x, 1e-6);
        EXPECT_NEAR(r.anchorMax.y, c.max.y, 1e-6);
    }
}
