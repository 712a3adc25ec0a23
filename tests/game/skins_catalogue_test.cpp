// The skin catalogue in the menu: a skin bought in the shop shows at once with
// its one-time notice and red dot, is selected through its card, stands in the
// lobby, and is the body that climbs the next run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/Harness.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSystem.h"
#include "game/player/Player.h"
#include "game/skins/BotonesElejirSkin.h"
#include "game/skins/GestionNivel.h"
#include "game/skins/ManagerSkin.h"
#include "game/skins/Personajes.h"
#include "game/skins/SelecionarPersonajes.h"
#include "game/skins/SpawnPoint.h"
#include "game/state/CargarDatosManager.h"
#include "game/state/PlayerData.h"
#include "menu_support.h"
#include "support/FixtureAssets.h"
#include "support/ShotFile.h"
#include "support/OffscreenView.h"

namespace {

// Prefixes for object paths in the menu scene. A card is this path plus "Skin" and the skin's
// short name, and its dot, button and in-use mark are children of that card.
const std::string kLista = "Canvas/panelskin/Tarjeta/Lista/Contenido/";
const std::string kAvisos = "Canvas/NotificacionesSkin/";

// The shop's list scrolled until `ruta` lies wholly inside it, so a tap lands on it.
void HacerVisible(eng::Harness& h, const std::string& lista, const std::string& ruta) {
    auto& scroll = h.component<eng::ScrollView>(lista);
    // Scrolls from the top (1) to the bottom (0) in steps of 0.02. The limit sits slightly below
    // zero so that rounding in the repeated subtraction can't drop the last position.
    for (float y = 1; y >= -0.001f; y -= 0.02f) {
        scroll.setVerticalNormalizedPosition(y);
        // The rectangles are measured after a frame has run, so that they reflect the scroll
        // position just set.
        h.frames(1);
        eng::Rect l = h.ui().rectOf(h.object(lista)), b = h.ui().rectOf(h.object(ruta));
        if (b.y >= l.y && b.y + b.h <= l.y + l.h) return;
    }
    // FAIL returns from this helper only, so a calling test goes on to its next statement with the
    // failure recorded.
    FAIL() << ruta << " never scrolled into view";
}

// Installs a recording backend for the lifetime of the object and puts the null backend back at
// the end. The tests declare it before their harness, so the harness is destroyed first, while the
// recorder is still installed.
class Audio {
public:
    Audio() {
        auto a = std::make_unique<eng::RecordingAudioBackend>();
        // The raw pointer has to be taken before the move, which leaves the unique_ptr empty. The
        // engine owns the backend from then on, and this pointer is only for asking what was
        // played.
        grabadora_ = a.get();
        eng::setAudioBackend(std::move(a));
    }
    ~Audio() { eng::useNullAudio(); }
    eng::RecordingAudioBackend& operator*() { return *grabadora_; }
    eng::RecordingAudioBackend* operator->() { return grabadora_; }

private:
    eng::RecordingAudioBackend* grabadora_;
};

}  // namespace

