#pragma once
// Line breaking shared by the backends, so that what measureText reports is
// what drawText lays out: explicit newlines always break; with a wrap width,
// words move to the next line once the line would grow past it (a single word
// wider than the width keeps a line of its own).
#include <string>
#include <string_view>
#include <vector>

namespace eng {

template <typename WidthOf>
std::vector<std::string> wrapText(std::string_view text, float wrapWidth, WidthOf&& widthOf) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (wrapWidth <= 0) {
            lines.emplace_back(para);
        } else {
            std::string line;
            size_t pos = 0;
            bool any = false;
            while (pos <= para.size()) {
                size_t sp = para.find(' ', pos);
                std::string_view word = para.substr(pos, sp == std::string_view::npos ? std::string_view::npos : sp - pos);
                if (!any) {
                    line.assign(word);
                    any = true;
                } else {
                    std::string candidate = line;
                    candidate += ' ';
                    candidate += word;
                    if (widthOf(candidate) <= wrapWidth) {
                        line = std::move(candidate);
                    } else {
                        lines.push_back(std::move(line));
                        line.assign(word);
                    }
                }
                if (sp == std::string_view::npos) break;
                pos = sp + 1;
            }
            lines.push_back(std::move(line));
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

// Code points in UTF-8 text (continuation bytes are not counted).
inline size_t utf8Length(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace eng
