/*
 * Converts the unlocked-levels count to and from a fixed sequence of bytes. EncodeDatosGuardar
 * appends the fields through Writer; DecodeDatosGuardar walks the same sequence through Reader,
 * checks the fixed fields in turn and returns the value. The two must change together, field for
 * field, because Reader knows only its position and cannot skip to a later record. A failed check
 * throws eng::IoError, which CargarYGuardar answers by moving the file aside.
 */
#include "game/state/DatosGuardar.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/Error.h"

namespace {

enum RecordType : uint8_t {
    kSerializedStreamHeader = 0,
    kClassWithMembersAndTypes = 5,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
};
constexpr uint8_t kBinaryTypePrimitive = 0;
constexpr uint8_t kPrimitiveInt32 = 8;
// Written in the library record and again at the end of the class record, which is how the class
// refers to its library; both places must carry the same id.
constexpr int32_t kLibraryId = 2;
constexpr int32_t kObjectId = 1;
constexpr std::string_view kClassName = "DatosGuardar";
constexpr std::string_view kMemberName = "nivelesDesbloqueado";

class Writer {
public:
    void byte(uint8_t b) { out.push_back(b); }
    void int32(int32_t v) {
        // Low byte first, whatever the machine's byte order: 1 goes out as 01 00 00 00 and -1 as
        // FF FF FF FF.
        const auto u = static_cast<uint32_t>(v);
        for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(u >> shift));
    }
    // Length in 7-bit groups, low group first, high bit set on all but the last.
    void string(std::string_view s) {
        auto length = static_cast<uint32_t>(s.size());
        // A length of 200 goes out as C8 01: the low group 0x48 with the high bit set, then 1.
        // Testing at the end lets an empty string still write its single zero byte.
        do {
            uint8_t group = length & 0x7F;
            length >>= 7;
            byte(length ? static_cast<uint8_t>(group | 0x80) : group);
        } while (length);
        out.insert(out.end(), s.begin(), s.end());
    }
    std::vector<uint8_t> out;
};

class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    [[noreturn]] void fail(size_t at, std::string_view problem) const {
        throw eng::IoError(fmt::format("not a DatosGuardar record: {} at byte {}", problem, at));
    }

    uint8_t byte(std::string_view what) {
        need(1, what);
        return bytes_[pos_++];
    }
    int32_t int32(std::string_view what) {
        need(4, what);
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(bytes_[pos_ + static_cast<size_t>(i)]) << (8 * i);
        pos_ += 4;
        return static_cast<int32_t>(u);
    }
    std::string string(std::string_view what) {
        const size_t start = pos_;
        uint32_t length = 0;
        for (int group = 0;; ++group) {
            if (group == 5) fail(start, fmt::format("overlong length of {}", what));
            const uint8_t b = byte(what);
            // The fifth group starts at bit 28, so only three of its bits fit below 2^31. A byte
            // above 7 would set bit 31 or higher, or announce a sixth group.
            if (group == 4 && b > 0x07) fail(start, fmt::format("length of {} past 2^31 - 1", what));
            length |= static_cast<uint32_t>(b & 0x7F) << (7 * group);
            if (!(b & 0x80)) break;
        }
        // Checked before the string is built, so a damaged length throws instead of reading past
        // the span or asking for a huge allocation.
        need(length, what);
        std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return s;
    }
    void expectByte(uint8_t expected, std::string_view what) {
        // Taken before the read, which moves pos_, so that the error names the byte where the
        // field starts.
        const size_t at = pos_;
        const uint8_t found = byte(what);
        if (found != expected) fail(at, fmt::format("{} is {}, expected {}", what, found, expected));
    }
    void expectInt32(int32_t expected, std::string_view what) {
        const size_t at = pos_;
        const int32_t found = int32(what);
        if (found != expected) fail(at, fmt::format("{} is {}, expected {}", what, found, expected));
    }
    void expectString(std::string_view expected, std::string_view what) {
        const size_t at = pos_;
        const std::string found = string(what);
        if (found != expected) fail(at, fmt::format("{} is \"{}\", expected \"{}\"", what, found, expected));
    }
    void expectEnd() const {
        if (pos_ != bytes_.size()) fail(pos_, fmt::format("{} bytes after the message end", bytes_.size() - pos_));
    }

private:
    void need(size_t n, std::string_view what) const {
        // Subtracting cannot wrap, as adding n to pos_ might: pos_ stays within the size because
        // each advance follows a successful need.
        if (bytes_.size() - pos_ < n) fail(pos_, fmt::format("data ends inside {}", what));
    }

    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};

}  // namespace

std::vector<uint8_t> EncodeDatosGuardar(int32_t nivelesDesbloqueado, std::string_view libraryName) {
    Writer w;
    w.byte(kSerializedStreamHeader);
    w.int32(kObjectId);  // root object
    w.int32(-1);         // header id
    w.int32(1);          // major version
    w.int32(0);          // minor version

    w.byte(kBinaryLibrary);
    w.int32(kLibraryId);
    w.string(libraryName);

    w.byte(kClassWithMembersAndTypes);
    w.int32(kObjectId);
    w.string(kClassName);
    w.int32(1);  // member count
    w.string(kMemberName);
    w.byte(kBinaryTypePrimitive);
    w.byte(kPrimitiveInt32);
    w.int32(kLibraryId);

    w.int32(nivelesDesbloqueado);
    w.byte(kMessageEnd);
    // The move is needed because out is a member of w: returning it plainly would copy the buffer.
    return std::move(w.out);
}

int32_t DecodeDatosGuardar(std::span<const uint8_t> bytes) {
    Reader r(bytes);
    r.expectByte(kSerializedStreamHeader, "the header record type");
    r.expectInt32(kObjectId, "the root id");
    r.expectInt32(-1, "the header id");
    r.expectInt32(1, "the major version");
    r.expectInt32(0, "the minor version");

    r.expectByte(kBinaryLibrary, "the library record type");
    r.expectInt32(kLibraryId, "the library id");
    // Read only to step over it: its length varies, and the next record starts right after it.
    r.string("the library name");

    r.expectByte(kClassWithMembersAndTypes, "the class record type");
    r.expectInt32(kObjectId, "the object id");
    r.expectString(kClassName, "the class name");
    r.expectInt32(1, "the member count");
    r.expectString(kMemberName, "the member name");
    r.expectByte(kBinaryTypePrimitive, "the member type");
    r.expectByte(kPrimitiveInt32, "the primitive type");
    r.expectInt32(kLibraryId, "the class's library id");

    // Any 32-bit value passes here, negatives included; CargarYGuardar::Acotado holds it to the
    // number of levels.
    const int32_t value = r.int32("the value of nivelesDesbloqueado");
    r.expectByte(kMessageEnd, "the message end record type");
    r.expectEnd();
    return value;
}
