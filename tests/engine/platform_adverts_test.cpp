// Rewarded adverts through the world's frame: answers wait for the next input
// phase, go to the listener of their call, and are dropped once it is gone.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Adverts.h"
#include "engine/platform/LocalAdverts.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/testing/Harness.h"
#include "support/FixtureAssets.h"

using namespace eng;

namespace {

// The listener, the probe and the tests write to this one list, so its order shows what ran before
// what.
std::vector<std::string> g_events;

// Writes each answer as "placement:what".
struct RecordingListener : AdvertListener {
    void onAdLoaded(const std::string& p) override { g_events.push_back(p + ":loaded"); }
    // The message text is left out of the record, so the tests depend on the error's name and not
    // on its wording.
    void onAdFailedToLoad(const std::string& p, AdError e, const std::string&) override {
        g_events.push_back(p + ":loadFailed " + std::string(adErrorName(e)));
    }
    void onShowFailure(const std::string& p, AdError e, const std::string&) override {
        g_events.push_back(p + ":showFailed " + std::string(adErrorName(e)));
    }
    void onShowStart(const std::string& p) override { g_events.push_back(p + ":start"); }
    void onShowClick(const std::string& p) override { g_events.push_back(p + ":click"); }
    void onShowComplete(const std::string& p, AdCompletion c) override {
        g_events.push_back(p + ":complete " + std::string(adCompletionName(c)));
    }
};

// A scene component that listens the way game code does: through a shared
// listener it owns, so the listener goes when the component goes.
class AdvertProbe : public Component {
public:
    // A field, so a scene can name another placement; the scene here keeps the default.
    std::string placement = "RewardRebotes";

    // The listener is set before the first request, because an answer goes to the listener of its
    // call. "load returned" is written after load(), so an answer given inside the call would
    // stand before it in the log.
    void start() override {
        listener_ = std::make_shared<RecordingListener>();
        IAdverts& ads = *platform().adverts;
        ads.setListener(listener_);
        ads.initialize("test-game", false);
        ads.load(placement);
        g_events.push_back("load returned");
    }
    void update() override { g_events.push_back("update"); }
    static void declare(Fields<AdvertProbe>& f) { f.field("placement", &AdvertProbe::placement); }

private:
    // The probe's own reference, released together with the component.
    std::shared_ptr<RecordingListener> listener_;
};
PJ_REGISTER_COMPONENT(AdvertProbe)

const char* kScene = R"({"objects": [{"name": "Anuncios", "components": [{"type": "AdvertProbe"}]}]})";

class Adverts : public ::testing::Test {
protected:
    // The list is global and would otherwise carry events over from the test before.
    void SetUp() override { g_events.clear(); }
    // Hands over the events and leaves the list empty, so each check covers only what happened
    // since the last one.
    std::vector<std::string> drain() { return std::exchange(g_events, {}); }
};

}  // namespace

TEST_F(Adverts, AnswersWaitForTheNextInputPhaseAndComeBeforeTheFrameStep) {
    FixtureAssets fx(FixtureAssets::Files{{"scenes/S.json", kScene}});
    Harness h({.assets = fx.root});
    // Has to come before the scene's start() asks for the load, because the fake fails loads
    // unless told otherwise.
    h.platform().adverts().willLoad(true);
    h.loadScene("S");
    h.frames(1);  // start loads: nothing answers inside the call or later in the same frame
    EXPECT_EQ(drain(), (std::vector<std::string>{"load returned", "update"}));
    // Marks the input phase in the log: the answer is expected after the queued input and before
    // the component's update.
    h.world().queueInput([] { g_events.push_back("input action"); });
    h.frames(1);
    EXPECT_EQ(drain(), (std::vector<std::string>{"input action", "RewardRebotes:loaded", "update"}));
    EXPECT_TRUE(h.platform().adverts().isLoaded("RewardRebotes"));

    h.platform().adverts().show("RewardRebotes");
    // The wait also holds for a call made between frames, from outside any component.
    EXPECT_TRUE(drain().empty());
    h.frames(1);
    // Start and completion arrive in the same input phase; the fake lets no time pass between
    // them.
    EXPECT_EQ(drain(), (std::vector<std::string>{"RewardRebotes:start", "RewardRebotes:complete Completed", "update"}));
}

