// The run's HUD over the world it shows, in every run scene, portrait and landscape:
// whatever passes under the counters, the height, the clock, the fall bar and the pause
// button leaves them as they were, while a pillar under the hold and jump buttons still
// shows through them.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/state/PlayerData.h"
#include "support/ShotFile.h"

namespace {

struct Foto {
    SDL_Surface* s = nullptr;
    ~Foto() {
        if (s) SDL_FreeSurface(s);
    }
    SDL_Color at(int x, int y) const {
        Uint32 v = 0;
        auto* px = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
        std::memcpy(&v, px, s->format->BytesPerPixel);
        SDL_Color c{};
        SDL_GetRGB(v, s->format, &c.r, &c.g, &c.b);
        return c;
    }
};

class Escena {
public:
    Escena(const std::string& nombre, int w, int h)
        : nombre_(nombre), renderer_(eng::SdlRenderer::Mode::Offscreen, w, h), render_(renderer_) {
        PlayerData::ResetInstanceForTests();
        PlayerData& d = PlayerData::Instance();
        d.Load();
        d.PuntoPlayerTutorialData = 3;
        d.SaveData();
        h_.world().addSystem(&render_);
        h_.ui().setScreenSize(w, h);
        render_.addOverlay([this](eng::Renderer& r) { h_.ui().draw(h_.world(), r); });
        h_.loadScene(nombre);
        h_.frames(3);
        // Frozen, so that two pictures differ only by what a test puts in the world.
        h_.world().setTimeScale(0);
        h_.frames(1);
    }
    ~Escena() {
        h_.world().removeSystem(&render_);
        PlayerData::ResetInstanceForTests();
    }

    eng::Harness& h() { return h_; }
    eng::Rect rect(const std::string& ruta) { return h_.ui().rectOf(h_.object(ruta)); }

    void foto(Foto& f, const std::string& nombre) {
        h_.frames(1);
        const std::string archivo = testshots::file("pillarjump-screens", "hud_" + nombre_ + "_" + std::to_string(renderer_.width()) + "x" + std::to_string(renderer_.height()) + "_" + nombre + ".png").string();
        ASSERT_TRUE(renderer_.savePng(archivo));
        f.s = IMG_Load(archivo.c_str());
        ASSERT_NE(f.s, nullptr);
    }

    // A light slab, as bright as a pillar, in the world under a rectangle of the screen.
    eng::Object& losaBajo(eng::Rect r) {
        eng::Camera& cam = *eng::Camera::main(h_.world());
        const eng::Vec3 centro = cam.screenToWorld(r.center());
        eng::Object& o = h_.world().createObject("Losa");
        o.transform().setPosition({centro.x, centro.y, 1});
        auto& s = o.addComponent<eng::SpriteRenderer>();
        s.shape = "box";
        s.size = {r.w / cam.pixelsPerUnit() + 0.5f, r.h / cam.pixelsPerUnit() + 0.5f};
        s.color = {0.55f, 0.75f, 0.95f, 1};
        s.sortingLayer = "Efectos";
        s.sortingOrder = 1000;
        return o;
    }

private:
    std::string nombre_;
    eng::Harness h_;
    eng::SdlRenderer renderer_;
    eng::RenderSystem render_;
};

int Diferencia(SDL_Color a, SDL_Color b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

}  // namespace

TEST(RunHud, TheHudDrawsOverTheWorldAndTheButtonsLetThePillarUnderThemShow) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    struct Forma {
        int w, h;
    };
    const char* cajas[] = {"Canvas/HUD/Vidas/Fondo", "Canvas/HUD/Rebotes/Fondo", "Canvas/HUD/Monedas/Fondo",
                           "Canvas/HUD/Altura",      "Canvas/HUD/Reloj",         "Canvas/HUD/BarraCaida",
                           "Canvas/BotonPausa"};
    const char* botones[] = {"Canvas/Controles/BotonIzq", "Canvas/Controles/BotonDer", "Canvas/Controles/BotonSalto"};
    for (const char* escena : {"Infinito", "NivelMapa", "Nivel_1", "Nivel_4", "T1"}) {
        for (Forma f : {Forma{540, 960}, Forma{960, 540}}) {
            SCOPED_TRACE(std::string(escena) + " " + std::to_string(f.w) + "x" + std::to_string(f.h));
            Escena e(escena, f.w, f.h);
            std::vector<std::string> rutas;
            for (const char* ruta : cajas)
                if (std::string(ruta) != "Canvas/BotonPausa" || std::string(escena) != "T1") rutas.push_back(ruta);  // no pause in T1
            Foto limpia, tapada;
            e.foto(limpia, "limpia");
            for (const std::string& ruta : rutas) e.losaBajo(e.rect(ruta));
            for (const char* ruta : botones) e.losaBajo(e.rect(ruta));
            e.foto(tapada, "tapada");
            const float escala = e.h().component<eng::Canvas>("Canvas").scaleFor(f.w, f.h);
            for (const std::string& ruta : rutas) {
                SCOPED_TRACE(ruta);
                const eng::Rect r = e.rect(ruta);
                // Inside the rounded outline: in from each side by what a corner of its radius takes.
                const auto* img = e.h().object(ruta).getComponent<eng::Image>();
                const float radio = img ? std::min(img->cornerRadius * escala, std::min(r.w, r.h) / 2) : 0;
                const float dentro = radio * (1 - std::sqrt(0.5f)) + 1;
                const int x0 = static_cast<int>(std::ceil(r.x + dentro)), x1 = static_cast<int>(std::floor(r.right() - dentro));
                const int y0 = static_cast<int>(std::ceil(r.y + dentro)), y1 = static_cast<int>(std::floor(r.bottom() - dentro));
                int cambiados = 0, total = 0;
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x, ++total)
                        if (Diferencia(limpia.at(x, y), tapada.at(x, y)) > 2) ++cambiados;
                ASSERT_GT(total, 0);
                EXPECT_EQ(cambiados, 0) << "of " << total << " pixels, the world shows through";
            }
            for (const char* ruta : botones) {
                SCOPED_TRACE(ruta);
                const eng::Rect r = e.rect(ruta);
                // Left of the glyph, at mid height: only the button's own fill over the world.
                const int y = static_cast<int>(r.center().y);
                float suma = 0;
                int n = 0;
                for (int x = static_cast<int>(r.x + r.w * 0.15f); x < static_cast<int>(r.x + r.w * 0.28f); ++x, ++n)
                    suma += Diferencia(limpia.at(x, y), tapada.at(x, y));
                ASSERT_GT(n, 0);
                EXPECT_GT(suma / n, 60) << "the pillar under the button is hidden";
            }
        }
    }
}

