// The templates whose look beats, blinks or swells: the look moves as it always did,
// and the colliders under it are never rebuilt for it.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/game/enemigos_fixture.h"

using namespace enemigos;

TEST(EnemyLooks, AnimatedLooksChangeWhatIsDrawnAndNeverRebuildAnyCollider) {
    struct Caso {
        const char* plantilla;
        eng::Vec2 en;
        const char* disparo;  // a trigger that starts the animated state, if one must
    };
    const Caso casos[] = {{"EnemigoVolador", {-6, 6}, nullptr},
                          {"EstrellaCompanera", {6, 6}, nullptr},
                          {"Reanimador", {-6, -6}, "Ataque"},
                          {"EnemigoBajada", {6, -6}, nullptr}};
    Escena e;
    struct Visto {
        eng::Object* raiz;
        eng::Transform* aspecto;
        float menor = 1e9f, mayor = -1e9f;
    };
    std::vector<Visto> vistos;
    for (const Caso& c : casos) {
        eng::Object& o = e.poner(c.plantilla, c.en);
        auto* animador = o.getComponent<eng::Animator>();
        ASSERT_NE(animador, nullptr) << c.plantilla;
        ASSERT_NE(&animador->shown(), &o) << c.plantilla << ": the look is shown on a child";
        if (c.disparo) animador->setTrigger(c.disparo);
        vistos.push_back({&o, &animador->shown().transform()});
    }
    e.h().frames(1);
    const uint64_t hechos = e.w().physics().colliderBuilds();
    for (int i = 0; i < 72; ++i) {  // 1.2 s: every state's loop, the reviver's whole attack
        e.h().frames(1);
        for (Visto& v : vistos) {
            const float ancho = v.aspecto->lossyScale().x;
            v.menor = std::min(v.menor, ancho);
            v.mayor = std::max(v.mayor, ancho);
            EXPECT_EQ(v.raiz->transform().lossyScale(), (eng::Vec3{1, 1, 1})) << v.raiz->name();
        }
    }
    EXPECT_EQ(e.w().physics().colliderBuilds(), hechos);
    for (const Visto& v : vistos) {
        EXPECT_GT(v.mayor - v.menor, 0.05f) << v.raiz->name() << ": the look still beats";
        // What is drawn hangs under the look: the root draws nothing of its own.
        EXPECT_EQ(v.raiz->getComponent<eng::SpriteRenderer>(), nullptr) << v.raiz->name();
        EXPECT_NE(v.aspecto->object().getComponent<eng::SpriteRenderer>(), nullptr) << v.raiz->name();
    }
}
