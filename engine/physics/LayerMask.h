#pragma once
// A set of layers, one bit per layer index (project.json "layers").
#include <cstdint>

#include "engine/scene/FieldCodec.h"

namespace eng {

struct LayerMask {
    uint32_t bits = 0xffffffffu;  // every layer

    constexpr bool contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    constexpr bool operator==(const LayerMask&) const = default;
};

// Scene data: a layer name, an array of layer names (or indices), or the
// mask as an integer (-1 for every layer). An unknown name is a fault.
template <>
struct FieldCodec<LayerMask> {
    static void read(const Json& v, LayerMask& out, LoadContext& ctx);
};

}  // namespace eng