// Every text of a run scene's canvas (the HUD, the result, won and pause panels, all
// shown) is drawn at about 12 pixels or more, portrait and landscape, from the smallest
// supported window up: a landscape window draws the run's portrait layout at its own
// height instead of at a portrait phone's.
TEST(RunHud, EveryTextOfTheRunIsLegibleAtEveryWindowShape) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    struct Forma {
        int w, h;
    };
    struct Run {
        const char* escena;
        std::vector<const char*> paneles;
    };
    const std::vector<const char*> nivel{"Canvas/PanelPerdida", "Canvas/PanelGanada", "Canvas/PanelPausa"};
    // The tutorial level shows its instructions, countdown and confirmation in the scene
    // data; it has no pause and its own won panel.
    for (const Run& run : {Run{"Infinito", nivel}, Run{"NivelMapa", nivel}, Run{"Nivel_1", nivel}, Run{"Nivel_4", nivel},
                           Run{"T1", {"Canvas/PanelPerdida", "Canvas/PanelGanadaTutorial"}}}) {
        const char* escena = run.escena;
        for (Forma f : {Forma{360, 640}, Forma{540, 960}, Forma{800, 600}, Forma{960, 540}, Forma{1280, 720},
                        Forma{1920, 1080}}) {
            SCOPED_TRACE(std::string(escena) + " " + std::to_string(f.w) + "x" + std::to_string(f.h));
            Escena e(escena, f.w, f.h);
            eng::Object& canvas = e.h().object("Canvas");
            // Every panel open at once, as a player meets each of them.
            for (const char* panel : run.paneles) e.h().object(panel).setActive(true);
            Foto foto;
            e.foto(foto, "textos");
            const float escala = canvas.getComponent<eng::Canvas>()->scaleFor(f.w, f.h);
            std::vector<eng::Text*> textos;
            canvas.getComponentsInChildren(textos, false);
            int medidos = 0;
            for (eng::Text* t : textos) {
                if (t->text.empty() || !t->isActiveAndEnabled()) continue;
                ++medidos;
                EXPECT_GE(t->shownFontSize() * escala, 12.0f) << t->object().path() << " \"" << t->text << "\"";
            }
            EXPECT_GT(medidos, 20);
        }
    }
}

// The same for the scenes around the run: the menu, the shop, the level world, the
// tutorials and the loading screen, with everything under their canvases shown at once
// (every panel, notice and card a player can open there).
TEST(ScreenText, EveryTextOutsideTheRunIsLegibleAtEveryWindowShape) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    struct Forma {
        int w, h;
    };
    for (const char* escena : {"PantallaDeCarga", "Tienda", "Tutorial", "MundoDeNiveles", "Jugar"}) {
        for (Forma f : {Forma{360, 640}, Forma{540, 960}, Forma{960, 540}, Forma{1280, 720}}) {
            SCOPED_TRACE(std::string(escena) + " " + std::to_string(f.w) + "x" + std::to_string(f.h));
            Escena e(escena, f.w, f.h);
            std::vector<eng::Canvas*> lienzos;
            for (auto& o : e.h().world().objects())
                if (auto* c = o->getComponent<eng::Canvas>(); c && !o->destroyed()) lienzos.push_back(c);
            ASSERT_FALSE(lienzos.empty());
            for (eng::Canvas* c : lienzos) {
                std::vector<eng::Object*> pendientes{&c->object()};
                while (!pendientes.empty()) {
                    eng::Object* o = pendientes.back();
                    pendientes.pop_back();
                    o->setActive(true);
                    for (eng::Object* hijo : o->transform().children()) pendientes.push_back(hijo);
                }
            }
            Foto foto;
            e.foto(foto, "textos");
            int medidos = 0;
            for (eng::Canvas* c : lienzos) {
                const float escala = c->scaleFor(f.w, f.h);
                std::vector<eng::Text*> textos;
                c->object().getComponentsInChildren(textos, false);
                for (eng::Text* t : textos) {
                    if (t->text.empty() || !t->isActiveAndEnabled()) continue;
                    ++medidos;
                    EXPECT_GE(t->shownFontSize() * escala, 12.0f) << t->object().path() << " \"" << t->text << "\"";
                }
            }
            EXPECT_GT(medidos, 0);
        }
    }
}
