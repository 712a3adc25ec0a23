#pragma once
#include "engine/scene/FieldCodec.h"

namespace eng {
class Component;
}

// The glow a power-up pickup shows while it waits: a copy of the aura template as a child
// of the pickup at a fixed small scale, playing. Nothing when the template is unset.
void MostrarAura(eng::Component& pickup, const eng::TemplateRef& aura);
