/*
 * Applies the shared rules to advert requests and queues what listeners are to hear. A load or
 * show that passes the guards reaches startLoad or startShow, and the service answers through
 * loaded, showFailed, showCompleted and their kin. Those change loaded_ and showing_ at once but
 * only post the notice, so the state can run ahead of what a listener has been told. deliver later
 * works through queue_ from the front. The scripted service records a call first, then goes
 * through the same guards.
 */
#include "engine/platform/Adverts.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace eng {

std::string_view adErrorName(AdError error) {
    switch (error) {
        case AdError::NotInitialized: return "NotInitialized";
        case AdError::InvalidPlacement: return "InvalidPlacement";
        case AdError::NoFill: return "NoFill";
        case AdError::NotReady: return "NotReady";
        case AdError::AlreadyShowing: return "AlreadyShowing";
        case AdError::Internal: break;
    }
    return "Internal";
}

std::string_view adCompletionName(AdCompletion completion) {
    switch (completion) {
        case AdCompletion::Completed: return "Completed";
        case AdCompletion::Skipped: return "Skipped";
        case AdCompletion::Unknown: break;
    }
    return "Unknown";
}

// ---------------------------------------------------------------- QueuedAdverts

QueuedAdverts::QueuedAdverts(std::vector<std::string> placements) : placements_(std::move(placements)) {}

void QueuedAdverts::initialize(std::string gameId, bool testMode) {
    if (initialized_) return;
    // initialized_ stays false here, so a later call with a real id still works.
    if (gameId.empty()) {
        log::error("Anuncios: falta el identificador del juego; el servicio no se inicia");
        return;
    }
    gameId_ = std::move(gameId);
    testMode_ = testMode;
    initialized_ = true;
}

void QueuedAdverts::load(std::string placement) {
    if (!initialized_) return failedToLoad(placement, AdError::NotInitialized, "the advert service is not initialised");
    if (!placements_.empty() && std::find(placements_.begin(), placements_.end(), placement) == placements_.end())
        return failedToLoad(placement, AdError::InvalidPlacement, "unknown placement");
    startLoad(placement);
}

void QueuedAdverts::show(std::string placement) {
    if (!initialized_) return showFailed(placement, AdError::NotInitialized, "the advert service is not initialised");
    if (showing_) return showFailed(placement, AdError::AlreadyShowing, "another advert is on screen");
    auto it = std::find(loaded_.begin(), loaded_.end(), placement);
    if (it == loaded_.end()) return showFailed(placement, AdError::NotReady, "placement not loaded");
    // Erased before the service starts, so a show that then fails needs a new load too.
    loaded_.erase(it);  // a show uses its load up
    // Both are set before startShow, which may answer inline: showStarted and showCompleted read
    // them.
    showing_ = placement;
    showListener_ = listener_;
    startShow(placement);
}

bool QueuedAdverts::isLoaded(const std::string& placement) const {
    return std::find(loaded_.begin(), loaded_.end(), placement) != loaded_.end();
}

const std::string& QueuedAdverts::showingPlacement() const {
    static const std::string none;
    return showing_ ? *showing_ : none;
}

void QueuedAdverts::post(const std::weak_ptr<AdvertListener>& to, std::function<void(AdvertListener&)> call, bool ofShow) {
    queue_.push_back({to, std::move(call), ofShow});
}

// A show that starts and completes inside one call leaves showing_ empty, yet its two queued
// notices still hold the scene until deliver takes them.
bool QueuedAdverts::holdsScene() const {
    return showing_ || std::any_of(queue_.begin(), queue_.end(), [](const Pending& p) { return p.ofShow; });
}

void QueuedAdverts::loaded(const std::string& placement) {
    // A second load of the same placement adds no entry, so one show uses up both, but each load
    // gets its own notice.
    if (!isLoaded(placement)) loaded_.push_back(placement);
    post(listener_, [placement](AdvertListener& l) { l.onAdLoaded(placement); });
}

void QueuedAdverts::failedToLoad(const std::string& placement, AdError error, std::string message) {
    // A failed reload also drops the earlier load of that placement.
    std::erase(loaded_, placement);
    post(listener_, [placement, error, message = std::move(message)](AdvertListener& l) {
        l.onAdFailedToLoad(placement, error, message);
    });
}

void QueuedAdverts::showFailed(const std::string& placement, AdError error, std::string message) {
    // Asking for "a" again while "a" is on screen fails with AlreadyShowing; that must not end the
    // running show, so the notice goes to listener_ and showing_ stays.
    bool onScreen = showing_ && *showing_ == placement && error != AdError::AlreadyShowing;
    if (onScreen) showing_.reset();
    post(
        onScreen ? showListener_ : listener_,
        [placement, error, message = std::move(message)](AdvertListener& l) { l.onShowFailure(placement, error, message); },
        true);
}

void QueuedAdverts::showStarted(const std::string& placement) {
    post(showListener_, [placement](AdvertListener& l) { l.onShowStart(placement); }, true);
}

void QueuedAdverts::showClicked(const std::string& placement) {
    post(showListener_, [placement](AdvertListener& l) { l.onShowClick(placement); }, true);
}

void QueuedAdverts::showCompleted(AdCompletion completion) {
    if (!showing_) return;
    std::string placement = std::move(*showing_);
    showing_.reset();
    post(showListener_, [placement, completion](AdvertListener& l) { l.onShowComplete(placement, completion); }, true);
}

void QueuedAdverts::deliver() {
    // Only what is queued now: a listener that loads again hears back next frame.
    size_t n = queue_.size();
    // The empty test matters when a listener calls deliver itself and drains the queue under this
    // loop.
    for (size_t i = 0; i < n && !queue_.empty(); ++i) {
        // Taken off the queue before the call, since the listener may add to queue_ or deliver
        // from it.
        Pending p = std::move(queue_.front());
        queue_.pop_front();
        std::shared_ptr<AdvertListener> listener = p.listener.lock();
        if (!listener) continue;
        // A std::exception costs one notice; the ones behind it still go out.
        try {
            p.call(*listener);
        } catch (const std::exception& e) {
            log::error(std::string("Error en un aviso de anuncios: ") + e.what());
        }
    }
}

// ---------------------------------------------------------------- FakeAdverts

void FakeAdverts::initialize(std::string gameId, bool testMode) {
    ++initializeCalls_;
    QueuedAdverts::initialize(std::move(gameId), testMode);
}

void FakeAdverts::load(std::string placement) {
    loads_.push_back(placement);
    QueuedAdverts::load(std::move(placement));
}

void FakeAdverts::show(std::string placement) {
    shows_.push_back(placement);
    QueuedAdverts::show(std::move(placement));
}

void FakeAdverts::startLoad(const std::string& placement) {
    if (loadSucceeds_) loaded(placement);
    else failedToLoad(placement, AdError::NoFill, "no advert available");
}

void FakeAdverts::startShow(const std::string& placement) {
    // show has already set showing_, so this failure clears it and goes to showListener_.
    if (!showSucceeds_) return showFailed(placement, AdError::Internal, "the advert could not be shown");
    showStarted(placement);
    // showing_ stays set until finishShow, which brings its own state; nextCompletion_ is left for
    // a show that is not held.
    if (holdShows_) return;
    showCompleted(nextCompletion_.value_or(AdCompletion::Completed));
    nextCompletion_.reset();
}

}  // namespace eng
