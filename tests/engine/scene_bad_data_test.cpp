// Scene data that cannot load: a clear SceneDataError naming the file, at load time, in the
// validator and at a scene change while the game runs (which then stays where it is).
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/SoundRecipe.h"
#include "engine/core/Error.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/testing/Harness.h"
#include "support/FixtureAssets.h"

namespace {

// Builds scene text from the inside out: N0 is the innermost object and each pass wraps the text
// so far in a new parent. A call with 3 gives N2 holding N1 holding N0, so the outermost name is
// always niveles - 1. Values below 1 still give the single object N0.
std::string anidada(int niveles) {
    std::string s = R"({"name": "N0"})";
    for (int i = 1; i < niveles; ++i) s = R"({"name": "N)" + std::to_string(i) + R"(", "children": [)" + s + "]}";
    return R"({"objects": [)" + s + "]}";
}

// Both fragments must occur in the same message. That ties a complaint to its file, where two
// separate searches could be satisfied by two unrelated messages.
bool algunoDice(const std::vector<std::string>& lineas, const std::string& a, const std::string& b) {
    for (auto& l : lineas)
        if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(BadSceneData, SelfIncludingTemplatesAndRunawayNestingAreReportedNamingTheFile) {
    // A includes itself directly, while B and C include each other, with C doing so from a
    // nameless child one level further down. Of the two deep scenes one goes far past the limit of
    // 128 levels and the other, at 100, stays under it.
    FixtureAssets fx(FixtureAssets::Files{
        {"templates/A.json", R"({"name": "A", "children": [{"template": "A"}]})"},
        {"templates/B.json", R"({"name": "B", "children": [{"template": "C"}]})"},
        {"templates/C.json", R"({"name": "C", "children": [{"children": [{"template": "B"}]}]})"},
        {"scenes/Profunda.json", anidada(20000)},
        {"scenes/Llana.json", anidada(100)},
        {"scenes/ConA.json", R"({"objects": [{"template": "A"}]})"}});
    auto library = fx.library();
    const auto errores = library->validateAll();
    EXPECT_TRUE(algunoDice(errores, "templates/A.json", "template 'A' includes itself (A -> A)"));
    EXPECT_TRUE(algunoDice(errores, "templates/C.json", "includes itself"));
    EXPECT_TRUE(algunoDice(errores, "scenes/Profunda.json", "nest more than 128 levels deep"));
    EXPECT_FALSE(algunoDice(errores, "scenes/Llana.json", ""));
    size_t profundas = 0;
    // The comparison adds 1 for each message that mentions the file.
    for (auto& e : errores) profundas += e.find("scenes/Profunda.json") != std::string::npos;
    EXPECT_EQ(profundas, 1u) << "one report, not one per level";

    // The same folder is now used by a running game: what the validator listed as text must be
    // thrown as an exception when it is instantiated or loaded.
    eng::Harness h({.assets = fx.root});
    EXPECT_THROW(h.world().instantiate("A"), eng::SceneDataError);
    EXPECT_THROW(h.world().loadSceneImmediately("Profunda"), eng::SceneDataError);
    h.loadScene("Llana");
    // N99 is the outermost of the 100 objects.
    EXPECT_NE(h.tryObject("N99"), nullptr);
}

// One scene is well-formed JSON with an unknown component type, the other is cut short and does
// not parse. Both must fail alike, through the plain and the asynchronous request.
TEST(BadSceneData, ASceneChangeToDataThatDoesNotLoadIsLoggedAndTheGameStays) {
    FixtureAssets fx(FixtureAssets::Files{
        {"scenes/Buena.json", R"({"objects": [{"name": "Aqui"}]})"},
        {"scenes/TipoDesconocido.json", R"({"objects": [{"name": "X", "components": [{"type": "NoExiste"}]}]})"},
        {"scenes/Rota.json", R"({"objects": [)"}});
    eng::Harness h({.assets = fx.root});
    h.loadScene("Buena");
    for (const char* mala : {"TipoDesconocido", "Rota"}) {
        SCOPED_TRACE(mala);
        // Emptied for each scene so that the count of two below covers this pass alone.
        h.log().clear();
        h.world().loadScene(mala);
        // The request is carried out by the world's frame, so its failure is logged there and not
        // thrown at the caller of loadScene.
        h.frames(1);
        auto op = h.world().loadSceneAsync(mala);
        // Activation is allowed, so the operation stays unfinished because of the failed load and
        // not because it waits for permission.
        op->allowSceneActivation = true;
        h.frames(10);
        EXPECT_FALSE(op->isDone);
        EXPECT_NE(h.tryObject("Aqui"), nullptr) << "the game stays in its scene";
        const auto errores = h.log().texts(eng::log::Level::Error);
        // One error from loadScene and one from loadSceneAsync, even though ten frames ran: a
        // failed load is not reported again each frame.
        EXPECT_EQ(errores.size(), 2u);
        EXPECT_TRUE(algunoDice(errores, std::string("No se pudo cargar la escena '") + mala + "'",
                               std::string("scenes/") + mala + ".json"));
    }
}

TEST(BadSceneData, ABuildListEntryThatIsNotASceneNameIsReported) {
    FixtureAssets fx(FixtureAssets::Files{{"scenes/A.json", R"({"objects": []})"}},
                     R"({"buildList": ["A", 3], "layers": ["Default"]})");
    auto library = fx.library();
    // A try block is used in place of EXPECT_THROW because the wording is checked too. Entries are
    // counted from 0, so the number 3 is entry 1.
    try {
        (void)library->buildList();
        ADD_FAILURE() << "a number was taken as a scene name";
    } catch (const eng::SceneDataError& e) {
        EXPECT_NE(std::string(e.what()).find("project.json: build list entry 1 is number, not a scene name"),
                  std::string::npos)
            << e.what();
    }
    // The validator gathers the same problem into its list where buildList() throws it.
    EXPECT_TRUE(algunoDice(library->validateAll(), "project.json", "build list entry 1"));
}

TEST(BadSceneData, LayersThatAreNotAListNameNoLayerAndAreReported) {
    FixtureAssets fx(FixtureAssets::Files{{"scenes/A.json", R"({"objects": [{"name": "Bola", "layer": "Player"}]})"},
                                          {"scenes/B.json", R"({"objects": [{"name": "Suelo"}]})"}},
                     R"({"buildList": ["A", "B"], "layers": 5, "ignoreLayerCollisions": [["Player", "Default"]]})");
    auto library = fx.library();
    // With no usable list, Player has no index, but Default still answers 0. Objects that name no
    // layer can therefore load.
    EXPECT_EQ(library->layerIndex("Player"), -1);
    EXPECT_EQ(library->layerIndex("Default"), 0);
    const auto errores = library->validateAll();
    EXPECT_TRUE(algunoDice(errores, "project.json", "\"layers\" must be an array of layer names"));
    EXPECT_TRUE(algunoDice(errores, "scenes/A.json", "unknown layer 'Player'"));

    eng::Harness h({.assets = fx.root});  // the physics world reads the layer pairs
    // B names no layer and loads in spite of the broken project file; A asks for Player and is
    // refused.
    h.loadScene("B");
    EXPECT_NE(h.tryObject("Suelo"), nullptr);
    EXPECT_THROW(h.world().loadSceneImmediately("A"), eng::SceneDataError);
}

TEST(BadSceneData, ValuesNestedThousandsDeepAreReportedWithAShortQuote) {
    // Deep enough that quoting the value in full would make a message of 200000 characters. The
    // brackets balance, so the text is valid JSON and the complaint is about the type of the
    // value.
    const int niveles = 100000;
    const std::string honda = std::string(niveles, '[') + std::string(niveles, ']');
    const std::string corta = "[[[[[[[[[...]]]]]]]]]";
    // The same deep value is put where a position, an event argument and a tag are expected, since
    // each is read and reported with its own message.
    FixtureAssets fx(FixtureAssets::Files{
        {"scenes/Posicion.json", R"({"objects": [{"name": "P", "position": )" + honda + "}]}"},
        {"scenes/Argumento.json", R"({"objects": [{"name": "B", "components": [{"type": "Slider"}, {"type": "Button", "onClick": [
             {"target": "B", "method": "SetValue", "arg": )" + honda + "}]}]}]}"},
        {"scenes/Capa.json", R"({"objects": [{"name": "C", "tag": {"a": )" + honda + "}}]}"}});
    const auto errores = fx.library()->validateAll();
    EXPECT_TRUE(algunoDice(errores, "scenes/Posicion.json", "expected [x, y] or [x, y, z], got " + corta));
    EXPECT_TRUE(algunoDice(errores, "scenes/Argumento.json", "method 'SetValue' takes a number, got " + corta));
    // The surrounding object uses up one of the quoted levels, so one bracket fewer appears before
    // the dots than in corta.
    EXPECT_TRUE(algunoDice(errores, "scenes/Capa.json", R"(expected a string, got {"a":[[[[[[[[...]]]]]]]]})"));

    // Sound recipes are parsed by a separate function, called directly here, and must shorten the
    // quote in the same way.
    const auto receta = eng::Json::parse(R"({"wave": "sine", "duration": 0.1, "frequency": )" + honda + "}");
    try {
        (void)eng::parseSoundRecipe(receta, "sounds/honda.json");
        ADD_FAILURE() << "a nested list was taken as a frequency";
    } catch (const eng::SceneDataError& e) {
        EXPECT_NE(std::string(e.what()).find("got " + corta), std::string::npos) << e.what();
    }
}
