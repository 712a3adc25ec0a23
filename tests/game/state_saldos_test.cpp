// Balances next to the largest 32-bit value, through every way the game grants or gains:
// the menu's adverts, missions and shop, and the run's pickups, bounces, experience, kills
// and result panel, each in its real scene and read back from PlayerData.json.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/state/Saldo.h"
#include "menu_support.h"
#include "support/CarreraInfinito.h"

namespace {

// The seeds and expected values in this file stay at or below kMax. Signed int overflow is
// undefined in C++, so the sums that would pass the limit are left to the code under test.
constexpr int kMax = std::numeric_limits<int>::max();

// Far below the run, clear of the stack: things placed there meet nothing else.
constexpr eng::Vec3 kAparte{0, -200, 0};

// Parks the player at kAparte so that a case can place one object there and have that be the thing
// met. The two frames at the end let the move take effect before anything is spawned.
void Colgar(Carrera& c) {
    c.player().PerderVida = false;
    c.h().object("Jugador").transform().setPosition(kAparte);
    c.cuerpo().setVelocity({0, 0});
    // With gravity on, the player would fall away from kAparte while a case waits for its object
    // to be taken.
    c.cuerpo().gravityScale = 0;
    c.h().frames(2);
}

// Spawns the template on top of the player and waits for the eng::Ref to go empty, which happens
// when the object is destroyed. A failed ASSERT leaves this helper but not the test, so the caller
// still compares the record.
void Tomar(Carrera& c, const std::string& plantilla) {
    Colgar(c);
    eng::Ref<eng::Object> e(&c.h().world().instantiate(plantilla, c.pos(), 0.0f));
    ASSERT_TRUE(c.h().runUntil([&] { return !e; }, 1)) << plantilla << " was not taken";
}

void VerAnuncio(menutest::Menu& m, const std::string& abrir, const std::string& panel) {
    // The service fills from here on; the menu asks again when it opens.
    m.h().platform().adverts().willLoad(true);
    m.h().loadScene("Jugar");
    m.h().frames(3);
    m.tocar(abrir);
    // The offer has to be showing before its button is tapped; a failure here points at the advert
    // or the panel rather than at the balance.
    ASSERT_TRUE(m.visible(panel + "/Tarjeta/Anuncio"));
    m.tocar(panel + "/Tarjeta/Anuncio/Ver");
    m.h().frames(1);
}

// Does not check that the purchase went through: both cases that use it expect a refusal and look
// at the balances afterwards.
void Comprar(menutest::Menu& m, const std::string& fila) {
    const std::string lista = "Canvas/PanelTienda/Tarjeta/Lista/Contenido/";
    m.tocar("Canvas/Navegacion/BotonTienda");
    m.tocarEnLista(lista + fila, lista + fila + "/Comprar");
}

// Ends the run and waits for the result panel, so that the caller can click the panel's buttons
// straight away.
void Perder(Carrera& c) {
    c.caerAlLimite();
    ASSERT_TRUE(c.h().runUntil([&] { return c.activo(kPerdida); }, 2));
    c.h().frames(2);
}

}  // namespace

TEST(Saldos, SaturatingArithmeticStopsAtEitherEndAndSaysWhatFits) {
    EXPECT_EQ(saldo::Sumar(kMax - 10, 10), kMax);
    EXPECT_EQ(saldo::Sumar(kMax - 10, 11), kMax);
    EXPECT_EQ(saldo::Sumar(kMax, kMax), kMax);
    // The sum would be -2147483657, below the smallest int, -2147483648, so it stops there.
    EXPECT_EQ(saldo::Sumar(-kMax, -10), std::numeric_limits<int>::min());
    EXPECT_EQ(saldo::Sumar(5, -7), -2);
    // kMax / 2 + 1 is 1073741824; doubled it is 2147483648, one more than kMax.
    EXPECT_EQ(saldo::Multiplicar(kMax / 2 + 1, 2), kMax);
    EXPECT_EQ(saldo::Multiplicar(1000, 2), 2000);
    EXPECT_TRUE(saldo::Cabe(kMax - 10, 10));
    // Ten more than kMax - 9 is one too many, while the line above fits exactly.
    EXPECT_FALSE(saldo::Cabe(kMax - 9, 10));
}