// One continuous story on one harness, where each stage needs the state left by the one before.
// The coins go from 500 to 0 with the purchase, stay at 0 while the run's coin is held apart, and
// end at 1 when it is banked.
TEST(SkinCatalogue, PlayaBoughtInTheMenuShowsAtOnceIsSelectedAndClimbsTheNextRun) {
    Audio audio;
    eng::Harness h;
    menutest::Registro([](PlayerData& d) {
        d.PuntoPlayerTutorialData = 3;
        d.CoinData = 500;
        // Every mission reward already given: none adds coins meanwhile.
        d.RecompensaDadaData = std::vector<bool>(PlayerData::kMisiones, true);
        d.MisionCompletadaData = std::vector<bool>(PlayerData::kMisiones, true);
    });
    h.loadScene("Jugar");
    h.frames(2);
    // First start: only the default skin's card, no notice, no dot; its model in the lobby.
    EXPECT_TRUE(menutest::Visible(h, "Gestores/Personajes"));
    EXPECT_TRUE(h.component<Personajes>("Gestores/Personajes").enabled());
    for (const char* k : {"Marceano", "Playa", "Conejo", "NarutoSabio"}) EXPECT_FALSE(h.object(kLista + "Skin" + k).activeSelf());
    EXPECT_TRUE(h.object(kLista + "SkinJugador").activeSelf());
    // The default skin is available from the start but gets no dot: dots are for unlocked skins.
    EXPECT_FALSE(h.object(kLista + "SkinJugador/Punto").activeSelf());
    EXPECT_EQ(h.platform().prefs().GetInt("SkinSeleccionada"), 1);
    const eng::Object* lobby = h.component<Personajes>("Gestores/Personajes").lobby();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->name(), "ModeloJugador");
    EXPECT_EQ(lobby->transform().position(), h.object("PersonajeMenu").transform().position());
    // The lobby shows a plain model, so no Player may exist in it. The cast is needed because
    // lobby() hands out a const pointer and the component search is called on a non-const object.
    EXPECT_EQ(const_cast<eng::Object*>(lobby)->getComponentInChildren<Player>(true), nullptr);

    // Bought in the shop's panel: coins to 0 in the file and the header, its row hidden.
    h.click("Canvas/Navegacion/BotonTienda");
    h.frames(1);
    const std::string comprar = "Canvas/PanelTienda/Tarjeta/Lista/Contenido/FilaPlaya/Comprar";
    HacerVisible(h, "Canvas/PanelTienda/Tarjeta/Lista", comprar);
    // Counted before the purchase so that the later check measures the difference, and sounds
    // already played don't matter.
    const size_t avisosAntes = audio->playCount("notificar");
    h.click(comprar);
    h.frames(2);
    // Read back from the saved file, so a purchase that changed only the record in memory would
    // fail here.
    EXPECT_EQ(menutest::EnDisco(h)["CoinData"], 0);
    EXPECT_EQ(menutest::EnDisco(h)["PlayaData"], 1);
    EXPECT_EQ(h.text("Canvas/Cabecera/Contadores/Monedas/Valor"), "0");
    EXPECT_FALSE(h.object("Canvas/PanelTienda/Tarjeta/Lista/Contenido/FilaPlaya").activeSelf());

    // At once in the skin panel, with its notice (2 s, one sound) and its red dot.
    EXPECT_TRUE(h.object(kLista + "SkinPlaya").activeSelf());
    EXPECT_TRUE(h.object(kLista + "SkinPlaya/Punto").activeSelf());
    EXPECT_TRUE(menutest::Visible(h, kAvisos + "NotificacionPlaya"));
    EXPECT_EQ(audio->playCount("notificar"), avisosAntes + 1);
    // These keys count from zero while SkinSeleccionada counts from one: Playa is index 2 here and
    // id 3 once it is selected below.
    EXPECT_EQ(h.platform().prefs().GetInt("SaveSkin_2"), 1);
    EXPECT_TRUE(h.platform().prefs().HasKey("NotificacionMostrada_2"));
    EXPECT_FALSE(h.platform().prefs().dirty());  // the notice flag is kept at once
    // The two waits bracket the 2 s life of the notice: it must still be there after 1.9 s and be
    // gone after 2.1 s.
    h.seconds(1.9);
    EXPECT_TRUE(menutest::Visible(h, kAvisos + "NotificacionPlaya"));
    h.seconds(0.2);
    EXPECT_FALSE(menutest::Visible(h, kAvisos + "NotificacionPlaya"));

    // A second refresh (a reload of the menu, a mission's evaluation) never repeats it.
    h.component<Personajes>("Gestores/Personajes").CompraCompletada();
    h.frames(1);
    EXPECT_FALSE(menutest::Visible(h, kAvisos + "NotificacionPlaya"));
    EXPECT_EQ(audio->playCount("notificar"), avisosAntes + 1);

    // Selected through its card: the dot goes, "En uso" moves, the lobby model changes.
    h.click("Canvas/PanelTienda/Tarjeta/Cerrar");
    h.click("Canvas/Navegacion/BotonSkins");
    h.frames(1);
    h.click(kLista + "SkinPlaya/Elegir");
    h.frames(1);
    EXPECT_EQ(h.platform().prefs().GetInt("SkinSeleccionada"), 3);
    EXPECT_EQ(h.platform().prefs().GetInt("Habilidad"), 3);
    EXPECT_FALSE(h.object(kLista + "SkinPlaya/Punto").activeSelf());
    EXPECT_TRUE(h.object(kLista + "SkinPlaya/EnUso").activeSelf());
    EXPECT_FALSE(h.object(kLista + "SkinJugador/EnUso").activeSelf());
    lobby = h.component<Personajes>("Gestores/Personajes").lobby();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->name(), "ModeloPlaya");
    h.frames(1);
    int modelos = 0;
    for (eng::Object* o : h.object("PersonajeMenu").transform().children())
        if (!o->destroyed()) ++modelos;
    EXPECT_EQ(modelos, 1);  // the old lobby model went
    h.click("Canvas/panelskin/Tarjeta/Cerrar");
    h.frames(1);
    EXPECT_FALSE(h.object("Canvas/panelskin").activeSelf());

    // The next run: only Playa's body, the camera on it, the hub reloading it.
    h.loadScene("Infinito");
    h.frames(2);
    // The other bodies still exist in the scene, switched off, so every object with a Player is
    // checked: active exactly when it is named "JugadorPlaya".
    for (auto& o : h.world().objects())
        if (o->getComponent<Player>()) {
            EXPECT_EQ(o->activeSelf(), o->name() == "JugadorPlaya") << o->name();
        }
    eng::Object& playa = h.object("JugadorPlaya");
    playa.transform().setPosition({0, 30, 0});
    h.seconds(0.5);
    EXPECT_GT(h.object("Main Camera").transform().position().y, 25.0f);
    PlayerData::Instance().corazones = 9;
    PlayerData::Instance().SaveData();
    h.component<CargarDatosManager>("CargarDatosManager").CargarDatos();
    EXPECT_EQ(playa.getComponent<Player>()->Corazones, 9);

    // A coin taken saves the record: the 500 coins spent do not come back.
    eng::Ref<eng::Object> moneda(&h.world().instantiate("ElementoCoin", playa.transform().position()));
    ASSERT_TRUE(h.runUntil([&] { return !moneda; }, 1));
    // A coin taken during the run goes into CoinPanelData, and CoinData stays at 0 until the
    // reward is collected on the panel at the end.
    EXPECT_EQ(menutest::EnDisco(h)["CoinPanelData"], 1);
    EXPECT_EQ(menutest::EnDisco(h)["CoinData"], 0);
    EXPECT_EQ(menutest::EnDisco(h)["PlayaData"], 1);

    // Banked at the end of the run: the run's coin on top of the 0 left after the purchase.
    playa.transform().setPosition(h.object("LimiteCaida").transform().position());
    ASSERT_TRUE(h.runUntil([&] { return !playa.activeSelf(); }, 2));
    h.frames(1);
    h.click("Canvas/PanelPerdida/Tarjeta/BotonCobrar");
    h.frames(1);
    EXPECT_EQ(menutest::EnDisco(h)["CoinData"], 1);
    EXPECT_EQ(menutest::EnDisco(h)["PlayaData"], 1);
    EXPECT_TRUE(h.log().texts(eng::log::Level::Error).empty());
    // The record is a singleton that outlives the harness, so it is reset to keep this test's
    // coins and skins out of the next one.
    PlayerData::ResetInstanceForTests();
}