TEST_F(Adverts, AnAnswerWhoseListenerIsGoneIsDropped) {
    FixtureAssets fx(FixtureAssets::Files{{"scenes/S.json", kScene}});
    Harness h({.assets = fx.root});
    h.loadScene("S");
    h.frames(1);  // the load is asked for; its failure waits in the queue
    h.world().destroy(h.object("Anuncios"));
    h.frames(1);  // removed at the end of that frame
    // Discards what the probe wrote during its life, such as its updates, so that only later
    // events count.
    drain();
    auto fresh = std::make_shared<RecordingListener>();
    h.platform().adverts().setListener(fresh);
    h.frames(2);
    EXPECT_TRUE(drain().empty()) << "the old load's answer reached a listener";
    // Silence is not enough: the queue must be empty too, so no answer is left waiting for a
    // listener.
    EXPECT_EQ(h.platform().adverts().pendingCallbacks(), 0u);
}

// One fake goes through a list of steps, each of which acts and then reads the answers after one
// frame.
TEST_F(Adverts, TheFakeFollowsTheServiceRulesAndItsScript) {
    Harness h;
    FakeAdverts& ads = h.platform().adverts();
    auto listener = std::make_shared<RecordingListener>();
    ads.setListener(listener);
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> answers;
    };
    // The order matters, because the steps share the fake's state. willLoad(true) stays on for the
    // later loads, the skip uses up the load made just before it, and the next show finds nothing
    // ready. nextCompletion holds for one show only, which the step expecting Completed again
    // proves.
    std::vector<Step> steps = {
        {"load before initialise", [&] { ads.load("P"); }, {"P:loadFailed NotInitialized"}},
        {"show before initialise", [&] { ads.show("P"); }, {"P:showFailed NotInitialized"}},
        {"loads fail by default", [&] { ads.initialize("g", true); ads.load("P"); }, {"P:loadFailed NoFill"}},
        {"show of what is not loaded", [&] { ads.show("P"); }, {"P:showFailed NotReady"}},
        {"scripted load", [&] { ads.willLoad(true); ads.load("P"); }, {"P:loaded"}},
        {"scripted skip", [&] { ads.nextCompletion(AdCompletion::Skipped); ads.show("P"); },
         {"P:start", "P:complete Skipped"}},
        {"a show uses its load up", [&] { ads.show("P"); }, {"P:showFailed NotReady"}},
        {"completion goes back to Completed", [&] { ads.load("P"); ads.show("P"); },
         {"P:loaded", "P:start", "P:complete Completed"}},
        {"scripted show failure", [&] { ads.willShow(false); ads.load("P"); ads.show("P"); },
         {"P:loaded", "P:showFailed Internal"}},
    };
    for (auto& s : steps) {
        s.act();
        // Checked before the frame runs, so an answer given straight from the call is told apart
        // from one that waited.
        EXPECT_TRUE(drain().empty()) << s.what << ": answered inside the call";
        h.frames(1);
        EXPECT_EQ(drain(), s.answers) << s.what;
    }
    EXPECT_EQ(ads.gameId(), "g");
    EXPECT_TRUE(ads.testMode());
    // Requests count whether or not they succeed: the five loads include the one before initialise
    // and the one without fill, and the six shows include the four that failed.
    EXPECT_EQ(ads.loads().size(), 5u);
    EXPECT_EQ(ads.shows().size(), 6u);
}

// The first listener's load and show are still waiting when the second takes its place, so answers
// sent to the current listener would show up in the log.
TEST_F(Adverts, AShowAnswersTheListenerThatAskedForIt) {
    Harness h;
    FakeAdverts& ads = h.platform().adverts();
    auto first = std::make_shared<RecordingListener>();
    ads.setListener(first);
    ads.initialize("g", false);
    ads.willLoad(true);
    ads.load("P");
    ads.show("P");
    first.reset();  // gone before the answers are handed out
    auto second = std::make_shared<RecordingListener>();
    ads.setListener(second);
    h.frames(1);
    EXPECT_TRUE(drain().empty()) << "answers of the first listener's calls reached the second";
    // A new request proves that dropping the old answers left the service working and that the
    // second listener is heard.
    ads.load("P");
    h.frames(1);
    EXPECT_EQ(drain(), (std::vector<std::string>{"P:loaded"}));
}

