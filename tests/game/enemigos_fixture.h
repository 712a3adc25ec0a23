#pragma once
// A small run scene over the game's own templates and sounds: the character
// floating (no gravity) where a test puts it, a reload hub, and whatever the test
// spawns from the real enemy templates. Sounds go to a recording backend.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/Harness.h"
#include "game/player/Player.h"
#include "game/state/PlayerData.h"
#include "support/FixtureAssets.h"

namespace enemigos {

using Json = nlohmann::ordered_json;

inline std::string leer(const std::filesystem::path& p) {
    std::ifstream f(p);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The character, as the run scenes give it, at `en`; `extra` objects follow it.
inline Json escena(eng::Vec2 en = {0, -20}, Json extra = Json::array(), float gravedad = 0) {
    Json objetos = {
        {{"name", "Jugador"}, {"tag", "Player"}, {"layer", "Player"}, {"position", {en.x, en.y}},
         {"components",
          {{{"type", "Rigidbody"}, {"gravityScale", gravedad}, {"freezeRotation", true}, {"mass", 0.5}},
           {{"type", "CircleCollider"}, {"radius", 0.35}, {"friction", 0}},
           {{"type", "SpriteRenderer"}, {"shape", "circle"}},
           {{"type", "Player"}, {"FuerzaEmpuje", 2}, {"PanelPerdida", "PanelPerdida"}}}}},
        {{"name", "PanelPerdida"}, {"active", false}},
        {{"name", "CargarDatosManager"}, {"components", {{{"type", "CargarDatosManager"}}}}},
    };
    for (auto& o : extra) objetos.push_back(o);
    return {{"gravity", {0, 0}}, {"objects", objetos}};
}

// Stand-ins for the player's other weapons: a kinematic trigger with the tag.
inline std::string arma(const std::string& tag) {
    return Json{{"name", "Arma" + tag},
                {"tag", tag},
                {"components",
                 {{{"type", "Rigidbody"}, {"bodyType", 1}}, {{"type", "CircleCollider"}, {"radius", 0.1}, {"isTrigger", true}}}}}
        .dump();
}

struct Escena {
    FixtureAssets fx;
    eng::RecordingAudioBackend* audio = nullptr;
    std::unique_ptr<eng::Harness> harness;

    explicit Escena(const Json& scene = escena(), const std::function<void(PlayerData&)>& registro = {},
                    double frame = 1.0 / 60.0)
        : fx({}, leer(std::filesystem::path(PJ_ASSETS_DIR) / "project.json")) {
        const std::filesystem::path real(PJ_ASSETS_DIR);
        std::filesystem::copy(real / "templates", fx.root / "templates", std::filesystem::copy_options::recursive);
        std::filesystem::copy(real / "sounds", fx.root / "sounds", std::filesystem::copy_options::recursive);
        for (const char* tag : {"Shuriken", "BolaPoke", "PuntoNinja"}) fx.write(std::string("templates/Arma") + tag + ".json", arma(tag));
        fx.write("templates/PilarFijo.json",
                 Json{{"name", "PilarFijo"}, {"tag", "Pilar"}, {"layer", "Pilares"},
                      {"components", {{{"type", "BoxCollider"}, {"size", {1.6, 0.45}}}, {{"type", "SpriteRenderer"}}}}}
                     .dump());
        fx.write("scenes/S.json", scene.dump());
        auto r = std::make_unique<eng::RecordingAudioBackend>();
        audio = r.get();
        eng::setAudioBackend(std::move(r));
        harness = std::make_unique<eng::Harness>(eng::HarnessOptions{.assets = fx.root, .frameSeconds = frame});
        PlayerData::ResetInstanceForTests();
        PlayerData& d = PlayerData::Instance();
        d.Load();
        d.corazones = 3;
        if (registro) registro(d);
        d.SaveData();
        harness->loadScene("S");
        harness->frames(1);
    }
    ~Escena() {
        // A step that threw would pass most checks by doing nothing; none may.
        EXPECT_EQ(harness->log().texts(eng::log::Level::Error), std::vector<std::string>{});
        harness.reset();
        eng::useNullAudio();
        PlayerData::ResetInstanceForTests();
    }

    eng::Harness& h() { return *harness; }
    eng::World& w() { return harness->world(); }
    Player& player() { return harness->component<Player>("Jugador"); }
    eng::Object& jugador() { return harness->object("Jugador"); }
    eng::Object& poner(const std::string& plantilla, eng::Vec2 en, float rotacion = 0) {
        return w().instantiate(plantilla, eng::Vec3{en.x, en.y, 0}, rotacion);
    }
    // A field of the record as the file has it now.
    int enDisco(const std::string& campo) { return Json::parse(harness->readFile("PlayerData.json"))[campo].get<int>(); }
    size_t sonidos(const std::string& clip) const { return audio->playCount(clip); }
};

// Objects of the world named `name`, not removed.
inline int cuantos(eng::World& w, const std::string& name) {
    int n = 0;
    for (auto& o : w.objects())
        if (!o->destroyed() && o->name() == name) ++n;
    return n;
}

}  // namespace enemigos