// ---------------------------------------------------------------- the catalogue on its own

namespace {

// A small catalogue: three skins (or as many as asked), each with a card, an
// ability line, a dot, a notice and a button, and a lobby point.
std::string Catalogo(int n, bool lobby = true) {
    // Builds a JSON array of numbered names. With n = 2, lista("Panel", "/Desc") gives
    // ["Panel0/Desc", "Panel1/Desc"].
    auto lista = [&](const std::string& prefijo, const std::string& sufijo = "") {
        std::string s = "[";
        for (int i = 0; i < n; ++i) s += (i ? ", \"" : "\"") + prefijo + std::to_string(i) + sufijo + "\"";
        return s + "]";
    };
    std::string objetos;
    for (int i = 0; i < n; ++i) {
        const std::string k = std::to_string(i);
        // Each group starts with a comma because it is appended after the fixed "Sonido" entry.
        // Everything but the button starts inactive, so whatever a test finds switched on was
        // switched on by the catalogue.
        objetos += R"(, {"name": "Skin)" + k + R"(", "active": false, "components": [{"type": "SpriteRenderer"}]},
            {"name": "Hab)" + k + R"(", "active": false},
            {"name": "Panel)" + k + R"(", "active": false, "children": [{"name": "Desc", "active": false}]},
            {"name": "Punto)" + k + R"(", "active": false},
            {"name": "Aviso)" + k + R"(", "active": false},
            {"name": "Boton)" + k + R"(", "components": [{"type": "Button"}]})";
    }
    return R"({"objects": [
        {"name": "Catalogo", "components": [{"type": "Personajes", "skinPrefabs": )" + lista("Skin") +
           R"(, "SkinHabilidades": )" + lista("Hab") + R"(, "SkinButton": )" + lista("Boton") +
           R"(, "Panel": )" + lista("Panel") + R"(, "PanelDescripcionHabilidad": )" + lista("Panel", "/Desc") +
           R"(, "PuntoNotificacion": )" + lista("Punto") + R"(, "NotificacionPanel": )" + lista("Aviso") +
           (lobby ? R"(, "SpawnLobby": "Lobby")" : "") + R"(, "SonidoNitificacionPanel": "Sonido"}]},
        {"name": "Lobby", "position": [2, -1, 0], "rotation": 30},
        {"name": "Sonido", "components": [{"type": "AudioSource", "clip": "notificar"}]})" +
           objetos + "]}";
}

// The constructor writes only the player record. Loading the scene is left to cargar(), so a test
// can store preferences first and have the catalogue start from them.
struct Menu {
    explicit Menu(int n, const std::function<void(PlayerData&)>& poner = {}, bool lobby = true)
        : fx({{"scenes/S.json", Catalogo(n, lobby)}, {"sounds/notificar.json", R"({"wave": "sine", "duration": 0.1})"}}),
          h({.assets = fx.root}) {
        menutest::Registro([&](PlayerData& d) {
            // An empty std::function throws when called, and the default argument is empty.
            if (poner) poner(d);
        });
    }
    void cargar() {
        h.loadScene("S");
        h.frames(1);
    }
    ~Menu() { PlayerData::ResetInstanceForTests(); }
    Personajes& cat() { return h.component<Personajes>("Catalogo"); }
    bool on(const std::string& n) { return h.object(n).activeSelf(); }
    // Changes the record as another component would: load the stored state, alter it, save it. It
    // doesn't tell the catalogue, so the tests call CompraCompletada() afterwards when they want a
    // refresh.
    void poseer(const std::function<void(PlayerData&)>& poner) {
        PlayerData& d = PlayerData::Instance();
        d.Load();
        poner(d);
        d.SaveData();
    }
    // Must stay declared before h: members are initialised in declaration order and h needs
    // fx.root. It also means the harness is destroyed before the fixture it reads from.
    FixtureAssets fx;
    eng::Harness h;
};

}  // namespace

