/*
 * Turns a scene value into layer bits: a bare integer is taken as the finished mask, while names
 * and array elements each become one bit through a shared lambda.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/World.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/JsonQuote.h"

namespace eng {

void FieldCodec<LayerMask>::read(const Json& v, LayerMask& out, LoadContext& ctx) {
    if (v.is_number_integer()) {
        int64_t n = v.get<int64_t>();
        // Handled before the range check, which turns down every other negative.
        if (n == -1) {
            out.bits = 0xffffffffu;
            return;
        }
        if (n < 0 || n > 0xffffffffll) ctx.fail("a layer mask is -1 or between 0 and 2^32 - 1, got " + quoteJson(v));
        out.bits = static_cast<uint32_t>(n);
        return;
    }
    // Inside an array a number is an index, not a mask: [3] gives 8, while a bare 3 gives layers 0
    // and 1.
    auto layer = [&](const Json& e) -> uint32_t {
        if (e.is_number_integer()) {
            int i = e.get<int>();
            if (i < 0 || i >= 32) ctx.fail("layer indices go from 0 to 31, got " + quoteJson(e));
            return 1u << i;
        }
        if (!e.is_string() || e.get<std::string>().empty()) ctx.fail("expected a layer name, got " + quoteJson(e));
        int i = ctx.world.assets().layerIndex(e.get<std::string>());
        if (i < 0 || i >= 32) ctx.fail("unknown layer '" + e.get<std::string>() + "'");
        return 1u << i;
    };
    if (v.is_string()) {
        out.bits = layer(v);
        return;
    }
    if (!v.is_array()) ctx.fail("expected a layer name, an array of layer names or a mask, got " + quoteJson(v));
    // The default mask has every bit set, so it must be cleared before the OR; an empty array
    // therefore matches no layer.
    out.bits = 0;
    for (const Json& e : v) out.bits |= layer(e);
}

}  // namespace eng