TEST_F(Adverts, TheLocalStandInCountsDownAndReportsSkippedOrCompleted) {
    Harness h;
    // The list names the placements it accepts, which is why "Otro" fails below with
    // InvalidPlacement.
    LocalAdverts ads({"RewardRebotes", "Rewarded_iOS"});
    // The world's frame now hands out the answers of this object instead of the fake's. The
    // pointer is put back at the end of the test.
    h.platform().services().adverts = &ads;
    auto listener = std::make_shared<RecordingListener>();
    ads.setListener(listener);
    ads.initialize("g", false);
    ads.load("Otro");
    ads.load("RewardRebotes");
    h.frames(1);
    EXPECT_EQ(drain(), (std::vector<std::string>{"Otro:loadFailed InvalidPlacement", "RewardRebotes:loaded"}));

    NullRenderer screen(540, 960);
    // Worked out for the same size as the renderer above, so the clicks land where the button is
    // drawn.
    Rect close = LocalAdverts::closeButton({540, 960});
    struct Case {
        const char* what;
        // Seconds the advert runs before it is closed.
        double watched;
        std::function<void()> closeIt;
        std::string completion;
    };
    // 4.9 s still counts as skipped, while exactly kCountdownSeconds already counts as completed,
    // so the limit itself belongs to the completed side.
    std::vector<Case> cases = {
        {"Close clicked early", 2.0, [&] { ads.pointerDown(close.center()); ads.pointerUp(close.center()); },
         "RewardRebotes:complete Skipped"},
        {"Escape early", 4.9, [&] { ads.keyDown("Escape"); }, "RewardRebotes:complete Skipped"},
        {"Close after the countdown", LocalAdverts::kCountdownSeconds,
         [&] { ads.pointerDown(close.center()); ads.pointerUp(close.center()); }, "RewardRebotes:complete Completed"},
        {"Return after the countdown", 6.0, [&] { ads.keyDown("Return"); }, "RewardRebotes:complete Completed"},
    };
    for (auto& c : cases) {
        // A load for each round, since a show needs one; its answer is part of the log expected
        // below.
        ads.load("RewardRebotes");
        ads.show("RewardRebotes");
        h.frames(1);
        ASSERT_TRUE(ads.showing()) << c.what;
        screen.begin(Color::black());
        // Drawn before any time is advanced, so the label has to show the full 5 seconds.
        ads.draw(screen);
        screen.end();
        // The labels may come in any order among the drawn texts, so each flag remembers whether
        // its text was seen.
        bool countdown = false, closeLabel = false;
        for (auto& t : screen.texts()) {
            countdown |= t.text == "Recompensa en 5 s";
            closeLabel |= t.text == "Cerrar";
        }
        EXPECT_TRUE(countdown && closeLabel) << c.what;
        // A press and release here reports a click but must not close the advert; the close comes
        // only from closeIt.
        ads.pointerDown({270, 300});  // on the advert itself, not on Close
        ads.pointerUp({270, 300});
        ads.advance(c.watched);
        c.closeIt();
        // The advert is gone at once, while its completion waits for the next frame like the other
        // answers.
        EXPECT_FALSE(ads.showing()) << c.what;
        h.frames(1);
        EXPECT_EQ(drain(), (std::vector<std::string>{"RewardRebotes:loaded", "RewardRebotes:start",
                                                     "RewardRebotes:click", c.completion}))
            << c.what;
    }
    // A press that starts on the advert and ends on Close closes nothing.
    ads.load("RewardRebotes");
    ads.show("RewardRebotes");
    // The expected log has no click either, so a press and release in different places counts as
    // neither a click nor a close.
    ads.pointerDown({270, 300});
    ads.pointerUp(close.center());
    EXPECT_TRUE(ads.showing());
    // Asked for while the first advert is still up: it is refused with AlreadyShowing, and the
    // first keeps showing.
    ads.show("RewardRebotes");
    h.frames(1);
    EXPECT_EQ(drain(), (std::vector<std::string>{"RewardRebotes:loaded", "RewardRebotes:start",
                                                 "RewardRebotes:showFailed AlreadyShowing"}));
    // ads is declared after h and so is destroyed before it; without this line the services would
    // keep a pointer to a dead object while the harness shuts down.
    h.platform().services().adverts = &h.platform().adverts();
}