TEST(SkinCatalogue, FirstStartSelectsSkinOneAndShowsOnlyItsCard) {
    Menu m(3);
    m.cargar();
    EXPECT_TRUE(m.on("Skin0"));
    EXPECT_TRUE(m.on("Hab0"));
    EXPECT_FALSE(m.on("Skin1") || m.on("Hab1") || m.on("Skin2") || m.on("Hab2"));
    EXPECT_TRUE(m.on("Panel0"));
    EXPECT_TRUE(m.on("Panel0/Desc"));
    EXPECT_FALSE(m.on("Panel1") || m.on("Panel2"));
    // Skin 0 is included on purpose: being selected and shown doesn't earn it a dot or a notice.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(m.on("Punto" + std::to_string(i)) || m.on("Aviso" + std::to_string(i)));
    EXPECT_EQ(m.h.platform().prefs().GetInt("SkinSeleccionada"), 1);
    EXPECT_EQ(m.h.platform().prefs().GetInt("Habilidad"), 1);
    // The lobby model: a copy of skin 1 standing at the lobby point.
    const eng::Object* lobby = m.cat().lobby();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->name(), "Skin0");
    // The position and the rotation of 30 are those of the "Lobby" object in the fixture. They
    // differ from the defaults, so a copy left where it was created would fail.
    EXPECT_EQ(lobby->transform().position(), (eng::Vec3{2, -1, 0}));
    EXPECT_FLOAT_EQ(lobby->transform().rotation(), 30);
}

