// Particles that collide: swept against real colliders on the mask's layers,
// reported once each to the components of the system's object, and gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/physics/LayerMask.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/testing/Harness.h"
#include "support/FixtureAssets.h"

using namespace eng;

namespace {

// Notes the name of every object its particles hit. A scene can make it destroy its own object on
// the first hit, which tests what happens to the reports still to come.
class ParticleHits : public Component {
public:
    static inline int calls = 0;  // outlives a removed probe
    bool removeSelf = false;
    std::vector<std::string> hits;
    void onParticleCollision(Object& other) override {
        // Counted before the object is destroyed. The counter is static because the hits vector
        // goes away with the component.
        ++calls;
        hits.push_back(other.name());
        if (removeSelf) world().destroy(object());
    }
    // Lets the scene's JSON set the flag; the registration below lets it name the type.
    static void declare(Fields<ParticleHits>& f) { f.field("removeSelf", &ParticleHits::removeSelf); }
};
PJ_REGISTER_COMPONENT(ParticleHits)

const char* kProject = R"({"buildList": [], "layers": ["Default", "", "", "", "", "", "", "", "Player", "Enemigos"]})";

// A shield burst flying right at 100 units/s past a pillar (Default) to a
// thin enemy shot (Enemigos), a trigger 0.1 wide: 1.7 units a frame.
std::string scene(bool removeSelf, const std::string& mask = R"(["Enemigos"])") {
    // Doubled braces are literal ones for fmt; the two single pairs take the mask and the flag,
    // which prints as true or false and so is valid JSON. The shot covers x from 5.95 to 6.05, and
    // a particle can step from 5.0 to 6.7, so testing only end points would miss it.
    return fmt::format(R"({{"gravity": [0, 0], "objects": [
        {{"name": "Escudo", "layer": "Player", "components": [
            {{"type": "CircleCollider", "radius": 0.3}},
            {{"type": "ParticleSystem", "burst": 5, "rate": 0, "speed": 100, "spread": 0, "direction": 0,
              "lifetime": 1, "startSize": 0.1, "endSize": 0.1, "worldSpace": true,
              "collide": true, "collisionMask": {}}},
            {{"type": "ParticleHits", "removeSelf": {}}}]}},
        {{"name": "Pilar", "position": [2, 0, 0], "components": [{{"type": "BoxCollider", "size": [0.5, 2]}}]}},
        {{"name": "DisparoEnemigo", "layer": "Enemigos", "position": [6, 0, 0], "components": [
            {{"type": "Rigidbody", "bodyType": 1}},
            {{"type": "BoxCollider", "size": [0.1, 2], "isTrigger": true}}]}}]}})",
                       mask, removeSelf);
}

}  // namespace

TEST(ParticleCollisions, EachParticleReportsTheColliderItTouchesOnceAndDies) {
    FixtureAssets fx(FixtureAssets::Files{{"scenes/S.json", scene(false)}}, kProject);
    Harness h({.assets = fx.root});
    h.loadScene("S");
    auto& ps = h.component<ParticleSystem>("Escudo");
    // The burst is already out when loading ends, before any frame has run.
    EXPECT_EQ(ps.aliveCount(), 5u);
    // Ten frames are about 0.17 s, far below the lifetime of 1 s, so particles gone by then died
    // from the hit and not of age.
    h.frames(10);
    // The pillar stands in the way but is on Default, which this mask leaves out. Five entries for
    // five particles means one report each.
    EXPECT_EQ(h.component<ParticleHits>("Escudo").hits, std::vector<std::string>(5, "DisparoEnemigo"));
    EXPECT_EQ(ps.aliveCount(), 0u);

    // The same burst with every layer in the mask stops at the pillar; its own collider sits
    // at the emitter, where each particle starts.
    FixtureAssets all(FixtureAssets::Files{{"scenes/S.json", scene(false, "-1")}}, kProject);
    Harness h2({.assets = all.root});
    h2.loadScene("S");
    h2.frames(10);
    // The name expected is the emitter's own: its circle of radius 0.3 is around the point where
    // the particles start, and Player is in this mask too, so none gets as far as the pillar.
    EXPECT_EQ(h2.component<ParticleHits>("Escudo").hits, std::vector<std::string>(5, "Escudo"));
}

TEST(ParticleCollisions, AHandlerThatRemovesItsObjectHearsNoMore) {
    FixtureAssets fx(FixtureAssets::Files{{"scenes/S.json", scene(true)}}, kProject);
    Harness h({.assets = fx.root});
    h.loadScene("S");
    // The counter is shared by all tests in the process, so hits from an earlier one must be
    // cleared.
    ParticleHits::calls = 0;
    h.frames(10);
    EXPECT_EQ(ParticleHits::calls, 1) << "five particles hit in one frame; the first removed the shield";
    EXPECT_FALSE(h.tryObject("Escudo"));
}

TEST(ParticleCollisions, TheMaskReadsLayerNamesIndicesOrANumber) {
    struct Case {
        // Raw JSON, pasted into the scene as the value of collisionMask.
        const char* json;
        uint32_t bits;
        const char* fault;  // empty: loads
    };
    // Player is layer 8 and Enemigos layer 9, so both together are 256 + 512 = 768, the same mask
    // as the plain number below. 8589934592 is 2 to the 33rd and does not fit in 32 bits. Where a
    // fault is given, bits is not read.
    const Case cases[] = {
        {R"("Enemigos")", 1u << 9, ""},
        {R"(["Player", "Enemigos"])", (1u << 8) | (1u << 9), ""},
        {R"([0, "Enemigos"])", 1u | (1u << 9), ""},
        {R"([])", 0, ""},
        {"768", 768, ""},
        {"-1", 0xffffffffu, ""},
        {R"("Pilares")", 0, "unknown layer 'Pilares'"},
        {R"([""])", 0, "expected a layer name"},
        {"[32]", 0, "layer indices go from 0 to 31"},
        {"8589934592", 0, "a layer mask is -1 or between 0"},
        {"true", 0, "expected a layer name, an array of layer names or a mask"},
    };
    for (const Case& c : cases) {
        std::string s = fmt::format(R"({{"objects": [{{"name": "E", "components": [
            {{"type": "ParticleSystem", "collisionMask": {}}}]}}]}})", c.json);
        FixtureAssets fx(FixtureAssets::Files{{"scenes/S.json", s}}, kProject);
        Harness h({.assets = fx.root});
        if (*c.fault) {
            try {
                h.loadScene("S");
                // ADD_FAILURE records the failure without throwing, so the handler below does not
                // run for it.
                ADD_FAILURE() << c.json << " loaded";
            } catch (const std::exception& e) {
                // The message has to say what is wrong and also name the field, so that the
                // mistake can be found in a scene.
                EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
                EXPECT_NE(std::string(e.what()).find("collisionMask"), std::string::npos) << e.what();
            }
            continue;
        }
        h.loadScene("S");
        EXPECT_EQ(h.component<ParticleSystem>("E").collisionMask.bits, c.bits) << c.json;
    }
}
