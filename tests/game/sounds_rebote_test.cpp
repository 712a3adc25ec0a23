#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "tests/game/enemigos_fixture.h"

using namespace enemigos;

namespace {

// A still, solid body with the tag, for the moving object to run into.
Json Obstaculo(const std::string& tag) {
    return {{"name", "Obstaculo"},
            {"tag", tag},
            {"position", {0, 0}},
            {"components", {{{"type", "BoxCollider"}, {"size", {1.6, 0.45}}}}}};
}

// A plain weightless body with the tag, standing in for whatever else meets the green pillar.
Json Cuerpo(const std::string& tag) {
    return {{"name", "Cuerpo"},
            {"tag", tag},
            {"position", {0, 1}},
            {"components",
             {{{"type", "Rigidbody"}, {"gravityScale", 0}}, {{"type", "CircleCollider"}, {"radius", 0.3}}}}};
}

}  // namespace

TEST(SonidosRebote, TheMagnetBallsBallAndTheGreenPillarSoundOnlyForTheirTags) {
    struct Caso {
        const char* nombre;
        bool bola;        // the magnet's dropped ball runs into an obstacle; otherwise something hits the green pillar
        const char* tag;  // the obstacle's tag, or the tag of what hits the pillar
        const char* clip;
        bool suena;
    };
    const std::vector<Caso> casos = {
        {"bola contra pilar", true, "Pilar", "enemigo_golpe", true},
        {"bola contra barrera", true, "Barrera", "enemigo_golpe", true},
        {"bola contra pilar amarillo", true, "Pilar2", "enemigo_golpe", false},
        {"bola contra otra cosa", true, "Untagged", "enemigo_golpe", false},
        {"pilar verde, personaje", false, "Player", "rebote", true},
        {"pilar verde, clon", false, "Clone", "rebote", false},
        {"pilar verde, bola enemiga", false, "BolaEnemigo", "rebote", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const bool personaje = std::string(c.tag) == "Player";
        Json extra = Json::array();
        if (c.bola) extra.push_back(Obstaculo(c.tag));
        else if (!personaje) extra.push_back(Cuerpo(c.tag));
        Escena e(escena(personaje ? eng::Vec2{0, 1} : eng::Vec2{20, 20}, extra));
        eng::Rigidbody* movil = nullptr;
        if (c.bola) {
            movil = e.poner("BolaEnemigoIman", {0, 1.2f}).getComponent<eng::Rigidbody>();
        } else {
            e.poner("Pilar04Verde", {0, 0});
            movil = personaje ? e.jugador().getComponent<eng::Rigidbody>()
                              : e.h().object("Cuerpo").getComponent<eng::Rigidbody>();
        }
        ASSERT_NE(movil, nullptr);
        e.audio->clear();
        movil->setVelocity({0, -4});
        e.h().seconds(0.5);
        EXPECT_EQ(e.sonidos(c.clip) > 0, c.suena);
    }
}