TEST(SkinCatalogue, TwoSkinsOwnedInOneRefreshBothGetFlagNoticeAndDotAndNoticesNeverRepeat) {
    Audio audio;
    Menu m(3);
    m.cargar();
    // A clean dirty flag would also be seen if nothing had been written, so the save count is kept
    // to prove below that a save took place.
    const int guardadosAntes = m.h.platform().prefs().saveCount();
    m.poseer([](PlayerData& d) {
        d.MarceanoData = 1;
        d.PlayaData = 1;
    });
    m.cat().CompraCompletada();
    // Flag, dot and card come at once for both skins in a single refresh; only the notices take
    // turns.
    for (int i : {1, 2}) {
        const std::string k = std::to_string(i);
        EXPECT_TRUE(m.on("Panel" + k));
        EXPECT_TRUE(m.on("Punto" + k));
        EXPECT_EQ(m.h.platform().prefs().GetInt("SaveSkin_" + k), 1);
    }
    // The notices share one spot: the second waits for the first, and counts as
    // shown only once it is on screen, however often the catalogue refreshes.
    EXPECT_TRUE(m.on("Aviso1"));
    EXPECT_FALSE(m.on("Aviso2"));
    EXPECT_TRUE(m.h.platform().prefs().HasKey("NotificacionMostrada_1"));
    EXPECT_FALSE(m.h.platform().prefs().HasKey("NotificacionMostrada_2"));
    // Three more refreshes must not queue the waiting skin again: the queue stays exactly {2},
    // holding a zero-based index.
    for (int i = 0; i < 3; ++i) m.cat().CompraCompletada();
    EXPECT_EQ(m.cat().notificacionesEnEspera(), std::vector<int>{2});
    // Just past the 2 s of the first notice, so the second has taken its place and its key is
    // written only now.
    m.h.seconds(2.05);
    EXPECT_FALSE(m.on("Aviso1"));
    EXPECT_TRUE(m.on("Aviso2"));
    EXPECT_TRUE(m.h.platform().prefs().HasKey("NotificacionMostrada_2"));
    // One sound for each notice, counted over the whole test, so the repeated refreshes added
    // none.
    EXPECT_EQ(audio->playCount("notificar"), 2u);
    EXPECT_EQ(m.h.platform().prefs().GetInt("SaveSkin_0"), 0);
    EXPECT_FALSE(m.on("Punto0") || m.on("Aviso0"));
    EXPECT_FALSE(m.h.platform().prefs().dirty());
    EXPECT_GT(m.h.platform().prefs().saveCount(), guardadosAntes);

    // Selecting hides the dot until the next refresh shows it again.
    m.h.click("Boton2");
    m.h.frames(1);
    EXPECT_FALSE(m.on("Punto2"));
    EXPECT_TRUE(m.on("Skin2") && m.on("Hab2"));
    EXPECT_FALSE(m.on("Skin0") || m.on("Hab0"));
    m.cat().ActualizarRebotes();
    EXPECT_TRUE(m.on("Punto2"));

    // 2 s of game time close the second one too.
    m.h.seconds(2.1);
    EXPECT_FALSE(m.on("Aviso1") || m.on("Aviso2"));
    m.cat().CompraCompletada();
    EXPECT_FALSE(m.on("Aviso1") || m.on("Aviso2"));
}