// Real pixels of the stand-in, portrait and landscape, kept in the temp folder
// (pillarjump-render/advert-<width>-<pid>.png; the pid keeps runs of other
// checkouts from writing over it meanwhile) for anyone who wants to look at them.
TEST_F(Adverts, TheLocalStandInDrawsAFullScreenAdvertWithItsCloseButton) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "pillarjump-render";
    fs::create_directories(dir);
    for (Vec2 size : {Vec2{540, 960}, Vec2{960, 540}}) {
        SdlRenderer r(SdlRenderer::Mode::Offscreen, static_cast<int>(size.x), static_cast<int>(size.y));
        // No frame runs in this test: the advert is shown and drawn without its answers being
        // handed out.
        LocalAdverts ads;
        ads.initialize("g", false);
        ads.load("P");
        ads.show("P");
        // Part of the way into the countdown, so the picture shows an advert that is running.
        ads.advance(1.2);
        // Green 0.8 is about 204 of 255, far above the limit of 60 used for the corners, so any
        // spot left uncovered there stands out.
        r.begin({0.3f, 0.8f, 0.3f, 1});  // a green game under it must not show anywhere
        ads.draw(r);
        r.end();
        fs::path png =
            dir / ("advert-" + std::to_string(static_cast<int>(size.x)) + "-" + std::to_string(::getpid()) + ".png");
        ASSERT_TRUE(r.savePng(png.string()));
        EXPECT_EQ(ads.screen(), size);
        Rect close = LocalAdverts::closeButton(size);
        // With the next check this keeps the whole button in the lower 40 percent of the screen:
        // below y = 576 in portrait and below 324 in landscape.
        EXPECT_GT(close.y, size.y * 0.6f);
        EXPECT_LT(close.bottom(), size.y);

        // Reads the saved picture back, so the checks cover the file as well as the drawing.
        SDL_Surface* loaded = IMG_Load(png.string().c_str());
        ASSERT_NE(loaded, nullptr);
        // A fixed format of four bytes a pixel, whatever the PNG loads as, because the lookup
        // below reads pixels as Uint32. The conversion returns a new surface, so the loaded one
        // can be freed right after.
        SDL_Surface* pic = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        auto pixel = [&](float x, float y) {
            // The pitch is in bytes and may include padding, so the row is found with byte
            // arithmetic and only then indexed by pixel.
            auto* row = static_cast<const Uint8*>(pic->pixels) + static_cast<int>(y) * pic->pitch;
            Uint8 cr, cg, cb;
            SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[static_cast<int>(x)], pic->format, &cr, &cg, &cb);
            return std::array<int, 3>{cr, cg, cb};
        };
        // One pixel in from each edge: for a width of 540 these are x = 1 and x = 538, inside the
        // valid 0 to 539.
        for (Vec2 corner : {Vec2{1, 1}, Vec2{size.x - 2, 1}, Vec2{1, size.y - 2}, Vec2{size.x - 2, size.y - 2}}) {
            auto c = pixel(corner.x, corner.y);
            EXPECT_LT(c[1], 60) << "the game shows through at " << corner.x << "," << corner.y;
        }
        // Close to the button's left edge at half its height, to read its background and not its
        // label. White sums to 765, so 600 allows an average of 200 a channel.
        auto button = pixel(close.x + 6, close.center().y);
        EXPECT_GT(button[0] + button[1] + button[2], 600) << "no white Close button";
        SDL_FreeSurface(pic);
    }
}
