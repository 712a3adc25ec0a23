#pragma once
// Rewarded adverts. Services only queue: load and show never call back
// inline; every answer waits in a queue that the world hands out in the
// input phase of the next frame (deliverPlatformCallbacks), in the order the
// answers arose. Each answer goes to the listener that was set when the load
// or show was asked for; one whose listener is gone by then is dropped.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class AdError {
    NotInitialized,    // load or show before initialize
    InvalidPlacement,  // a placement the service does not know
    NoFill,            // nothing to show for now (the scripted failure)
    NotReady,          // show of a placement that is not loaded
    AlreadyShowing,    // show while another advert is on screen
    Internal,
};

enum class AdCompletion { Completed, Skipped, Unknown };

// "NotInitialized", "NoFill", ...; "Completed", "Skipped", "Unknown".
std::string_view adErrorName(AdError error);
std::string_view adCompletionName(AdCompletion completion);

class AdvertListener {
public:
    virtual ~AdvertListener() = default;
    virtual void onAdLoaded(const std::string& placement) {}
    virtual void onAdFailedToLoad(const std::string& placement, AdError error, const std::string& message) {}
    virtual void onShowFailure(const std::string& placement, AdError error, const std::string& message) {}
    virtual void onShowStart(const std::string& placement) {}
    virtual void onShowClick(const std::string& placement) {}
    virtual void onShowComplete(const std::string& placement, AdCompletion completion) {}
};

class IAdverts {
public:
    virtual ~IAdverts() = default;
    virtual bool isInitialized() const = 0;
    virtual void initialize(std::string gameId, bool testMode) = 0;
    virtual void load(std::string placement) = 0;
    virtual void show(std::string placement) = 0;
    virtual void setListener(std::weak_ptr<AdvertListener> listener) = 0;
    // Hands the queued answers to their listeners. Answers queued meanwhile
    // (a listener that loads again) wait for the next call.
    virtual void deliver() = 0;
    // An advert covers the screen: the game waits behind it (World::frame).
    virtual bool onScreen() const { return false; }
    // An advert is on screen or a show's answers are not handed out yet: a scene
    // change waits, so the reward reaches the scene that asked for it.
    virtual bool holdsScene() const { return onScreen(); }
};

// The rules every service here shares: initialise first, a placement loads
// before it shows, a show uses its load up, one advert on screen at a time.
class QueuedAdverts : public IAdverts {
public:
    // `placements`: the ones the service knows; empty accepts any.
    explicit QueuedAdverts(std::vector<std::string> placements = {});

    bool isInitialized() const override { return initialized_; }
    void initialize(std::string gameId, bool testMode) override;
    void load(std::string placement) override;
    void show(std::string placement) override;
    void setListener(std::weak_ptr<AdvertListener> listener) override { listener_ = std::move(listener); }
    void deliver() override;
    bool onScreen() const override { return showing_.has_value(); }
    bool holdsScene() const override;

    const std::string& gameId() const { return gameId_; }
    bool testMode() const { return testMode_; }
    bool isLoaded(const std::string& placement) const;
    bool showing() const { return showing_.has_value(); }
    const std::string& showingPlacement() const;
    size_t pendingCallbacks() const { return queue_.size(); }

protected:
    // What the service itself does once the shared rules let a load or show through.
    virtual void startLoad(const std::string& placement) = 0;
    virtual void startShow(const std::string& placement) = 0;

    // Answers, queued for the listener in force now (the show's answers for
    // the one in force when that show was asked for).
    void loaded(const std::string& placement);
    void failedToLoad(const std::string& placement, AdError error, std::string message);
    void showFailed(const std::string& placement, AdError error, std::string message);
    void showStarted(const std::string& placement);
    void showClicked(const std::string& placement);
    // Ends the show on screen.
    void showCompleted(AdCompletion completion);

private:
    void post(const std::weak_ptr<AdvertListener>& to, std::function<void(AdvertListener&)> call, bool ofShow = false);

    struct Pending {
        std::weak_ptr<AdvertListener> listener;
        std::function<void(AdvertListener&)> call;
        bool ofShow = false;
    };
    std::vector<std::string> placements_;
    std::vector<std::string> loaded_;
    std::optional<std::string> showing_;
    std::weak_ptr<AdvertListener> listener_;
    std::weak_ptr<AdvertListener> showListener_;  // the one in force when the advert on screen was asked for
    std::deque<Pending> queue_;
    std::string gameId_;
    bool testMode_ = false;
    bool initialized_ = false;
};

// The scripted service of tests and of headless and offscreen runs (and of
// `--ads none`): loads fail with NoFill until willLoad(true); a show of a
// loaded placement starts and completes at once with nextCompletion's state
// (Completed unless told otherwise), or fails when willShow(false).
class FakeAdverts : public QueuedAdverts {
public:
    using QueuedAdverts::QueuedAdverts;

    void willLoad(bool succeed) { loadSucceeds_ = succeed; }
    void willShow(bool succeed) { showSucceeds_ = succeed; }
    // The state the next show completes with; later shows go back to Completed.
    void nextCompletion(AdCompletion completion) { nextCompletion_ = completion; }
    // Shows stay on screen, as a watched advert does, until finishShow.
    void holdShows(bool hold) { holdShows_ = hold; }
    void finishShow(AdCompletion completion) { showCompleted(completion); }

    // Every call, in order, whatever became of it.
    const std::vector<std::string>& loads() const { return loads_; }
    const std::vector<std::string>& shows() const { return shows_; }
    int initializeCalls() const { return initializeCalls_; }

    void initialize(std::string gameId, bool testMode) override;
    void load(std::string placement) override;
    void show(std::string placement) override;

protected:
    void startLoad(const std::string& placement) override;
    void startShow(const std::string& placement) override;

private:
    bool loadSucceeds_ = false;
    bool showSucceeds_ = true;
    bool holdShows_ = false;
    std::optional<AdCompletion> nextCompletion_;
    std::vector<std::string> loads_, shows_;
    int initializeCalls_ = 0;
};

}  // namespace eng
