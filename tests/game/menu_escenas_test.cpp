/*
 * Drives the menu, shop and pause components through loaded scenes and checks scene changes, time
 * scale, panels, flame effects and counter texts. A Menu seeds the record and opens a scene, Jugar
 * unless another is named; taps and direct calls then act on it while seconds() and frames() move
 * it forward. The time scale is shared by the whole world, so it decides whether waits advance and
 * has to be followed across scene loads. Components are looked up again after a load, except the
 * persistent ActivarScritps, whose address must stay the same.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/menus/ActivarScritps.h"
#include "game/menus/BotonPaneles.h"
#include "game/menus/Escenas.h"
#include "game/shop/AddBoton.h"
#include "game/shop/CanvaPrincipal.h"
#include "game/shop/InstanciarFuegoEnBotones.h"
#include "menu_support.h"

using menutest::Menu;

// The two waits bracket the delay: at 3.9 seconds the menu is still active, and at 4.1 the run is
// open.
TEST(MenuScenes, TheEndlessButtonLocksAndOpensTheRunAfterFourSecondsOfGameTime) {
    Menu m;
    m.tocar("Canvas/Juego/BotonInfinito");
    // The lock comes with the tap, well before the scene changes, so the button is already off
    // during the wait.
    EXPECT_FALSE(m.h().component<eng::Button>("Canvas/Juego/BotonInfinito").interactable);
    m.h().seconds(3.9);
    EXPECT_EQ(m.h().world().activeScene(), "Jugar");
    m.h().seconds(0.2);
    EXPECT_EQ(m.h().world().activeScene(), "Infinito");
}

TEST(MenuScenes, WhilePausedTheEndlessRunWaitsForTimeToRunAgain) {
    Menu m;
    m.h().world().setTimeScale(0);
    m.tocar("Canvas/Juego/BotonInfinito");
    // Ten seconds at scale 0 add nothing to the delay, so the full four seconds still have to pass
    // once the scale is 1 again.
    m.h().seconds(10);
    EXPECT_EQ(m.h().world().activeScene(), "Jugar");
    m.h().world().setTimeScale(1);
    m.h().seconds(3.9);
    EXPECT_EQ(m.h().world().activeScene(), "Jugar");
    m.h().seconds(0.2);
    EXPECT_EQ(m.h().world().activeScene(), "Infinito");
}

TEST(MenuScenes, TheOtherSceneButtonsOpenTheLevelWorldAndTheShopSceneAndTimeRunsThere) {
    struct Caso {
        const char* boton;
        const char* escena;
    };
    for (Caso c : {Caso{"Canvas/Juego/BotonMundo", "MundoDeNiveles"},
                   Caso{"Canvas/PanelTienda/AbrirTiendaCompleta", "Tienda"}}) {
        Menu m;
        // The full shop button lies inside PanelTienda, so the panel is opened first; the row
        // whose path contains "Juego" closes it again before tapping.
        m.h().component<BotonPaneles>("Gestores/BotonPaneles").PanelTiendaAbril();
        if (std::string(c.boton).find("Juego") != std::string::npos)
            m.h().component<BotonPaneles>("Gestores/BotonPaneles").PanelTiendaCerrar();
        // Stopped time shows that these buttons, unlike the endless one, do not wait on game time:
        // two frames are enough to change scene.
        m.h().world().setTimeScale(0);
        m.tocar(c.boton);
        m.h().frames(2);
        EXPECT_EQ(m.h().world().activeScene(), c.escena);
        if (std::string(c.escena) == "Tienda") {
            EXPECT_EQ(m.h().world().time().timeScale, 1.0f) << "the shop scene's buttons run time again";
        }
    }
}

// Quitting writes the values unchanged. CoinPanelData in particular is not added to CoinData,
// which stays 300 and does not become 312.
TEST(MenuScenes, QuittingSavesTheRecordAsItIsAndEndsTheGame) {
    Menu m([](PlayerData& d) {
        d.ReboteEventosData = 7;
        d.CoinPanelData = 12;
        d.CoinData = 300;
    });
    m.h().component<Escenas>("Gestores/Escenas").SalirJuego();
    EXPECT_TRUE(m.h().world().quitRequested());
    EXPECT_TRUE(m.h().log().contains("Salir..."));
    auto disco = m.disco();
    EXPECT_EQ(disco["ReboteEventosData"], 7);
    EXPECT_EQ(disco["CoinPanelData"], 12);
    EXPECT_EQ(disco["CoinData"], 300);
}

TEST(RunPause, PauseStopsGameTimeAndResumeRunsItAgainButNotUnderAStoppedResult) {
    // The empty first argument seeds nothing; the second opens the run scene in place of the menu.
    Menu m({}, "Infinito");
    ASSERT_TRUE(m.visible("Canvas/BotonPausa"));
    m.tocar("Canvas/BotonPausa");
    EXPECT_EQ(m.h().world().time().timeScale, 0.0f);
    EXPECT_TRUE(m.visible("Canvas/PanelPausa"));
    // Game time is a whole number of microseconds, so the paused second can be compared exactly,
    // with no tolerance.
    const int64_t t = m.h().world().time().gameMicros;
    m.h().seconds(1);
    EXPECT_EQ(m.h().world().time().gameMicros, t);
    m.tocar("Canvas/PanelPausa/Tarjeta/Continuar");
    EXPECT_EQ(m.h().world().time().timeScale, 1.0f);
    EXPECT_FALSE(m.visible("Canvas/PanelPausa"));
    m.h().seconds(0.5);
    EXPECT_GT(m.h().world().time().gameMicros, t);

    // A goal or result that stopped time keeps it stopped through a pause.
    m.h().world().setTimeScale(0);
    m.tocar("Canvas/BotonPausa");
    m.tocar("Canvas/PanelPausa/Tarjeta/Continuar");
    // Resume gives back the scale found when pausing, 0 here and 1 in the first round; a fixed 1
    // would restart a finished game.
    EXPECT_EQ(m.h().world().time().timeScale, 0.0f);
}

TEST(PersistentEnabler, OneInstanceOutlivesLoadsAndKeepsTheCountersOn) {
    Menu m;
    // Kept as a raw pointer to compare addresses after each load, which proves that the same
    // object survived and not an equal new one.
    ActivarScritps* primero = ActivarScritps::instance();
    ASSERT_NE(primero, nullptr);
    auto& canva = m.h().component<CanvaPrincipal>("Canvas/Cabecera");
    // Switched off by hand; one frame later the enabler must have turned it on again.
    canva.setEnabled(false);
    m.h().frames(1);
    EXPECT_TRUE(canva.enabled());

    // The menu again: its own copy goes, the first one stays and finds the new counters.
    m.h().loadScene("Jugar");
    m.h().frames(3);
    EXPECT_EQ(ActivarScritps::instance(), primero);
    EXPECT_EQ(m.h().world().findObjectsOfType<ActivarScritps>(true).size(), 1u);
    // The reload built a new header, so the counters are fetched again; canva refers to the old
    // one and must not be used from here on.
    auto& nueva = m.h().component<CanvaPrincipal>("Canvas/Cabecera");
    nueva.setEnabled(false);
    m.h().frames(1);
    EXPECT_TRUE(nueva.enabled());
    // A scene without counters: it looks every frame and changes nothing.
    m.h().loadScene("Infinito");
    m.h().frames(3);
    EXPECT_EQ(ActivarScritps::instance(), primero);
}

TEST(AddButtons, ThePanelsStartHiddenAndOpenAndCloseEachOnItsOwn) {
    Menu m;
    // The order matters: entry i is the panel opened by entry i of agregar, so the Monedas button
    // pairs with RebotesAmarillosPanel and Cristales with RebotesPanel.
    const char* paneles[] = {"Canvas/CorazonPanel", "Canvas/RebotesAmarillosPanel", "Canvas/RebotesPanel"};
    for (const char* p : paneles) EXPECT_FALSE(m.visible(p)) << p;
    // Each "+" through the UI opens its own panel and leaves the others as they are; its
    // close button shuts only that one.
    const char* agregar[] = {"Canvas/Cabecera/Contadores/Corazones/Agregar",
                             "Canvas/Cabecera/Contadores/Monedas/Agregar",
                             "Canvas/Cabecera/Contadores/Cristales/Agregar"};
    for (int i = 0; i < 3; ++i) {
        m.tocar(agregar[i]);
        // Tests all three panels after each tap, so a button that opened a second panel or the
        // wrong one would fail here.
        for (int j = 0; j < 3; ++j) EXPECT_EQ(m.visible(paneles[j]), j == i) << agregar[i] << " " << paneles[j];
        m.tocar(std::string(paneles[i]) + "/Tarjeta/Cerrar");
        for (const char* p : paneles) EXPECT_FALSE(m.visible(p)) << p;
    }
    // The panels are independent: one open under another stays open when the other opens.
    m.h().component<AddBoton>("Gestores/AddBoton").AbrilPanelCorazones();
    m.h().component<AddBoton>("Gestores/AddBoton").AbrilPanelRebote();
    EXPECT_TRUE(m.visible("Canvas/CorazonPanel"));
    EXPECT_TRUE(m.visible("Canvas/RebotesPanel"));
    // This panel is already shut: closing it again is harmless and leaves the two open ones to be
    // closed by their own buttons.
    m.h().component<AddBoton>("Gestores/AddBoton").CerrarPanelAmarillo();
    EXPECT_FALSE(m.visible("Canvas/RebotesAmarillosPanel"));
    m.tocar("Canvas/RebotesPanel/Tarjeta/Cerrar");
    m.tocar("Canvas/CorazonPanel/Tarjeta/Cerrar");
    for (const char* p : paneles) EXPECT_FALSE(m.visible(p)) << p;
}

TEST(ButtonFlames, AnEffectObjectGetsTwoPlayingCopiesOnceAndAnObjectWithoutOneIsLeftAlone) {
    Menu m;
    eng::Object& fuego = m.h().object("Canvas/Juego/BotonInfinito/FuegoJugar");
    // Counts only direct children with a particle system, so a copy nested inside another copy is
    // not included.
    auto copias = [&] {
        int n = 0;
        for (eng::Object* c : fuego.transform().children())
            if (c->getComponent<eng::ParticleSystem>()) ++n;
        return n;
    };
    EXPECT_EQ(copias(), 2);
    // Each child must carry a particle system here, because the pointer is used without a test.
    for (eng::Object* c : fuego.transform().children())
        EXPECT_TRUE(c->getComponent<eng::ParticleSystem>()->isPlaying());
    EXPECT_FLOAT_EQ(fuego.transform().localScale().x, 958.59985f);
    EXPECT_FLOAT_EQ(fuego.transform().localScale().y, 396.89606f);
    // More frames must not add copies: the effect is set up once, not on every update.
    m.h().frames(10);
    EXPECT_EQ(copias(), 2);
    // The copies carry the component as well, so the total is 1 + 2 + 1 = 4; a larger number would
    // mean that copies go on copying themselves.
    EXPECT_EQ(m.h().world().findObjectsOfType<InstanciarFuegoEnBotones>(true).size(), 4u)
        << "the object, its two copies and the copy inside the second";

    // With no particle system on the object, the component adds no children and keeps the scale at
    // 1.
    eng::Object& liso = m.h().world().createObject("Liso");
    liso.addComponent<InstanciarFuegoEnBotones>();
    m.h().frames(2);
    EXPECT_EQ(liso.transform().childCount(), 0u);
    EXPECT_FLOAT_EQ(liso.transform().localScale().x, 1.0f);
}

TEST(MainCounters, CountersAndHeightsUseTheirFormats) {
    struct Caso {
        float v;
        const char* contador;
        const char* altura;
    };
    // The unit is chosen before rounding: 999999 is below a million, so it is divided by 1000 and
    // 999.999 rounds up to 1000.0k. Counters use one decimal from 1000 on and no thousands
    // separator, while heights use two decimals and a comma. The "m" unit has a space before it,
    // "k" has none.
    const Caso casos[] = {
        {0, "0", "0.00"},          {999, "999", "999.00"},    {1000, "1.0k", "1.00k"},
        {1500, "1.5k", "1.50k"},   {12345, "12.3k", "12.35k"}, {999999, "1000.0k", "1,000.00k"},
        {1000000, "1.0 m", "1.00 m"}, {2000000, "2.0 m", "2.00 m"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(CanvaPrincipal::FormatoLecturaConsumible(c.v), c.contador) << c.v;
        EXPECT_EQ(CanvaPrincipal::FormatoLectura(c.v), c.altura) << c.v;
    }
    EXPECT_EQ(CanvaPrincipal::FormatoLectura(5.5f), "5.50");
    EXPECT_EQ(CanvaPrincipal::FormatoLectura(1234.5f), "1.23k");
    // There is no unit above "m", so 1.5e9 becomes 1500 of them, written with the separator.
    EXPECT_EQ(CanvaPrincipal::FormatoLectura(1.5e9f), "1,500.00 m");
}

TEST(MainCounters, TheHeaderShowsTheRecordAndAnExperienceBarThatNeverDividesByZero) {
    Menu m([](PlayerData& d) {
        d.Rebote = 1000;
        d.CoinData = 999999;
        d.corazones = 4;
        d.CristalData = 12;
        d.NivelPlayerData = 7;
    });
    // The header counters use the one-decimal format, so 1000 reads 1.0k and not 1.00k.
    EXPECT_EQ(m.text("Canvas/Cabecera/Contadores/Rebotes/Valor"), "1.0k");
    EXPECT_EQ(m.text("Canvas/Cabecera/Contadores/Monedas/Valor"), "1000.0k");
    EXPECT_EQ(m.text("Canvas/Cabecera/Contadores/Corazones/Valor"), "4");
    EXPECT_EQ(m.text("Canvas/Cabecera/Contadores/Cristales/Valor"), "12");
    EXPECT_EQ(m.text("Canvas/Cabecera/Nivel/Valor"), "7");
    // The record uses the height format, and as the seed sets no record it shows zero with two
    // decimals.
    EXPECT_EQ(m.text("Canvas/Cabecera/Record/Valor"), "0.00");

    auto& canva = m.h().component<CanvaPrincipal>("Canvas/Cabecera");
    auto& barra = m.h().component<eng::Slider>("Canvas/Cabecera/BarraExperiencia");
    // The second argument is the full length of the bar. Zero must give an empty bar instead of a
    // division, and the next call shows that the bar still works afterwards: 3 of 12 is 0.25.
    canva.ActualizarSlider(3, 0);
    EXPECT_EQ(barra.value(), 0.0f);
    EXPECT_EQ(barra.normalizedValue(), 0.0f);
    canva.ActualizarSlider(3, 12);
    EXPECT_FLOAT_EQ(barra.normalizedValue(), 0.25f);
}
