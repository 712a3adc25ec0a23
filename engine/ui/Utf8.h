#pragma once
// Character counting for typed text: limits count code points, not bytes, so
// "ñ" is one character like "n".
#include <string>
#include <string_view>

namespace eng::utf8 {

inline bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

inline size_t length(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if (!continuation(c)) ++n;
    return n;
}

// The first `chars` code points of s.
inline std::string_view prefix(std::string_view s, size_t chars) {
    size_t i = 0;
    for (; i < s.size(); ++i)
        if (!continuation(static_cast<unsigned char>(s[i])) && chars-- == 0) break;
    return s.substr(0, i);
}

// Removes the last code point; false when s was empty.
inline bool popBack(std::string& s) {
    if (s.empty()) return false;
    size_t i = s.size() - 1;
    while (i > 0 && continuation(static_cast<unsigned char>(s[i]))) --i;
    s.erase(i);
    return true;
}

}  // namespace eng::utf8
