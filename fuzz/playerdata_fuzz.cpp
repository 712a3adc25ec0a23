// PlayerData.json as the game reads it: any bytes either give a record or an eng::IoError.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Error.h"
#include "game/state/PlayerData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        PlayerData record = PlayerData::Parse(std::string(reinterpret_cast<const char*>(data), size));
        PlayerData copy;
        copy.CopyFrom(record);
        (void)copy.LastResetTimeData();
    } catch (const eng::IoError&) {
    }
    return 0;
}
