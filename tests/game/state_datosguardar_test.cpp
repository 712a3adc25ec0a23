/*
 * Checks the byte encoding of one saved int against a record written out by hand. The constants
 * are joined into kExpected, which is the right answer for the encoder, the input for the decoder,
 * and the base that the rejection and random-byte tests damage. Decoding may end in two ways: a
 * value, or eng::IoError.
 */
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "game/state/DatosGuardar.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes text(std::string_view s) { return Bytes(s.begin(), s.end()); }

// The record for the value 3 under the library "Juego", written out by hand.
const Bytes kHeader = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
// Type byte 0x0C, library id 2 in four little-endian bytes, then the name behind its length, 5 for
// "Juego".
const Bytes kLibrary = concat({{0x0C, 0x02, 0x00, 0x00, 0x00, 0x05}, text("Juego")});
// 0x0C and 0x13 are the lengths of the two names, 12 and 19, so renaming either means changing its
// length too. The closing 0x02 with its three zeros is the library id again and has to match the
// one in kLibrary.
const Bytes kClass = concat({{0x05, 0x01, 0x00, 0x00, 0x00, 0x0C}, text("DatosGuardar"), {0x01, 0x00, 0x00, 0x00, 0x13},
                             text("nivelesDesbloqueado"), {0x00, 0x08, 0x02, 0x00, 0x00, 0x00}});
const Bytes kValue = {0x03, 0x00, 0x00, 0x00};
const Bytes kEnd = {0x0B};
// Constants in one file are initialised from top to bottom, so this has to stay below its parts.
// The sum is 17 + 11 + 48 + 4 + 1 = 81 bytes.
const Bytes kExpected = concat({kHeader, kLibrary, kClass, kValue, kEnd});

TEST(DatosGuardar, EncodesTheFiveRecordsByteForByte) {
    EXPECT_EQ(EncodeDatosGuardar(3, "Juego"), kExpected);
    EXPECT_EQ(DecodeDatosGuardar(kExpected), 3);

    // The name's length follows 17 header bytes, one type byte and four id bytes, hence offset 22.
    // It fits in one byte only while the name is shorter than 128.
    const Bytes standard = EncodeDatosGuardar(0);
    ASSERT_GT(standard.size(), 23u);
    EXPECT_EQ(standard[22], kDatosGuardarLibrary.size());
    EXPECT_EQ(std::string(standard.begin() + 23, standard.begin() + 23 + kDatosGuardarLibrary.size()), kDatosGuardarLibrary);
}

TEST(DatosGuardar, ValuesRoundTripUnderAnyLibraryName) {
    const std::string longName(300, 'L');  // a length that takes two 7-bit groups
    for (std::string_view library : {kDatosGuardarLibrary, std::string_view("Otra, Version=1.2.3.4"),
                                     std::string_view(""), std::string_view(longName)}) {
        for (int32_t value : {0, 3, -1, INT_MIN, INT_MAX}) {
            EXPECT_EQ(DecodeDatosGuardar(EncodeDatosGuardar(value, library)), value);
        }
    }
    // The low seven bits of 300 are 44 (0x2C), stored with the top bit set because another byte
    // follows: 2 * 128 + 44 = 300.
    const Bytes two = EncodeDatosGuardar(1, longName);
    EXPECT_EQ(two[22], 0xAC);  // 300 = 0b10'0101100
    EXPECT_EQ(two[23], 0x02);
}

TEST(DatosGuardar, RejectsAnythingElse) {
    auto with = [](size_t at, uint8_t b) {
        Bytes out = kExpected;
        out[at] = b;
        return out;
    };
    const size_t classAt = kHeader.size() + kLibrary.size();
    // Skips the type and id (5), the class name with its length (13), the member count (4) and the
    // member name's length (1): 28 + 23 = 51.
    const size_t memberNameAt = classAt + 5 + 13 + 4 + 1;
    const size_t typesAt = memberNameAt + 19;
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // Offset 18 in kClass is where the member count begins, so the two renamed-class cases differ
    // from the valid record in the name and its length alone.
    const Case cases[] = {
        {"empty", {}},
        {"header only", kHeader},
        {"no message end", concat({kHeader, kLibrary, kClass, kValue})},
        {"value cut short", concat({kHeader, kLibrary, kClass, {0x03, 0x00}})},
        {"trailing garbage", concat({kExpected, {0x00}})},
        {"wrong header record type", with(0, 0x01)},
        {"wrong major version", with(9, 0x02)},
        {"wrong library record type", with(kHeader.size(), 0x0D)},
        {"library name longer than the data", with(kHeader.size() + 5, 0x7F)},
        {"wrong class record type", with(classAt, 0x04)},
        {"wrong object id", with(classAt + 1, 0x02)},
        {"another class", concat({kHeader, kLibrary, {0x05, 0x01, 0x00, 0x00, 0x00, 0x0C}, text("DatosGuardaR"),
                                  Bytes(kClass.begin() + 18, kClass.end()), kValue, kEnd})},
        {"class in a namespace", concat({kHeader, kLibrary, {0x05, 0x01, 0x00, 0x00, 0x00, 0x10}, text("Juego.DatosGuardar"),
                                         Bytes(kClass.begin() + 18, kClass.end()), kValue, kEnd})},
        {"two members", with(classAt + 18, 0x02)},
        {"another member", with(memberNameAt + 18, 'x')},
        {"member not primitive", with(typesAt, 0x01)},
        {"member not int32", with(typesAt + 1, 0x09)},
        {"other library id", with(typesAt + 2, 0x03)},
        {"wrong message end", with(kExpected.size() - 1, 0x0A)},
        {"overlong length", concat({kHeader, {0x0C, 0x02, 0x00, 0x00, 0x00, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            DecodeDatosGuardar(c.bytes);
            ADD_FAILURE() << "accepted";
        } catch (const eng::IoError& e) {
            EXPECT_NE(std::string(e.what()).find("DatosGuardar"), std::string::npos) << e.what();
        }
    }
}

// Whatever the bytes, decoding either gives a value or throws IoError; it never reads past the end.
TEST(DatosGuardar, RandomBytesNeverCrash) {
    std::mt19937 gen(2024);
    for (int i = 0; i < 20000; ++i) {
        Bytes bytes;
        if (i % 2 == 0) {
            bytes.resize(gen() % 200);
            for (auto& b : bytes) b = static_cast<uint8_t>(gen());
        } else {
            // Mostly-valid records with a few bytes flipped or the end cut off reach deeper.
            bytes = kExpected;
            // XOR with 1 to 255 changes the byte every time, though two flips on the same byte can
            // undo each other.
            for (int flips = 1 + gen() % 3; flips > 0; --flips) bytes[gen() % bytes.size()] ^= static_cast<uint8_t>(1 + gen() % 255);
            bytes.resize(gen() % (bytes.size() + 1));
        }
        // Only IoError is swallowed; another exception type escapes and fails the test.
        try {
            DecodeDatosGuardar(bytes);
        } catch (const eng::IoError&) {
        }
    }
}

}  // namespace
