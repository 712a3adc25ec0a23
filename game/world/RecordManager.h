#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

// Reads a best-height preference under a key nothing writes ("Record Maximo", with a
// space), so it always reads 0; the record the game keeps is "RecordMaximo".
class RecordManager : public eng::Component {
public:
    float RecordMaximo = 0;

    void start() override;
};
