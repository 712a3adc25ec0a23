#include "engine/scene/JsonText.h"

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
    explicit Reader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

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

    bool value(Json& out, int depth) {
        if (p_ == end_) return false;
        switch (*p_) {
            case '{': return object(out, depth);
            case '[': return array(out, depth);
            case '"': {
                std::string s;
                if (!string(s)) return false;
                out = std::move(s);
                return true;
            }
            case 't': if (!word("true", 4)) return false; out = true; return true;
            case 'f': if (!word("false", 5)) return false; out = false; return true;
            case 'n': if (!word("null", 4)) return false; out = nullptr; return true;
            default: return number(out);
        }
    }

    // The members of every object being read wait here, innermost last, and go into their
    // object once it is closed, at its final size: each value is moved once, never copied.
    bool object(Json& out, int depth) {
        if (depth >= kMaxDepth) return false;
        ++p_;
        space();
        const size_t first = members_.size();
        if (!take('}')) {
            for (;;) {
                if (p_ == end_ || *p_ != '"') return false;
                std::string key;
                if (!string(key)) return false;
                space();
                if (!take(':')) return false;
                space();
                Json v;
                if (!value(v, depth + 1)) return false;
                members_.emplace_back(std::move(key), std::move(v));
                space();
                if (take(',')) {
                    space();
                    continue;
                }
                if (take('}')) break;
                return false;
            }
        }
        if (repeatsAKey(first)) return false;
        Json o(Json::value_t::object);
        auto& map = o.get_ref<Json::object_t&>();
        map.reserve(members_.size() - first);
        for (size_t i = first; i < members_.size(); ++i)
            map.emplace_back(std::move(members_[i].first), std::move(members_[i].second));
        members_.resize(first);
        out = std::move(o);
        return true;
    }

    bool array(Json& out, int depth) {
        if (depth >= kMaxDepth) return false;
        ++p_;
        space();
        const size_t first = items_.size();
        if (!take(']')) {
            for (;;) {
                Json v;
                if (!value(v, depth + 1)) return false;
                items_.push_back(std::move(v));
                space();
                if (take(',')) {
                    space();
                    continue;
                }
                if (take(']')) break;
                return false;
            }
        }
        Json a(Json::value_t::array);
        auto& list = a.get_ref<Json::array_t&>();
        list.reserve(items_.size() - first);
        for (size_t i = first; i < items_.size(); ++i) list.push_back(std::move(items_[i]));
        items_.resize(first);
        out = std::move(a);
        return true;
    }

    // Equal keys are rare enough to leave to nlohmann's parser, whose rule for them is
    // then kept without being copied here.
    bool repeatsAKey(size_t first) const {
        const size_t n = members_.size() - first;
        if (n < 2) return false;
        if (n <= 16) {
            for (size_t i = first + 1; i < members_.size(); ++i)
                for (size_t j = first; j < i; ++j)
                    if (members_[i].first == members_[j].first) return true;
            return false;
        }
        std::unordered_set<std::string_view> seen;
        seen.reserve(n);
        for (size_t i = first; i < members_.size(); ++i)
            if (!seen.insert(members_[i].first).second) return true;
        return false;
    }

    bool string(std::string& out) {
        ++p_;
        const char* start = p_;
        while (p_ != end_) {
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                out.assign(start, p_);
                ++p_;
                return true;
            }
            if (c == '\\' || c < 0x20 || c >= 0x80) break;
            ++p_;
        }
        out.assign(start, p_);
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
    std::vector<std::pair<std::string, Json>> members_;
    std::vector<Json> items_;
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
