// datos.dat, the levels-unlocked record: a count, or an eng::IoError; what decodes encodes back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/core/Error.h"
#include "game/state/DatosGuardar.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const int32_t n = DecodeDatosGuardar(std::span<const uint8_t>(data, size));
        if (DecodeDatosGuardar(EncodeDatosGuardar(n)) != n) std::abort();
    } catch (const eng::IoError&) {
    }
    return 0;
}
