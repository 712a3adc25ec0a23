#pragma once
// Opening a web or store page in the desktop's browser.
#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Longest address handed over; anything longer is refused.
constexpr size_t kMaxPageAddressLength = 2048;

// Whether `url` may be handed to the desktop: an absolute http or https
// address (the scheme in any letter case) with a host of letters, digits,
// dots and hyphens (or a bracketed IPv6 literal) and an optional port, no
// user part, only printable ASCII (so no whitespace or control characters,
// which also keeps it from reading as an option), at most
// kMaxPageAddressLength bytes.
bool isOpenablePageAddress(std::string_view url);

class IPageOpener {
public:
    virtual ~IPageOpener() = default;
    // True when the address was handed over; a refused address or a failed
    // start is logged as a warning and gives false.
    virtual bool open(std::string_view url) = 0;
};

// Starts `xdg-open URL` (or the program given) directly, with an argument
// vector and no shell, its input and output on /dev/null, and does not wait:
// a thread of its own reaps the child when it ends.
class RealPageOpener : public IPageOpener {
public:
    explicit RealPageOpener(std::string program = "xdg-open");
    ~RealPageOpener() override;
    bool open(std::string_view url) override;
    // Children started and not yet reaped.
    int running() const { return state_->running.load(); }

private:
    struct State {
        std::atomic<int> running{0};
    };
    std::string program_;
    std::shared_ptr<State> state_;
};

// Tests and headless or offscreen runs: records the addresses it accepts
// (by the same rule) and opens nothing.
class RecordingPageOpener : public IPageOpener {
public:
    bool open(std::string_view url) override;
    const std::vector<std::string>& opened() const { return opened_; }
    const std::vector<std::string>& refused() const { return refused_; }
    void clear() {
        opened_.clear();
        refused_.clear();
    }

private:
    std::vector<std::string> opened_;
    std::vector<std::string> refused_;
};

}  // namespace eng
