// The first-run conversation through the real "Tutorial" scene: its panels, pauses and
// sounds, the name prompt, the terms links and the way into the tutorial level.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"
#include "game/menus/NombreDelJugador.h"
#include "game/state/PlayerData.h"

using eng::Harness;

namespace {

const std::string kTarjetaNombre = "Canvas/PanelPonerNombre/Tarjeta";
const std::string kCampo = kTarjetaNombre + "/InputPanel/Campo";
const std::string kAceptar = kTarjetaNombre + "/InputPanel/Aceptar";

struct Conversacion : ::testing::Test {
    Conversacion() {
        PlayerData::ResetInstanceForTests();
        auto a = std::make_unique<eng::RecordingAudioBackend>();
        audio = a.get();
        eng::setAudioBackend(std::move(a));
    }
    ~Conversacion() override {
        eng::useNullAudio();
        PlayerData::ResetInstanceForTests();
    }

    bool visible(const std::string& panel) { return h.object("Canvas/" + panel).activeInHierarchy(); }
    size_t abiertos() const { return audio->playCount("abrir"); }
    size_t cerrados() const { return audio->playCount("cerrar"); }

    // Answers with `boton` on `panel` and checks the usual step: the panel goes at once with
    // the closing sound, `siguiente` follows a second later with the opening one.
    void responder(const std::string& panel, const std::string& boton, const std::string& siguiente) {
        SCOPED_TRACE(panel + "/" + boton);
        const size_t a = abiertos(), c = cerrados();
        h.click("Canvas/" + panel + "/Tarjeta/" + boton);
        h.frames(1);
        EXPECT_FALSE(visible(panel));
        EXPECT_EQ(cerrados(), c + 1);
        h.seconds(0.9);
        EXPECT_FALSE(visible(siguiente));
        EXPECT_EQ(abiertos(), a);
        h.seconds(0.15);
        EXPECT_TRUE(visible(siguiente));
        EXPECT_EQ(abiertos(), a + 1);
    }

    void abrir() {
        h.loadScene("Tutorial");
        h.frames(1);
    }

    // The opening question answered yes, twice: the name prompt is up.
    void hastaElNombre() {
        abrir();
        h.seconds(1.1);
        responder("PanelDeText", "Si1", "RespuestaSiNo1");
        responder("RespuestaSiNo1", "Si2", "PanelPonerNombre");
    }

    void hastaLasCondiciones() {
        hastaElNombre();
        responder("PanelPonerNombre", "No4", "PanelCondiciones");
    }

    void escribirNombre(const std::string& texto) {
        h.ui().tap(h.object(kCampo));
        h.frames(1);
        auto& campo = h.component<eng::InputField>(kCampo);
        ASSERT_TRUE(campo.isFocused());
        campo.setText("");
        h.ui().textInput(texto);
        h.ui().keyDown("Return");  // ends the edit
        h.frames(2);
    }

    eng::RecordingAudioBackend* audio = nullptr;
    Harness h;
};

}  // namespace

TEST_F(Conversacion, YesYesReachesTheNamePromptAndTheOpeningQuestionWaitsASecond) {
    abrir();
    for (const char* p : {"PanelDeText", "RespuestaSiNo1", "PanelDeText2", "PanelDeText3", "PanelPonerNombre",
                          "PanelCondiciones", "PanelJugar"})
        EXPECT_FALSE(visible(p)) << p;
    h.seconds(0.9);
    EXPECT_FALSE(visible("PanelDeText"));
    h.seconds(0.15);
    EXPECT_TRUE(visible("PanelDeText"));
    EXPECT_EQ(abiertos(), 1u);
    h.seconds(5);  // no answer: it stays
    EXPECT_TRUE(visible("PanelDeText"));

    responder("PanelDeText", "Si1", "RespuestaSiNo1");
    responder("RespuestaSiNo1", "Si2", "PanelPonerNombre");
    EXPECT_FALSE(visible("PanelDeText2"));
}

TEST_F(Conversacion, NoNoNoReachesTheNamePromptThroughBothSteps) {
    abrir();
    h.seconds(1.1);
    responder("PanelDeText", "No1", "PanelDeText2");
    responder("PanelDeText2", "No2", "PanelDeText3");
    responder("PanelDeText3", "No3", "PanelPonerNombre");
    EXPECT_FALSE(visible("RespuestaSiNo1"));
}