TEST(SkinCatalogue, AfterARestartTheStoredSkinIsOnAndItsNoticeIsNotShownAgain) {
    Menu m(3, [](PlayerData& d) { d.PlayaData = 1; });
    // The same skin under both ways of counting: id 3 here, index 2 in the two keys below. All
    // three are stored before the scene loads, as they would be after a restart.
    m.h.platform().prefs().SetInt("SkinSeleccionada", 3);
    m.h.platform().prefs().SetInt("SaveSkin_2", 1);
    m.h.platform().prefs().SetInt("NotificacionMostrada_2", 1);
    m.cargar();
    EXPECT_TRUE(m.on("Skin2") && m.on("Hab2"));
    EXPECT_FALSE(m.on("Hab0") || m.on("Hab1"));
    EXPECT_FALSE(m.on("Aviso2"));
    EXPECT_TRUE(m.on("Punto2"));  // every refresh shows the dots of owned skins
}

TEST(SkinCatalogue, SkinsOutsideTheRangeChangeNothingAndWriteNoKey) {
    Menu m(3);
    m.cargar();
    // The keys are deleted first so that any write shows up as a key that exists again. With three
    // skins the valid ids are 1 to 3, so 0, 4 and -1 test both edges and a negative value.
    m.h.platform().prefs().DeleteKey("SkinSeleccionada");
    m.h.platform().prefs().DeleteKey("Habilidad");
    for (int id : {0, 4, -1}) m.cat().Skins(id);
    EXPECT_FALSE(m.h.platform().prefs().HasKey("SkinSeleccionada"));
    EXPECT_FALSE(m.h.platform().prefs().HasKey("Habilidad"));
    EXPECT_TRUE(m.on("Skin0"));
    EXPECT_EQ(m.cat().seleccionada(), 1);
    // The dot handler and the unlock skip indices past their arrays.
    m.cat().PuntoNoficion(7);
    m.cat().DesbloquearSkins(12);
    m.cat().ActivarHabilidad(9);  // out of range: every ability object off
    EXPECT_FALSE(m.on("Hab0") || m.on("Hab1") || m.on("Hab2"));
    EXPECT_TRUE(m.h.log().texts(eng::log::Level::Error).empty());
}

TEST(SkinCatalogue, AScenesTwelfthSkinIsNeverOwned) {
    // The eleventh skin, index 10, is the last one with an ownership flag. The catalogue has
    // thirteen cards so that indices 11 and 12 exist without any flag behind them.
    Menu m(13, [](PlayerData& d) { d.NarutoSabioData = 1; });
    m.cargar();
    EXPECT_TRUE(m.on("Panel10"));
    EXPECT_FALSE(m.on("Panel11") || m.on("Panel12"));
    // Id 12 lies inside this catalogue of 13, so it is refused for ownership and not for range.
    // That case falls back to skin 1 and stores it, while an id out of range changes nothing.
    m.cat().Skins(12);  // a stray button: not owned, skin 1 instead
    EXPECT_TRUE(m.on("Skin0"));
    EXPECT_EQ(m.h.platform().prefs().GetInt("SkinSeleccionada"), 1);
}

TEST(SkinCatalogue, ABodyWithACharacterIsNeverCopiedIntoTheLobby) {
    Menu m(2);
    // cargar() isn't used because it also runs a frame, and the Player has to be added before the
    // catalogue makes its lobby model.
    m.h.loadScene("S");
    // Before its first frame the first skin becomes a character body.
    m.h.object("Skin0").addComponent<Player>();
    m.h.frames(1);
    EXPECT_EQ(m.cat().lobby(), nullptr);
    int jugadores = 0;
    for (auto& o : m.h.world().objects())
        if (o->getComponent<Player>()) ++jugadores;
    // Only the Player added above may exist; a lobby copy of the body would make it two.
    EXPECT_EQ(jugadores, 1);
}

// ---------------------------------------------------------------- side skin components

