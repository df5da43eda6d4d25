/*
 * Simulates an advert provider by queuing its answers and handing them out from the frame loop. A
 * request checks the state and the simulation at once, then queues a closure that waits a number
 * of frames; for loads and initialisation that closure also changes the state, so nothing counts
 * as ready before its answer arrives. Initialisation has to be answered before a load can succeed,
 * and a load before a show. OnPostUpdate drives it all: it runs down the playing advert, delivers
 * due answers and updates the screen.
 */
#include "engine/services/AdvertService.h"

#include "engine/core/GuardedCall.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// One instance for the whole process, built on first use. Each service copies it when constructed,
// so a later change reaches new services only.
AdvertSimulation& DefaultSimulation() {
    static AdvertSimulation simulation;
    return simulation;
}

}  // namespace

AdvertService& AdvertService::Get() {
    return Runtime::Current().GetOrAddSystem<AdvertService>();
}

void AdvertService::SetDefaultSimulation(const AdvertSimulation& simulation) {
    DefaultSimulation() = simulation;
}

AdvertSimulation AdvertService::defaultSimulation() {
    return DefaultSimulation();
}

AdvertService::AdvertService() : simulation(DefaultSimulation()) {}

AdvertListener* AdvertService::ListenerHandle::Get() const {
    // The id is looked up instead of touching the pointer, which may dangle once the object is
    // destroyed. A null guard marks a listener that is no engine object and is returned as it is.
    if (!guard.IsNull() && !ObjectRegistry::Resolve(guard)) return nullptr;
    return listener;
}

AdvertService::ListenerHandle AdvertService::Handle(AdvertListener* listener) {
    ListenerHandle handle{listener, {}};
    // A cast across from the interface to Object. It gives null for a plain listener and for a
    // null one, which leaves the guard unset; a null listener simply hears nothing.
    if (auto* object = dynamic_cast<Object*>(listener)) handle.guard = object->instanceId();
    return handle;
}

void AdvertService::Later(std::function<void()> deliver) {
    // The delay is read now, so changing it later does not move answers already queued.
    pending_.push_back({simulation.notifyDelayFrames, std::move(deliver)});
}

// ---- Initialisation ----

void AdvertService::Initialize(const std::string& gameId, bool testMode, AdvertListener* listener) {
    ListenerHandle handle = Handle(listener);
    testMode_ = testMode;
    if (gameId.empty()) {
        Later([handle] {
            if (auto* l = handle.Get())
                l->OnInitializationFailed(AdvertInitError::InvalidArgument, "empty game id");
        });
        return;
    }
    initRequested_ = true;
    // Taken at the request, so changing the simulation before the answer does not alter this
    // result.
    const bool fails = simulation.initFails;
    Later([this, handle, fails] {
        // The state is set before the listener is told, so it can call Load from within
        // OnInitializationComplete.
        initRequested_ = false;
        initialized_ = !fails;
        if (auto* l = handle.Get()) {
            if (fails) {
                l->OnInitializationFailed(AdvertInitError::InternalError, "simulated initialisation failure");
            } else {
                l->OnInitializationComplete();
            }
        }
    });
}

// ---- Video and interstitial placements ----

void AdvertService::Load(const std::string& placementId, AdvertListener* listener) {
    ListenerHandle handle = Handle(listener);
    AdvertLoadError error = AdvertLoadError::Unknown;
    std::string message;
    // A non-empty message is what marks failure below, so every failing branch has to set one. The
    // first failing check decides the error.
    if (!initialized_) {
        // Initializing applies while the answer is still on its way; with no request made, or
        // after a failed one, it is InternalError.
        error = initRequested_ ? AdvertLoadError::Initializing : AdvertLoadError::InternalError;
        message = "the advertising service is not initialised";
    } else if (!simulation.HasPlacement(placementId)) {
        error = AdvertLoadError::InvalidArgument;
        message = "no placement named [" + placementId + "]";
    } else if (simulation.OutcomeFor(placementId) == AdvertOutcome::FailsToLoad) {
        error = AdvertLoadError::NoFill;
        message = "simulated: no advert to fill [" + placementId + "]";
    }
    if (!message.empty()) {
        Later([handle, placementId, error, message] {
            if (auto* l = handle.Get()) l->OnAdFailedToLoad(placementId, error, message);
        });
        return;
    }
    Later([this, handle, placementId] {
        // Marked as loaded only on delivery. Loading the same placement twice still allows just
        // one show, as this is a set.
        loaded_.insert(placementId);
        if (auto* l = handle.Get()) l->OnAdLoaded(placementId);
    });
}

void AdvertService::FailShow(const std::string& placementId, const ListenerHandle& handle,
                             AdvertShowError error, const std::string& message) {
    Later([handle, placementId, error, message] {
        if (auto* l = handle.Get()) l->OnShowFailure(placementId, error, message);
    });
}

