/*
 * Holds the follower's scene-set bounds and speed beside the working position it carries between
 * frames.
 */
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

// Keeps the camera on the first active character of `players`, clamped to the
// run's bounds and eased towards it.
class CamaraFollow : public eng::Component {
public:
    // Order is priority: the first active entry wins.
    std::vector<eng::Ref<eng::Object>> players;
    // Last position read from a character, before clamping.
    float target_posX = 0, target_posY = 0;
    // The clamped point the camera eases towards.
    float posX = 0, posY = 0;
    float DerechaMax = 0;
    float IzqMax = 0;
    float AlturaMAx = 0;
    float AlturaMin = 0;
    // Share of the remaining gap closed per second; at 0 the camera stays where awake put it.
    float velocidadCamara = 0;
    bool CamaraEncendida = true;

    // Fixed z of the camera; the character's z is not used.
    static constexpr float kProfundidad = -0.5f;

    void awake() override;
    void update() override;

    static void declare(eng::Fields<CamaraFollow>& f) {
        f.field("players", &CamaraFollow::players)
            .field("DerechaMax", &CamaraFollow::DerechaMax)
            .field("IzqMax", &CamaraFollow::IzqMax)
            .field("AlturaMAx", &CamaraFollow::AlturaMAx)
            .field("AlturaMin", &CamaraFollow::AlturaMin)
            .field("velocidadCamara", &CamaraFollow::velocidadCamara)
            .field("CamaraEncendida", &CamaraFollow::CamaraEncendida);
    }
};
