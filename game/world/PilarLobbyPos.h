#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

// A pillar placed from the main camera when its first frame begins.
class PilarLobbyPos : public eng::Component {
public:
    void start() override;
    static void declare(eng::Fields<PilarLobbyPos>& f);
};