TEST(SkinSideComponents, PanelButtonsTwoSkinSwitcherSpawnPointAndSelections) {
    FixtureAssets fx({{"scenes/S.json", R"({"objects": [
        {"name": "Panel"},
        {"name": "Abrir", "components": [{"type": "AudioSource", "clip": "a"}]},
        {"name": "Cerrar", "components": [{"type": "AudioSource", "clip": "c"}]},
        {"name": "Botones", "components": [{"type": "BotonesElejirSkin", "panelskin": "Panel", "Abrilpanel": "Abrir",
                                            "Cerrarpanel": "Cerrar"}]},
        {"name": "S1", "components": [{"type": "SpriteRenderer"}]},
        {"name": "S2", "active": false, "components": [{"type": "SpriteRenderer"}]},
        {"name": "Punto", "position": [4, 5, 0]},
        {"name": "Manager", "components": [{"type": "ManagerSkin", "Skin1": "S1", "Skin2": "S2", "SpawnPoint": "Punto"}]},
        {"name": "Spawn", "position": [-3, 1, 0], "components": [{"type": "SpawnPoint", "SkinPrefb": "S1"}]},
        {"name": "Gestion", "components": [{"type": "GestionNivel"}]},
        {"name": "Gestion2", "components": [{"type": "GestionNivel"}]},
        {"name": "Sel", "components": [{"type": "SelecionarPersonajes"}]}]})"},
                      {"sounds/a.json", R"({"wave": "sine", "duration": 0.1})"},
                      {"sounds/c.json", R"({"wave": "sine", "duration": 0.1})"}});
    Audio audio;
    eng::Harness h({.assets = fx.root});
    PlayerData::ResetInstanceForTests();
    h.loadScene("S");
    h.frames(1);
    // Counts living objects by name, the original included, so one means that no copy was made.
    // Destroyed objects may still be listed and are left out.
    auto copias = [&](const char* nombre) {
        int n = 0;
        for (auto& o : h.world().objects())
            if (o->name() == nombre && !o->destroyed()) ++n;
        return n;
    };

    EXPECT_FALSE(h.object("Panel").activeSelf());  // hidden at the first frame
    auto& botones = h.component<BotonesElejirSkin>("Botones");
    botones.AbrilPanel();
    EXPECT_TRUE(h.object("Panel").activeSelf());
    EXPECT_EQ(audio->playCount("a"), 1u);
    botones.CerrarPanel();
    EXPECT_FALSE(h.object("Panel").activeSelf());
    EXPECT_EQ(audio->playCount("c"), 1u);

    auto& m = h.component<ManagerSkin>("Manager");
    // CambiarPersonajes1(2) only switches the two scene objects, so "S2" still counts 1.
    // CambiarPersonajes2(2) adds a copy under the same name and brings it to 2.
    m.CambiarPersonajes1(2);
    EXPECT_FALSE(h.object("S1").activeSelf());
    EXPECT_TRUE(h.object("S2").activeSelf());
    EXPECT_EQ(copias("S2"), 1);
    m.CambiarPersonajes2(2);
    EXPECT_EQ(copias("S2"), 2);
    EXPECT_EQ(h.log().count("Skin2 Selecionado"), 1u);
    m.CambiarPersonajes1(1);
    EXPECT_TRUE(h.object("S1").activeSelf());
    EXPECT_EQ(copias("S1"), 2);
    EXPECT_EQ(h.log().count("Skin1 Selecionado"), 1u);

    // Adds one more copy of its prefab, so "S1" goes from 2 to 3.
    h.component<SpawnPoint>("Spawn").SpawnSkin();
    EXPECT_EQ(copias("S1"), 3);

    // The second GestionNivel removes its own object.
    h.frames(1);
    EXPECT_EQ(h.tryObject("Gestion2"), nullptr);
    ASSERT_TRUE(GestionNivel::Instance);
    GestionNivel::Instance->SelecionarSkin(nullptr, "Itachi");
    // Reading the value back through the object "Gestion" shows that Instance is the first
    // component and not the one that was removed.
    EXPECT_EQ(h.component<GestionNivel>("Gestion").SkinSelecionados6, "Itachi");
    GestionNivel::Instance->DeseleccionarSkin();
    EXPECT_EQ(h.component<GestionNivel>("Gestion").SkinSelecionados6, "");

    h.component<SelecionarPersonajes>("Sel").SeleccionarSkinHab6("Sharingam");
    EXPECT_EQ(h.platform().prefs().GetString("ItachiSharingam"), "Sharingam");
    // The choice has already been written out, with no save left pending.
    EXPECT_FALSE(h.platform().prefs().dirty());
}

