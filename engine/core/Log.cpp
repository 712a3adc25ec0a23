/*
 * Sends each line to the innermost live Capture, if there is one, and then optionally to stderr.
 * Captures form a stack through previous_, so an outer one gets nothing while an inner one lives.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace eng::log {
namespace {
Capture* g_capture = nullptr;
bool g_stderr = true;

spdlog::logger& stderrLogger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = std::make_shared<spdlog::logger>("pillarjump", std::make_shared<spdlog::sinks::stderr_sink_mt>());
        l->set_pattern("[%l] %v");
        l->set_level(spdlog::level::info);
        l->flush_on(spdlog::level::info);
        return l;
    }();
    return *logger;
}
}  // namespace

void setStderrEnabled(bool enabled) { g_stderr = enabled; }

void write(Level level, std::string_view text) {
    // A live capture's echo setting replaces the global switch: Capture(true) prints even after
    // setStderrEnabled(false).
    bool echo = g_stderr;
    if (g_capture) {
        g_capture->lines_.push_back({level, std::string(text)});
        echo = g_capture->echo_;
    }
    if (!echo) return;
    // The text goes in as an argument, so braces in it are not parsed as a format.
    switch (level) {
        case Level::Info: stderrLogger().info("{}", text); break;
        case Level::Warning: stderrLogger().warn("{}", text); break;
        case Level::Error: stderrLogger().error("{}", text); break;
    }
}

Capture::Capture(bool echo) : echo_(echo), previous_(g_capture) { g_capture = this; }
// Restores the capture that was current at construction, so nested captures must end in reverse
// order of creation.
Capture::~Capture() { g_capture = previous_; }

bool Capture::contains(std::string_view text, Level level) const {
    for (auto& l : lines_)
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}
bool Capture::contains(std::string_view text) const {
    for (auto& l : lines_)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}
// Counts lines equal to the whole text, whereas contains() accepts a substring.
size_t Capture::count(std::string_view text) const {
    size_t n = 0;
    for (auto& l : lines_)
        if (l.text == text) ++n;
    return n;
}
std::vector<std::string> Capture::texts(Level level) const {
    std::vector<std::string> out;
    for (auto& l : lines_)
        if (l.level == level) out.push_back(l.text);
    return out;
}

}  // namespace eng::log
