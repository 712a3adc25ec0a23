#include "engine/scene/JsonText.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace eng {
namespace {

using Json = nlohmann::ordered_json;

// Scene files nest a few dozen levels; anything deeper is left to nlohmann's parser, which
// keeps its own stack instead of recursing.
constexpr int kMaxDepth = 200;

bool digit(char c) { return c >= '0' && c <= '9'; }

// Bytes that stand for themselves inside a string: printable ASCII but the quote and the
// backslash.
constexpr auto kPlain = [] {
    std::array<bool, 256> t{};
    for (int c = 0x20; c < 0x80; ++c) t[c] = c != '"' && c != '\\';
    return t;
}();
bool plain(char c) { return kPlain[static_cast<unsigned char>(c)]; }
bool continuation(unsigned char c) { return c >= 0x80 && c <= 0xBF; }

// Length of the well-formed UTF-8 sequence at p (the same ranges nlohmann's reader takes),
// 0 if it is not one.
size_t utf8Length(const char* p, const char* end) {
    const auto at = [&](size_t i) -> unsigned char { return p + i < end ? static_cast<unsigned char>(p[i]) : 0; };
    const unsigned char c = at(0);
    if (c >= 0xC2 && c <= 0xDF) return continuation(at(1)) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        const unsigned char lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
        return at(1) >= lo && at(1) <= hi && continuation(at(2)) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        const unsigned char lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
        return at(1) >= lo && at(1) <= hi && continuation(at(2)) && continuation(at(3)) ? 4 : 0;
    }
    return 0;
}

class Reader {
public:
    explicit Reader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {
        stages_.reserve(kMaxDepth + 1);  // never moved while a stage is being filled
    }