TEST_F(Conversacion, AcceptStaysLockedUntilTheTypedNameIsUsableAndStoresItTrimmed) {
    hastaElNombre();
    auto& aceptar = h.component<eng::Button>(kAceptar);
    EXPECT_FALSE(aceptar.interactable);

    // Typing filters control characters out; text can still arrive whole (a paste).
    for (const char* malo : {"", "    ", "Ana\tLuz", "Ana\x7f"}) {
        h.component<eng::InputField>(kCampo).setText(malo);
        h.frames(1);
        EXPECT_FALSE(aceptar.interactable) << '"' << malo << '"';
        h.click(kAceptar);
        h.frames(2);
        EXPECT_FALSE(h.platform().prefs().HasKey("PlayerName")) << '"' << malo << '"';
        EXPECT_TRUE(h.object(kTarjetaNombre + "/InputPanel").activeInHierarchy());
    }

    const size_t a = abiertos(), c = cerrados();
    const int guardados = h.platform().prefs().saveCount();
    escribirNombre("  Ñandú 7  ");
    ASSERT_TRUE(aceptar.interactable);
    h.click(kAceptar);
    h.frames(1);
    EXPECT_EQ(h.platform().prefs().GetString("PlayerName"), "Ñandú 7");
    EXPECT_EQ(h.platform().prefs().saveCount(), guardados + 1);  // saved at once
    h.frames(1);
    EXPECT_FALSE(h.object(kTarjetaNombre + "/InputPanel").activeInHierarchy());
    EXPECT_EQ(h.text(kTarjetaNombre + "/Nombre"), "Ñandú 7");
    EXPECT_TRUE(visible("PanelPonerNombre"));  // accepting does not close the prompt

    h.seconds(2.9);
    EXPECT_FALSE(visible("PanelCondiciones"));
    h.seconds(0.15);
    EXPECT_TRUE(visible("PanelCondiciones"));
    EXPECT_EQ(abiertos(), a);  // no sound on the way
    EXPECT_EQ(cerrados(), c);
}

TEST(NombreDelJugadorReglas, ANameIsTrimmedNonEmptyAtMostSixteenCharactersWithoutControls) {
    struct Caso {
        const char* escrito;
        const char* guardado;  // nullptr: refused
    };
    const Caso casos[] = {
        {"Ana", "Ana"},
        {"  Ana  ", "Ana"},
        {"Ana Luz", "Ana Luz"},
        {"", nullptr},
        {" \t ", nullptr},
        {"1234567890123456", "1234567890123456"},
        {"12345678901234567", nullptr},
        {"ññññññññññññññññ", "ññññññññññññññññ"},  // sixteen characters, 32 bytes
        {"Ana\nLuz", nullptr},
        {"Ana\x1b", nullptr},
        {"Ana\xc2\x85", nullptr},   // a C1 control
        {"Ana\xff", nullptr},       // not UTF-8
        {"Ana\xc3", nullptr},       // cut in the middle of a character
        {"\xc0\xaf", nullptr},      // an overlong form
        // Unicode's white space and invisible characters, alone or around a name.
        {"\u00a0", nullptr},
        {"\u3000", nullptr},
        {"\u200b", nullptr},
        {"\u2800\u3164", nullptr},             // blank-looking fillers
        {"\u0301", nullptr},                    // an accent with nothing to sit on
        {"\u00a0Ana\u3000\u200b", "Ana"},
        {"Ana\u00a0Luz", "Ana\u00a0Luz"},      // inside a name it stays
        {"Jose\u0301", "Jose\u0301"},          // a closing accent is part of the name
        {"\u2764\ufe0f", "\u2764\ufe0f"},    // so is an emoji's form
        // Marks and overrides that reorder what is shown.
        {"\u202e", nullptr},
        {"Ana\u202eziuL", nullptr},
        {"\u2067Ana\u2069", nullptr},
        {"Ana\u200f", nullptr},
        // Sixteen characters of three bytes each fit; seventeen do not, trimmed or not.
        {"\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042",
         "\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042"},
        {"\u3000\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3000",
         "\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042"},
    };
    for (const Caso& c : casos) {
        auto r = NombreDelJugador::NombreValido(c.escrito);
        if (c.guardado) {
            ASSERT_TRUE(r.has_value()) << c.escrito;
            EXPECT_EQ(*r, c.guardado);
        } else {
            EXPECT_FALSE(r.has_value()) << c.escrito;
        }
    }
}

TEST_F(Conversacion, DecliningTheNameGoesOnToTheTermsAndTheInputStaysForLater) {
    hastaLasCondiciones();
    EXPECT_FALSE(h.platform().prefs().HasKey("PlayerName"));
}

TEST_F(Conversacion, DecliningAfterAcceptingDoesNotBringTheTermsBackOnceAnswered) {
    hastaElNombre();
    escribirNombre("Ana");
    h.click(kAceptar);
    h.frames(1);
    responder("PanelPonerNombre", "No4", "PanelCondiciones");
    h.click("Canvas/PanelCondiciones/Tarjeta/JugarTutorial");
    h.frames(1);
    ASSERT_FALSE(visible("PanelCondiciones"));
    h.seconds(3);  // the accepted name's pause ends here
    EXPECT_FALSE(visible("PanelCondiciones"));
    EXPECT_TRUE(visible("PanelJugar"));
}

