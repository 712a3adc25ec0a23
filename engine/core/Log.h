#pragma once
// Engine log: information, warning and error lines to stderr as "[info] ...",
// "[warning] ...", "[error] ...". Tests install a capturing sink to read them.
#include <string>
#include <string_view>
#include <vector>
#include <fmt/format.h>

namespace eng::log {

enum class Level { Info, Warning, Error };

struct Line {
    Level level;
    std::string text;
};

void write(Level level, std::string_view text);
inline void info(std::string_view text) { write(Level::Info, text); }
inline void warning(std::string_view text) { write(Level::Warning, text); }
inline void error(std::string_view text) { write(Level::Error, text); }

template <typename... A>
void infof(fmt::format_string<A...> f, A&&... a) { info(fmt::format(f, std::forward<A>(a)...)); }
template <typename... A>
void warningf(fmt::format_string<A...> f, A&&... a) { warning(fmt::format(f, std::forward<A>(a)...)); }
template <typename... A>
void errorf(fmt::format_string<A...> f, A&&... a) { error(fmt::format(f, std::forward<A>(a)...)); }

// Keeps every line written while it lives; stderr output can be silenced meanwhile.
class Capture {
public:
    explicit Capture(bool echo = false);
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    bool contains(std::string_view text, Level level) const;
    bool contains(std::string_view text) const;
    size_t count(std::string_view text) const;
    std::vector<std::string> texts(Level level) const;
    void clear() { lines_.clear(); }

private:
    friend void write(Level, std::string_view);
    std::vector<Line> lines_;
    bool echo_;
    Capture* previous_;
};

void setStderrEnabled(bool enabled);

}  // namespace eng::log