// Each way in, from a balance at or just under the largest value: the gain stops there; a
// purchase whose grant would pass it charges nothing.
TEST(Saldos, EveryGrantAndGainStopsAtTheLargestValue) {
    using Campos = std::map<std::string, int>;
    // registro seeds the record before the fixture starts, and one action then runs on it. The
    // keys of esperado are field names in PlayerData.json; fields not listed there are not
    // compared.
    struct Caso {
        const char* nombre;
        std::function<void(PlayerData&)> registro;
        std::function<void(menutest::Menu&)> enMenu;  // one of the two
        std::function<void(Carrera&)> enCarrera;
        Campos esperado;
    };
    const Caso casos[] = {
        {"coin advert", [](PlayerData& d) { d.CoinData = kMax - 5; },
         [](menutest::Menu& m) {
             VerAnuncio(m, "Canvas/Cabecera/Contadores/Monedas/Agregar", "Canvas/RebotesAmarillosPanel");
         },
         {}, {{"CoinData", kMax}, {"AnuncioVistoCoinData", 1}}},
        {"crystal advert", [](PlayerData& d) { d.CristalData = kMax - 5; },
         [](menutest::Menu& m) {
             VerAnuncio(m, "Canvas/Cabecera/Contadores/Cristales/Agregar", "Canvas/RebotesPanel");
         },
         {}, {{"CristalData", kMax}, {"AnuncioVistoCristalesData", 1}}},
        {"heart advert", [](PlayerData& d) { d.corazones = kMax - 1; },
         [](menutest::Menu& m) { VerAnuncio(m, "Canvas/Cabecera/Contadores/Corazones/Agregar", "Canvas/CorazonPanel"); },
         {}, {{"corazones", kMax}, {"AnuncioVistoCorazonData", 1}}},
        {"mission rewards",
         [](PlayerData& d) {
             // Every mission reached and none paid yet: coin, crystal and skin rewards all at once.
             d.RecompensaDadaData = std::vector<bool>(PlayerData::kMisiones, false);
             d.MisionCompletadaData = std::vector<bool>(PlayerData::kMisiones, false);
             // Counters at the largest value reach whatever target a mission sets.
             d.Rebote = kMax;
             d.NivelPlayerData = kMax;
             d.EnemigoDestruidoData = kMax;
             d.CoinData = kMax - 1;
             d.CristalData = kMax - 1;
             d.BolonData = kMax;
         },
         [](menutest::Menu& m) { m.h().frames(2); }, {},
         {{"CoinData", kMax}, {"CristalData", kMax}, {"BolonData", kMax}}},
        {"coins bought with a crystal", [](PlayerData& d) { d.CoinData = kMax - 5, d.CristalData = 1; },
         [](menutest::Menu& m) {
             // Five coins of room are too few for this row's grant, so the shop plays the refusal
             // sound, not the spending one, and the crystal stays.
             Comprar(m, "Fila10Monedas");
             EXPECT_EQ(m.sonidos("insuficiente"), 1u);
             EXPECT_EQ(m.sonidos("gasto"), 0u);
         },
         {},
         {{"CoinData", kMax - 5}, {"CristalData", 1}}},
        {"hearts bought with coins", [](PlayerData& d) { d.corazones = kMax - 3, d.CoinData = 500; },
         [](menutest::Menu& m) { Comprar(m, "Fila10Corazones"); }, {},
         {{"corazones", kMax - 3}, {"CoinData", 500}}},
        {"coin pickup", [](PlayerData& d) { d.CoinPanelData = kMax; }, {},
         [](Carrera& c) { Tomar(c, "ElementoCoin"); }, {{"CoinPanelData", kMax}}},
        {"heart pickup", [](PlayerData& d) { d.corazones = kMax; }, {},
         [](Carrera& c) { Tomar(c, "ElementoCorazon"); }, {{"corazones", kMax}}},
        {"collectible pickup", [](PlayerData& d) { d.AlpasData = kMax; }, {},
         [](Carrera& c) { Tomar(c, "ElementoAlpas"); }, {{"AlpasData", kMax}}},
        {"double bounce", [](PlayerData& d) { d.ReboteEventosData = kMax - 1; }, {},
         [](Carrera& c) {
             // From kMax - 1, a pillar counted twice would come to kMax + 1.
             c.player().Rebotesx2Bool = true;
             c.contarPilares(1);
             // The expected value is read from disk, so the run's counters are saved before the
             // case ends.
             c.player().GuardarDatos();
         },
         {{"ReboteEventosData", kMax}}},
        {"experience",
         [](PlayerData& d) {
             // The expected remainder of 1 is kMax less the threshold of kMax - 1: the gain of 5
             // is cut at kMax before the level is paid for. An uncut sum would leave 5.
             d.ExperienciaData = d.ExperienciaObtenidaData = kMax - 1;
             d.ExperienciPorNivelData = kMax - 1;
             d.NivelPlayerData = kMax;
         },
         {}, [](Carrera& c) { c.player().AgregarExperiencia(5); },
         {{"ExperienciaData", 1}, {"ExperienciPorNivelData", kMax}, {"NivelPlayerData", kMax}}},
        {"enemy killed", [](PlayerData& d) { d.EnemigoDestruidoData = kMax; }, {},
         [](Carrera& c) {
             Colgar(c);
             // Six units to the side keeps the enemy off the parked player, so that the weapon
             // built below is what meets it.
             const eng::Vec3 donde = kAparte + eng::Vec3{6, 0, 0};
             eng::Ref<eng::Object> enemigo(&c.h().world().instantiate("EnemigoBajada", donde, 0.0f));
             eng::Object& arma = c.h().world().createObject("Arma");
             arma.setTag("PuntoNinja");
             arma.transform().setPosition(donde);
             // A kinematic body is not pulled by gravity, so the trigger stays on the enemy's
             // spot.
             arma.addComponent<eng::Rigidbody>().bodyType = static_cast<int>(eng::BodyType::Kinematic);
             arma.addComponent<eng::CircleCollider>().isTrigger = true;
             ASSERT_TRUE(c.h().runUntil([&] { return !enemigo; }, 1));
         },
         {{"EnemigoDestruidoData", kMax}}},
        {"doubled result",
         [](PlayerData& d) {
             // Both totals start at 0, so reaching kMax has to come from the doubled gains:
             // 1073741833 twice is 2147483666, 19 over the limit.
             d.CoinData = 0, d.Rebote = 0;
             d.CoinPanelData = kMax / 2 + 10, d.ReboteEventosData = kMax / 2 + 10;
         },
         {},
         [](Carrera& c) {
             Perder(c);
             ASSERT_TRUE(c.activo(kTarjeta + "BotonDoble"));
             c.h().click(kTarjeta + "BotonDoble");
             c.h().frames(2);
         },
         {{"CoinData", kMax}, {"Rebote", kMax}, {"AnuncioVistopX2Data", 1}}},
        {"banked result",
         [](PlayerData& d) {
             // Banking adds 5 to kMax - 1, which would pass the limit by 4. The run's own coins
             // must still be emptied to 0, although part of them did not fit.
             d.CoinData = kMax - 1, d.Rebote = kMax - 1;
             d.CoinPanelData = 5, d.ReboteEventosData = 5;
         },
         {},
         [](Carrera& c) {
             Perder(c);
             c.h().click(kCobrar);
             c.h().frames(2);
         },
         {{"CoinData", kMax}, {"Rebote", kMax}, {"CoinPanelData", 0}}},
    };
    // Each case gets a fresh menu or run, destroyed at the end of its branch, so no balance
    // carries over to the next.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // Declared outside the branches because the record is copied out while the fixture still
        // exists and compared after it is gone.
        nlohmann::json disco;
        if (k.enMenu) {
            menutest::Menu m(k.registro);
            k.enMenu(m);
            disco = m.disco();
        } else {
            Carrera c(1, k.registro);
            k.enCarrera(c);
            disco = c.enDisco();
        }
        // A field absent from the file reads as null through operator[], which fails the
        // comparison under the field's name instead of throwing.
        for (const auto& [campo, valor] : k.esperado) EXPECT_EQ(disco[campo], valor) << campo;
    }
}