    bool document(Json& out) {
        space();
        if (!value(out, 0)) return false;
        space();
        return p_ == end_;
    }

private:
    void space() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }
    bool take(char c) {
        if (p_ == end_ || *p_ != c) return false;
        ++p_;
        return true;
    }
    bool word(const char* w, size_t n) {
        if (static_cast<size_t>(end_ - p_) < n || std::memcmp(p_, w, n) != 0) return false;
        p_ += n;
        return true;
    }

    // Each value is read into its place (`out` is null on the way in): an array's item in the
    // array, a string in the value, an object's members into the stage of its depth.
    bool value(Json& out, int depth) {
        if (p_ == end_) return false;
        switch (*p_) {
            case '{': return object(out, depth);
            case '[': return array(out, depth);
            case '"': out = Json::value_t::string; return string(out.get_ref<std::string&>());
            case 't': if (!word("true", 4)) return false; out = true; return true;
            case 'f': if (!word("false", 5)) return false; out = false; return true;
            case 'n': if (!word("null", 4)) return false; return true;
            default: return number(out);
        }
    }

    // An object's members wait on the stage of its depth (one object per depth is open at a
    // time) and go into the object once it is closed, at its final size: each value is moved
    // once, never copied.
    bool object(Json& out, int depth) {
        if (depth >= kMaxDepth) return false;
        ++p_;
        space();
        if (stages_.size() <= static_cast<size_t>(depth)) stages_.resize(depth + 1);
        auto& stage = stages_[depth];
        stage.clear();
        if (!take('}')) {
            for (;;) {
                if (p_ == end_ || *p_ != '"') return false;
                auto& member = stage.emplace_back();
                if (!string(member.first)) return false;
                space();
                if (!take(':')) return false;
                space();
                if (!value(member.second, depth + 1)) return false;
                space();
                if (take(',')) {
                    space();
                    continue;
                }
                if (take('}')) break;
                return false;
            }
        }
        if (repeatsAKey(stage)) return false;
        out = Json::value_t::object;
        auto& map = out.get_ref<Json::object_t&>();
        map.reserve(stage.size());
        for (auto& [k, v] : stage) map.emplace_back(std::move(k), std::move(v));
        stage.clear();
        return true;
    }

    // An array's items move when it grows, which costs nothing: they are read in place.
    bool array(Json& out, int depth) {
        if (depth >= kMaxDepth) return false;
        ++p_;
        space();
        out = Json::value_t::array;
        auto& list = out.get_ref<Json::array_t&>();
        if (take(']')) return true;
        for (;;) {
            if (!value(list.emplace_back(), depth + 1)) return false;
            space();
            if (take(',')) {
                space();
                continue;
            }
            if (take(']')) return true;
            return false;
        }
    }

    // Equal keys are rare enough to leave to nlohmann's parser, whose rule for them is
    // then kept without being copied here.
    using Stage = std::vector<std::pair<std::string, Json>>;

    static bool repeatsAKey(const Stage& stage) {
        const size_t n = stage.size();
        if (n < 2) return false;
        if (n <= 16) {
            for (size_t i = 1; i < n; ++i)
                for (size_t j = 0; j < i; ++j)
                    if (stage[i].first == stage[j].first) return true;
            return false;
        }
        std::unordered_set<std::string_view> seen;
        seen.reserve(n);
        for (const auto& m : stage)
            if (!seen.insert(m.first).second) return true;
        return false;
    }

    bool string(std::string& out) {
        ++p_;
        const char* start = p_;
        while (p_ != end_ && plain(*p_)) ++p_;
        out.assign(start, p_);
        if (p_ != end_ && *p_ == '"') {
            ++p_;
            return true;
        }
        while (p_ != end_) {
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                return true;
            }
            if (c < 0x20) return false;
            if (c >= 0x80) {
                const size_t n = utf8Length(p_, end_);
                if (n == 0) return false;
                out.append(p_, n);
                p_ += n;
                continue;
            }
            if (c == '\\') {
                if (++p_ == end_) return false;
                switch (*p_) {
                    case '"': out += '"'; break;
                    case '\\': out += '\\'; break;
                    case '/': out += '/'; break;
                    case 'b': out += '\b'; break;
                    case 'f': out += '\f'; break;
                    case 'n': out += '\n'; break;
                    case 'r': out += '\r'; break;
                    case 't': out += '\t'; break;
                    default: return false;  // "\u" among them
                }
                ++p_;
                continue;
            }
            out += static_cast<char>(c);
            ++p_;
        }
        return false;
    }

    // JSON's number grammar; a whole number is signed when negative and unsigned otherwise,
    // and becomes a double when it does not fit, as nlohmann's reader has it.
    bool number(Json& out) {
        const char* start = p_;
        const bool negative = take('-');
        bool whole = true;
        if (take('0')) {
        } else if (p_ != end_ && *p_ >= '1' && *p_ <= '9') {
            while (p_ != end_ && digit(*p_)) ++p_;
        } else {
            return false;
        }
        if (take('.')) {
            whole = false;
            if (p_ == end_ || !digit(*p_)) return false;
            while (p_ != end_ && digit(*p_)) ++p_;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            whole = false;
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !digit(*p_)) return false;
            while (p_ != end_ && digit(*p_)) ++p_;
        }
        if (whole) {
            if (negative) {
                Json::number_integer_t v = 0;
                auto r = std::from_chars(start, p_, v);
                if (r.ec == std::errc() && r.ptr == p_) {
                    out = v;
                    return true;
                }
            } else {
                Json::number_unsigned_t v = 0;
                auto r = std::from_chars(start, p_, v);
                if (r.ec == std::errc() && r.ptr == p_) {
                    out = v;
                    return true;
                }
            }
        }
        Json::number_float_t d = 0;
        auto r = std::from_chars(start, p_, d);
        if (r.ec != std::errc() || r.ptr != p_) return false;  // out of a double's range among them
        out = d;
        return true;
    }

    const char* p_;
    const char* end_;
    std::vector<Stage> stages_;
};

}  // namespace

std::optional<Json> parseJsonTextQuickly(std::string_view text) {
    Json out;
    Reader reader(text);
    if (!reader.document(out)) return std::nullopt;
    return out;
}

Json parseJsonText(std::string_view text) {
    if (auto quick = parseJsonTextQuickly(text)) return std::move(*quick);
    return Json::parse(text.begin(), text.end());
}

}  // namespace eng
