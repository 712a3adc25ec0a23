#pragma once
#include "engine/scene/TypeRegistry.h"
#include "engine/core/Component.h"

// The reviver's hat: falls slowly, sways, and rides on the ordinary pillar it lands on.
class SombreroMago : public eng::Component {
public:
    float velocidadCaida = 1;       // units per second
    float AMplitudRotacion = 20;    // degrees
    float FrecuenciaRotacion = 2;   // radians per second
    float Tiempo = 0;
    int direccion = 1;

    void fixedUpdate() override;
    void onCollisionEnter(const eng::Collision& c) override;
    void onCollisionExit(const eng::Collision& c) override;
    static void declare(eng::Fields<SombreroMago>& f);
};