TEST(SkinCatalogue, ASkinGrantedOutsideTheShopShowsAtTheNextMissionEvaluation) {
    eng::Harness h;
    menutest::Registro([](PlayerData& d) { d.PuntoPlayerTutorialData = 3; });
    h.loadScene("Jugar");
    h.frames(2);
    EXPECT_FALSE(h.object(kLista + "SkinBolon").activeSelf());
    // A reward written to the record by another component (a Bolon mission, the rating reward).
    PlayerData& d = PlayerData::Instance();
    // The record is changed behind the catalogue's back, with no call to CompraCompletada(). The
    // single frame that follows has to be enough for the menu to notice the new skin.
    d.Load();
    d.BolonData = 1;
    d.SaveData();
    h.frames(1);
    EXPECT_TRUE(h.object(kLista + "SkinBolon").activeSelf());
    EXPECT_TRUE(h.object(kLista + "SkinBolon/Punto").activeSelf());
    EXPECT_TRUE(menutest::Visible(h, kAvisos + "NotificacionBolon"));
    PlayerData::ResetInstanceForTests();
}

TEST(SkinCatalogue, ThePanelWithEverySkinOwnedIsDrawnWhollyOnScreen) {
    // Selects SDL's offscreen video driver, so the test can draw without a display. It is set
    // before the view is created, and the last argument replaces any value already in the
    // environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    struct Size {
        int w, h;
    };
    for (Size size : {Size{540, 960}, Size{960, 540}}) {
        // Both ends of the list are drawn, 1 for the top and 0 for the bottom, in portrait and
        // landscape. Each of the four combinations starts with its own harness.
        for (float scroll : {1.0f, 0.0f}) {
            eng::Harness h;
            menutest::Registro([](PlayerData& d) {
                d.PuntoPlayerTutorialData = 3;
                d.MarceanoData = d.PlayaData = d.PokeData = d.PolloData = d.SharingamItachiData = d.ConejoPlayerData =
                    d.BolonData = d.ByakuganData = d.NinjaRojoData = d.NarutoSabioData = 1;
            });
            // Id 7 is Conejo, which is why the in-use mark is looked for on that card below.
            h.platform().prefs().SetInt("SkinSeleccionada", 7);
            testshots::OffscreenView pantalla(h, size.w, size.h);
            // The layout is given the same size as the view, so the card's rectangle can be
            // compared with the edges of the picture.
            h.ui().setScreenSize(size.w, size.h);
            h.loadScene("Jugar");
            h.frames(2);
            h.seconds(2.2);  // the unlock notices close
            h.click("Canvas/Navegacion/BotonSkins");
            h.frames(1);
            h.component<eng::ScrollView>("Canvas/panelskin/Tarjeta/Lista").setVerticalNormalizedPosition(scroll);
            h.frames(2);
            // The name carries the size and the scroll end, so the four pictures don't overwrite
            // each other: 540 by 960 at the top gives "skins_panel_540x960_arriba.png".
            auto file = testshots::file("pillarjump-screens", "skins_panel_" + std::to_string(size.w) + "x" +
                                                                 std::to_string(size.h) + (scroll > 0.5f ? "_arriba" : "_abajo") + ".png");
            ASSERT_TRUE(pantalla.savePng(file.string()));
            for (const char* k : {"Jugador", "Marceano", "Playa", "Poke", "Pollo", "SharingamItachi", "Conejo", "Bolon",
                                  "Byakugan", "NinjaRojo", "NarutoSabio"})
                EXPECT_TRUE(h.object(kLista + "Skin" + k).activeSelf()) << k;
            EXPECT_TRUE(h.object(kLista + "SkinConejo/EnUso").activeSelf());
            eng::Rect r = h.ui().rectOf(h.object("Canvas/panelskin/Tarjeta"));
            // Half a pixel of tolerance on each side absorbs rounding in the layout: at a width of
            // 540 the right edge may reach 540.5.
            EXPECT_GE(r.x, -0.5f);
            EXPECT_GE(r.y, -0.5f);
            EXPECT_LE(r.x + r.w, size.w + 0.5f);
            EXPECT_LE(r.y + r.h, size.h + 0.5f);
            // The render system is a member of pantalla, which is destroyed before h. It has to
            // leave the world first, or the world would keep a pointer to a dead object.
            h.world().removeSystem(&pantalla.render);
        }
    }
}
