#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// The levels-unlocked record kept in "datos.dat", in the MS-NRBF binary record format.
struct DatosGuardar {
    int32_t nivelesDesbloqueado = 0;

    explicit DatosGuardar(int32_t nivelesDesbloqueado_) : nivelesDesbloqueado(nivelesDesbloqueado_) {}
};

// The library name the record names as its class's home; readers accept any name.
inline constexpr std::string_view kDatosGuardarLibrary =
    "pillarjump, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Header, library, class with its one int32 member and the value, message end.
std::vector<uint8_t> EncodeDatosGuardar(int32_t nivelesDesbloqueado,
                                        std::string_view libraryName = kDatosGuardarLibrary);

// Accepts exactly the shape EncodeDatosGuardar writes, under any library name, and nothing
// else: eng::IoError telling what was found where, for truncated, foreign or padded bytes.
int32_t DecodeDatosGuardar(std::span<const uint8_t> bytes);
