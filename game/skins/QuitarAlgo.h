#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

class ByakugamHabilidad;

// Switches off the hazard markers standing in the scene when it starts, unless a
// vision ability is live to drive them.
class QuitarAlgo : public eng::Component {
public:
    void AlertaStar();
    void Alerta(const std::string& tag, bool estado);

    void start() override;
    static void declare(eng::Fields<QuitarAlgo>& f);

private:
    eng::Ref<ByakugamHabilidad> ByakugamScritps;
};