TEST_F(Conversacion, TermsLinksOpenTheSitePagesAndBothAnswersReachThePlayPanel) {
    hastaLasCondiciones();

    h.click("Canvas/PanelCondiciones/Tarjeta/Terminos");
    h.click("Canvas/PanelCondiciones/Tarjeta/Politica");
    h.frames(1);
    const std::string sitio = eng::projectSettings().links.site;
    ASSERT_FALSE(sitio.empty());
    EXPECT_EQ(h.platform().pages().opened(),
              (std::vector<std::string>{sitio + "/terminos-y-condiciones/", sitio + "/politica-de-privacidad/"}));
    EXPECT_TRUE(visible("PanelCondiciones"));  // the conversation stays where it was

    // "Aceptar": the usual pause and sounds.
    responder("PanelCondiciones", "Aceptar", "PanelJugar");
}

TEST_F(Conversacion, PlayRightAwayShowsThePlayPanelAtOnceAndItsButtonLoadsTheLevel) {
    hastaLasCondiciones();
    const size_t c = cerrados();
    h.click("Canvas/PanelCondiciones/Tarjeta/JugarTutorial");
    h.frames(1);
    EXPECT_FALSE(visible("PanelCondiciones"));
    EXPECT_TRUE(visible("PanelJugar"));
    EXPECT_EQ(cerrados(), c + 1);

    EXPECT_EQ(PlayerData::Instance().PuntoPlayerTutorialData, 0);  // the conversation saves nothing
    h.click("Canvas/PanelJugar/Tarjeta/BotonT1");
    ASSERT_TRUE(h.runUntil([&] { return h.world().activeScene() == "T1"; }, 1));
}

TEST_F(Conversacion, EnteredWithTimeStoppedTheConversationRunsAnyway) {
    h.world().setTimeScale(0);
    abrir();
    h.seconds(1.1);
    EXPECT_EQ(h.world().time().timeScale, 1);
    EXPECT_TRUE(visible("PanelDeText"));
}

// The name prompt stays up under the terms and the play panel (accepting a name hides
// only its input), so every card opened over it must hide it whole: nothing of the
// card underneath may show around the one on top.
TEST_F(Conversacion, ACardLeftOpenUnderTheCurrentOneNeverShowsAroundIt) {
    const std::vector<std::string> paneles = {"PanelDeText",      "RespuestaSiNo1",   "PanelDeText2", "PanelDeText3",
                                              "PanelPonerNombre", "PanelCondiciones", "PanelJugar"};
    auto comprobar = [&](const char* momento) {
        std::vector<std::string> abiertos;
        for (const auto& p : paneles)
            if (visible(p)) abiertos.push_back(p);
        if (abiertos.size() < 2) return;
        // Later siblings draw over earlier ones: the last one open is on top.
        const eng::Rect arriba = h.ui().rectOf(h.object("Canvas/" + abiertos.back() + "/Tarjeta"));
        for (size_t i = 0; i + 1 < abiertos.size(); ++i) {
            const eng::Rect r = h.ui().rectOf(h.object("Canvas/" + abiertos[i] + "/Tarjeta"));
            EXPECT_TRUE(r.x >= arriba.x - 0.5f && r.y >= arriba.y - 0.5f && r.x + r.w <= arriba.x + arriba.w + 0.5f &&
                        r.y + r.h <= arriba.y + arriba.h + 0.5f)
                << momento << ": " << abiertos[i] << " shows around " << abiertos.back() << " at "
                << h.ui().screenWidth() << "x" << h.ui().screenHeight();
        }
    };
    for (auto [w, alto] : {std::pair{540, 960}, std::pair{960, 540}}) {
        for (bool conPausa : {true, false}) {
            h.ui().setScreenSize(w, alto);
            hastaElNombre();
            escribirNombre("Ana");
            h.click(kAceptar);
            h.seconds(3.1);
            ASSERT_TRUE(visible("PanelPonerNombre") && visible("PanelCondiciones"));
            comprobar("terms over the name");
            h.click(std::string("Canvas/PanelCondiciones/Tarjeta/") + (conPausa ? "Aceptar" : "JugarTutorial"));
            h.seconds(1.1);
            ASSERT_TRUE(visible("PanelJugar"));
            comprobar("play over the name");
            h.platform().prefs().DeleteAll();
        }
    }
    h.ui().setScreenSize(540, 960);
}
