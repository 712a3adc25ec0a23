#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

class ByakugamHabilidad;

// A hazard's marker; the vision ability drives how much of it shows.
class Alerta : public eng::Component {
public:
    static void declare(eng::Fields<Alerta>& f);

private:
    eng::Ref<ByakugamHabilidad> Byakugan;
};
