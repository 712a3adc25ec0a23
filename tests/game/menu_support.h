#pragma once
// Shared set-up of the menu tests: a record written to the harness's data folder
// before a scene loads, sounds recorded, clicks through the UI, and the record read
// back from the real file.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/testing/Harness.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSystem.h"
#include "game/state/PlayerData.h"

namespace menutest {

// Writes a record (defaults changed by `ajustar`) as the game would have saved it.
inline void Registro(const std::function<void(PlayerData&)>& ajustar) {
    PlayerData::ResetInstanceForTests();
    PlayerData& d = PlayerData::Instance();
    ajustar(d);
    d.SaveData();
    PlayerData::ResetInstanceForTests();
}

inline nlohmann::json EnDisco(eng::Harness& h) { return nlohmann::json::parse(h.readFile("PlayerData.json")); }

inline bool Visible(eng::Harness& h, const std::string& path) { return h.object(path).activeInHierarchy(); }

// A scene of the game opened over a given record, its sounds recorded.
struct Menu {
    eng::RecordingAudioBackend* audio = nullptr;
    std::unique_ptr<eng::Harness> harness;

    explicit Menu(const std::function<void(PlayerData&)>& ajustar = {}, const std::string& escena = "Jugar",
                  bool comprobarErrores = true, const std::function<void(eng::Harness&)>& antes = {})
        : comprobarErrores_(comprobarErrores) {
        auto r = std::make_unique<eng::RecordingAudioBackend>();
        audio = r.get();
        eng::setAudioBackend(std::move(r));
        harness = std::make_unique<eng::Harness>();
        Registro([&](PlayerData& d) {
            d.PuntoPlayerTutorialData = 3;
            // Every mission already rewarded: their grants would move the balances under test.
            d.RecompensaDadaData = std::vector<bool>(PlayerData::kMisiones, true);
            d.MisionCompletadaData = std::vector<bool>(PlayerData::kMisiones, true);
            if (ajustar) ajustar(d);
        });
        if (antes) antes(*harness);
        harness->loadScene(escena);
        harness->frames(2);
    }
    ~Menu() {
        // A step that threw would pass most checks by doing nothing; none may.
        if (comprobarErrores_) {
            EXPECT_EQ(harness->log().texts(eng::log::Level::Error), std::vector<std::string>{});
        }
        harness.reset();
        eng::useNullAudio();
        PlayerData::ResetInstanceForTests();
    }

    eng::Harness& h() { return *harness; }
    nlohmann::json disco() { return EnDisco(*harness); }
    bool visible(const std::string& path) { return Visible(*harness, path); }
    std::string text(const std::string& path) { return harness->text(path); }
    size_t sonidos(const std::string& clip) { return audio->playCount(clip); }

    // A tap on a button, handled in the next frame.
    void tocar(const std::string& path) {
        harness->click(path);
        harness->frames(1);
    }

    // Scrolls the list a row sits in until the row is wholly in view, then taps `boton`.
    void tocarEnLista(const std::string& fila, const std::string& boton) {
        eng::Object& row = harness->object(fila);
        eng::ScrollView* sv = nullptr;
        for (eng::Transform* t = row.transform().parent(); t && !sv; t = t->parent())
            sv = t->object().getComponent<eng::ScrollView>();
        if (sv) {
            for (int i = 0; i <= 40; ++i) {
                sv->setVerticalNormalizedPosition(1.0f - i / 40.0f);
                harness->frames(1);
                eng::Rect r = harness->ui().rectOf(row);
                eng::Rect v = harness->ui().rectOf(sv->viewportObject());
                if (r.y >= v.y && r.y + r.h <= v.y + v.h) break;
            }
        }
        tocar(boton);
    }

private:
    bool comprobarErrores_;
};

}  // namespace menutest
