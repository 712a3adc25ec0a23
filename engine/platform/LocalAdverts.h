#pragma once
// The window build's stand-in for an advert network: nothing leaves the
// machine. A load succeeds at once (answered in the next input phase); a
// show covers the whole screen with a drawn advert, a countdown of
// kCountdownSeconds and a Close button. Closing (a click on Close, or
// Escape, Return or Space) before the countdown is over completes the show
// as Skipped, afterwards as Completed; a click elsewhere on the advert is a
// show click. While it shows, the app hands it the pointer and keys instead
// of the UI.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Adverts.h"
#include "engine/ui/Rect.h"

namespace eng {

class Renderer;

class LocalAdverts : public QueuedAdverts {
public:
    static constexpr double kCountdownSeconds = 5;

    using QueuedAdverts::QueuedAdverts;

    // Real (unscaled) seconds: a paused game still counts the advert down.
    void advance(double seconds);
    double remaining() const { return remaining_; }

    // Game pixels, y down, as the UI takes them; ignored unless showing.
    void pointerDown(Vec2 p);
    void pointerUp(Vec2 p);
    void keyDown(std::string_view keyName);  // SDL key names
    void close();

    // Draws the advert over everything when one shows; remembers the size
    // for hit testing.
    void draw(Renderer& renderer);
    // Where Close is on a screen of this size.
    static Rect closeButton(Vec2 screen);
    Vec2 screen() const { return screen_; }

protected:
    void startLoad(const std::string& placement) override;
    void startShow(const std::string& placement) override;

private:
    double remaining_ = 0;
    Vec2 screen_{540, 960};
    bool pressedClose_ = false;
    bool pressedBody_ = false;
};

}  // namespace eng