void AdvertService::Show(const std::string& placementId, AdvertListener* listener) {
    ListenerHandle handle = Handle(listener);
    if (!initialized_)
        return FailShow(placementId, handle, AdvertShowError::NotInitialized, "not initialised");
    if (!showing_.placementId.empty()) {
        return FailShow(placementId, handle, AdvertShowError::AlreadyShowing, "an advert is already showing");
    }
    if (!IsLoaded(placementId)) {
        return FailShow(placementId, handle, AdvertShowError::NotReady,
                        "[" + placementId + "] is not loaded");
    }
    loaded_.erase(placementId);  // a loaded advert is shown once
    const AdvertOutcome outcome = simulation.OutcomeFor(placementId);
    // The load is already used up here, so after this failure the placement must be loaded again.
    if (outcome == AdvertOutcome::FailsToShow) {
        return FailShow(placementId, handle, AdvertShowError::VideoPlayerError,
                        "simulated: the player failed");
    }
    // A skipped advert ends at half time: with showSeconds 2 it closes after 1 second and reports
    // Skipped.
    const bool skip = outcome == AdvertOutcome::Skipped;
    showing_ = {placementId, handle, skip ? simulation.showSeconds * 0.5f : simulation.showSeconds,
                skip ? ShowCompletionState::Skipped : ShowCompletionState::Completed};
    // The advert covers the screen from now on; its start is reported like any other answer.
    Later([handle, placementId] {
        if (auto* l = handle.Get()) l->OnShowStart(placementId);
    });
}

void AdvertService::ClickShowingAdvert() {
    // Passed on at once, not through the queue, and ignored when no advert is showing.
    if (showing_.placementId.empty()) return;
    if (auto* l = showing_.listener.Get()) l->OnShowClick(showing_.placementId);
}

// ---- Banner ----

void AdvertService::SetBannerPosition(BannerPosition position) {
    bannerPosition_ = position;
}

void AdvertService::LoadBanner(const std::string& placementId, const BannerLoadOptions& options) {
    // Cleared before the checks, so ShowBanner is refused until this load is answered, even if a
    // banner was loaded before.
    bannerLoaded_ = false;
    std::string message;
    if (!initialized_) {
        message = "the advertising service is not initialised";
    } else if (!simulation.HasPlacement(placementId)) {
        message = "no placement named [" + placementId + "]";
    } else if (simulation.OutcomeFor(placementId) == AdvertOutcome::FailsToLoad) {
        message = "simulated: no banner to fill [" + placementId + "]";
    }
    if (!message.empty()) {
        Later([options, message] {
            if (options.errorCallback) options.errorCallback(message);
        });
        return;
    }
    Later([this, options, placementId] {
        // Set before the callback, which may therefore call ShowBanner itself.
        bannerLoaded_ = true;
        bannerPlacement_ = placementId;
        if (options.loadCallback) options.loadCallback();
    });
}

void AdvertService::ShowBanner(const std::string& placementId, const BannerShowOptions& options) {
    // Refusal is only logged; none of the option callbacks run.
    if (!bannerLoaded_ || placementId != bannerPlacement_) {
        Log::Warning("Adverts: banner [{0}] is not loaded and cannot be shown\n", placementId);
        return;
    }
    bannerShowOptions_ = options;
    // The number ties the answer to this request. If a show takes 1 and a hide then raises the
    // counter to 2, the show's answer finds 1 != 2 and does nothing.
    const uint64_t request = ++bannerRequest_;
    Later([this, options, request] {
        if (request != bannerRequest_ || !bannerLoaded_ || bannerVisible_) return;
        bannerVisible_ = true;
        if (options.showCallback) options.showCallback();
    });
}

void AdvertService::HideBanner(bool destroy) {
    // Read before it is cleared: the hide callback is due only if the banner was really visible.
    const bool wasVisible = bannerVisible_;
    ++bannerRequest_;
    bannerVisible_ = false;
    if (destroy) bannerLoaded_ = false;
    if (wasVisible && bannerShowOptions_.hideCallback) {
        // Copied, because another ShowBanner may replace the options before this is delivered.
        auto hide = bannerShowOptions_.hideCallback;
        Later([hide] { hide(); });
    }
}

// ---- The frame ----

void AdvertService::OnPostUpdate() {
    // Time runs down before delivery, so an advert started by a notification in this frame does
    // not lose this frame's time. The screen comes last to show the result of both.
    AdvanceShowing();
    DeliverDue();
    screen_.Sync(*this);
}

void AdvertService::AdvanceShowing() {
    if (showing_.placementId.empty()) return;
    showing_.secondsLeft -= Time::unscaledDeltaTime();
    if (showing_.secondsLeft > 0.0f) return;
    // The slot is emptied before the listener is called, so showing another loaded advert from
    // OnShowComplete is not refused as AlreadyShowing.
    Showing ended = showing_;
    showing_ = {};
    if (auto* l = ended.listener.Get()) GuardedCall([&] { l->OnShowComplete(ended.placementId, ended.endState); });
}

void AdvertService::DeliverDue() {
    // Answers queued by the notifications below wait for their own delay.
    std::vector<std::function<void()>> due;
    // Due answers are moved out first and run after the loop, since a callback may queue more and
    // so invalidate the iterator. A delay of 3 is delivered on the third pass; 0 and 1 both go out
    // on the next one. Answers due together keep their request order.
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (--it->framesLeft <= 0) {
            due.push_back(std::move(it->deliver));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& deliver : due) GuardedCall(deliver);
}

}  // namespace engine
