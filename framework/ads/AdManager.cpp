/*
 * Runs the game's video and banner adverts as a chain of requests to the engine's advert service
 * and answers from it. InitAds starts the service; until its completion answer arrives, videos are
 * refused and a banner request is only remembered. A video goes from ShowVideoAd through loading
 * and showing to the callbacks stored with it, matched by the current placement id. The banner has
 * separate flags for wanted, loading and loaded, so the last answer to arrive can decide whether
 * it goes on screen.
 */
#include "framework/ads/AdManager.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"

// The advertising service's identifier of this game; a build can set its own with -DSTACKFALL_ADS_GAME_ID=...
#ifndef STACKFALL_ADS_GAME_ID
#define STACKFALL_ADS_GAME_ID "5120931"
#endif

namespace OrvexGameUtils {
namespace {

// The banner messages carry -1 where other messages carry the frame number.
constexpr int BANNER_LOG_FRAME = -1;

}  // namespace

// Built during static initialisation, so static initialisers in other source files must not read
// it: the order between files is not defined.
const std::string AdManager::gameId = STACKFALL_ADS_GAME_ID;

// The banner option objects are not carried over because their callbacks refer to the original;
// the copy builds its own on first use.
AdManager::AdManager(const AdManager& other)
    : engine::Cloneable<AdManager, ComponentBase>(other),
      engine::AdvertListener(other),
      disableBannerAds(other.disableBannerAds),
      bannerLoadInterval(other.bannerLoadInterval) {}

engine::AdvertService& AdManager::Service() {
    return engine::AdvertService::Get();
}

void AdManager::OnInitComponent() {
    adsFailed_ = false;
    adsOn_ = false;
    initInProgress_ = false;
}

// ---- Initialisation ----

void AdManager::InitAds() {
    // A call while starting or after success does nothing. After a failure both flags are false,
    // so calling again retries.
    if (adsOn_ || initInProgress_) return;
    engine::Log::Info("Init ads...\n");
    adsFailed_ = false;
    adsOn_ = false;
    // Set before the service is called, so an answer given from inside Initialize is not
    // overwritten.
    initInProgress_ = true;
    Service().Initialize(gameId, testMode, this);
}

void AdManager::OnInitializationComplete() {
    adsFailed_ = false;
    adsOn_ = true;
    initInProgress_ = false;
    // ShowBanner may have run before the service was ready and only noted the wish; that banner
    // gets loaded here.
    if (bannerVisible_) LoadBanner();
    engine::Log::Info("Ads Initialized!!\n");
}

void AdManager::OnInitializationFailed(engine::AdvertInitError error, const std::string& message) {
    engine::Log::Error("AD Init failed! Error: {0}, msg:[{1}]\n", static_cast<int>(error), message);
    adsFailed_ = true;
    adsOn_ = false;
    initInProgress_ = false;
}

// ---- Videos ----

std::string AdManager::GetAdId(AdType adType) {
    switch (adType) {
        case Interstitial:
            return interstitialAdId;
        case InterstitialNoSkip:
            return interstitialAdNoSkipId;
        // VideoAd and values outside the enum share this placement.
        default:
            return videoAdId;
    }
}

std::string AdManager::AdTypeName(AdType adType) {
    switch (adType) {
        case VideoAd:
            return "VideoAd";
        case Interstitial:
            return "Interstitial";
        case InterstitialNoSkip:
            return "InterstitialNoSkip";
    }
    // A value outside the enum is logged as its number.
    return std::to_string(static_cast<int32_t>(adType));
}

// True means the request was handed to the service, not that the video has played. A newer call
// overwrites the id and callbacks of an earlier one without telling it. onStart may be empty; the
// other two callbacks may not.
bool AdManager::ShowVideoAd(AdType adType, Callback onSuccess, Callback onFailure, Callback onStart,
                            bool skipAllowedForThis) {
    if (!onSuccess || !onFailure || !adsOn_) return false;
    videoAdType_ = adType;
    videoAdOnFailure = std::move(onFailure);
    videoAdOnSuccess = std::move(onSuccess);
    videoAdOnStart = std::move(onStart);
    videoAdCurId_ = GetAdId(adType);
    skipAllowed = skipAllowedForThis;
    engine::Log::Info("[{0}] Loading ad {2} = [{1}]...\n", engine::Time::frameCount(), videoAdCurId_,
                      AdTypeName(adType));
    // Comes last, so an answer given during the call finds the id and callbacks already stored.
    Service().Load(videoAdCurId_, this);
    return true;
}

// Works by forgetting the request, not by stopping the service: a load that still finishes is
// turned away in OnAdLoaded, and neither callback is told.
void AdManager::CancelVideoAd() {
    videoAdCurId_.clear();
    videoAdOnSuccess = nullptr;
    videoAdOnFailure = nullptr;
}

void AdManager::OnAdLoaded(const std::string& placementId) {
    if (placementId != videoAdCurId_ || !videoAdOnSuccess) return;
    if (videoAdOnStart) videoAdOnStart();
    Service().Show(placementId, this);
}

void AdManager::OnAdFailedToLoad(const std::string& placementId, engine::AdvertLoadError error,
                                 const std::string& message) {
    engine::Log::Error("Failed to load ad [{0}] - err:{1} msg:[{2}]!\n", placementId, static_cast<int>(error),
                       message);
    if (placementId == videoAdCurId_ && videoAdOnFailure) {
        // Called through a copy, because the callback may start a new request; that assigns to the
        // member and would destroy the function while it runs.
        Callback failure = videoAdOnFailure;
        failure();
    }
}

void AdManager::OnShowStart(const std::string& placementId) {
    // bannerVisible_ stays as it was, so OnShowComplete knows whether to bring the banner back
    // after the video.
    Service().HideBanner(false);
}

void AdManager::OnShowClick(const std::string& placementId) {
    engine::Log::Info("[{0}] Ad clicked [{1}]\n", engine::Time::frameCount(), placementId);
}

void AdManager::OnShowFailure(const std::string& placementId, engine::AdvertShowError error,
                              const std::string& message) {
    engine::Log::Error("Failed to show ad [{0}] - err:{1} msg:[{2}]!\n", placementId, static_cast<int>(error),
                       message);
    if (placementId != videoAdCurId_) return;
    // Cleared before the callback runs, so a new video started from the callback keeps its id.
    videoAdCurId_.clear();
    if (videoAdOnFailure) {
        Callback failure = videoAdOnFailure;
        failure();
    }
}

void AdManager::OnShowComplete(const std::string& placementId, engine::ShowCompletionState state) {
    // Must be worked out before the id is cleared below. The empty test keeps a completion with an
    // empty id from matching when no request is active.
    const bool current = !videoAdCurId_.empty() && placementId == videoAdCurId_;
    // The callbacks move to locals and the members are emptied first, so the outcome can call
    // ShowVideoAd without its new callbacks being wiped.
    Callback success = std::move(videoAdOnSuccess);
    Callback failure = std::move(videoAdOnFailure);
    videoAdCurId_.clear();
    videoAdOnSuccess = nullptr;
    videoAdOnFailure = nullptr;
    videoAdOnStart = nullptr;
    if (bannerVisible_ && bannerLoaded_) ShowLoadedBanner();
    if (!current) return;
    // A skipped video succeeds only if the caller allowed skipping; with skipAllowed false it runs
    // the failure callback, like other states that are not Completed.
    const bool succeeded = state == engine::ShowCompletionState::Completed ||
                           (state == engine::ShowCompletionState::Skipped && skipAllowed);
    Callback& outcome = succeeded ? success : failure;
    if (outcome) outcome();
}

// ---- Banner ----

engine::BannerPosition AdManager::GetNativeBannerPos(BannerAdPos pos) {
    switch (pos) {
        case BOTTOM_LEFT:
            return engine::BannerPosition::BottomLeft;
        case BOTTOM_RIGHT:
            return engine::BannerPosition::BottomRight;
        case CENTER:
            return engine::BannerPosition::Center;
        case TOP_CENTER:
            return engine::BannerPosition::TopCenter;
        case TOP_LEFT:
            return engine::BannerPosition::TopLeft;
        case TOP_RIGHT:
            return engine::BannerPosition::TopRight;
        // BOTTOM_CENTER lands here, as do OFF and unknown values; ShowBanner deals with OFF before
        // asking.
        default:
            return engine::BannerPosition::BottomCenter;
    }
}

// Stores position and wish before testing adsOn_, so a call made too early is honoured by
// OnInitializationComplete. OFF or disableBannerAds turns the call into a hide.
void AdManager::ShowBanner(BannerAdPos pos) {
    bannerPos_ = pos;
    bannerVisible_ = true;
    if (pos == OFF || disableBannerAds) {
        bannerVisible_ = false;
        Service().HideBanner(false);
        return;
    }
    if (!adsOn_) return;
    Service().SetBannerPosition(GetNativeBannerPos(pos));
    Service().HideBanner(false);
    Service().SetBannerPosition(GetNativeBannerPos(pos));
    // The load under way will show the banner from OnBannerLoaded, at the latest bannerPos_, so no
    // second load is needed.
    if (bannerIsLoading_) return;
    const float age = engine::Time::realtimeSinceStartup() - bannerLastLoadTime;
    // With the default 600 seconds, a banner loaded at 100 is reused at 650 (age 550) and loaded
    // afresh at 701 (age 601).
    if (bannerLoaded_ && age <= bannerLoadInterval) {
        ShowLoadedBanner();
    } else {
        LoadBanner();
    }
}

// The loaded banner is kept for a later ShowBanner. A load under way still finishes, but
// OnBannerLoaded then finds bannerVisible_ false and shows nothing.
void AdManager::HideBanner() {
    bannerVisible_ = false;
    Service().HideBanner(false);
}

template <class F>
std::function<F> AdManager::Bound(void (AdManager::*method)()) {
    // The service may answer after this component is gone; the reference reads as absent then.
    engine::Ref<AdManager> self(this);
    // Accepts and drops whatever arguments the callback type passes, so one helper serves methods
    // without parameters.
    return [self, method](auto&&...) {
        if (AdManager* manager = self.Get()) (manager->*method)();
    };
}

void AdManager::LoadBanner() {
    engine::Log::Info("[{0}] start loading banner!\n", BANNER_LOG_FRAME);
    // Built on the first load and reused. The error callback is written out because Bound takes
    // only methods without parameters.
    if (!bannerLoadOptions) {
        bannerLoadOptions = std::make_unique<engine::BannerLoadOptions>();
        bannerLoadOptions->loadCallback = Bound<void()>(&AdManager::OnBannerLoaded);
        engine::Ref<AdManager> self(this);
        bannerLoadOptions->errorCallback = [self](const std::string& message) {
            if (AdManager* manager = self.Get()) manager->OnBannerLoadError(message);
        };
    }
    bannerIsLoading_ = true;
    // The old banner stops counting as loaded once its replacement is requested, so a failed load
    // leaves nothing to reuse.
    bannerLoaded_ = false;
    Service().LoadBanner(bannedAdId, *bannerLoadOptions);
}

void AdManager::OnBannerLoaded() {
    engine::Log::Info("[{0}] banned loaded!\n", BANNER_LOG_FRAME);
    bannerIsLoading_ = false;
    bannerLoaded_ = true;
    bannerLastLoadTime = engine::Time::realtimeSinceStartup();
    if (bannerVisible_) ShowLoadedBanner();
}

void AdManager::OnBannerLoadError(const std::string& message) {
    engine::Log::Error("[{0}] Error loading banner : {1}\n", BANNER_LOG_FRAME, message);
    // Nothing retries here; with bannerLoaded_ false, the next ShowBanner starts a new load.
    bannerIsLoading_ = false;
    bannerLoaded_ = false;
    bannerLastLoadTime = 0.0f;
}

void AdManager::ShowLoadedBanner() {
    engine::Log::Info("[{0}] showing loaded banner!\n", BANNER_LOG_FRAME);
    if (!bannerShowOptions) {
        bannerShowOptions = std::make_unique<engine::BannerShowOptions>();
        bannerShowOptions->showCallback = Bound<void()>(&AdManager::OnBannerShow);
        bannerShowOptions->hideCallback = Bound<void()>(&AdManager::OnBannerHide);
        bannerShowOptions->clickCallback = Bound<void()>(&AdManager::OnBannerClick);
    }
    if (!bannerVisible_) return;
    // A banner asked for before initialisation completed still goes where it was asked for.
    Service().SetBannerPosition(GetNativeBannerPos(bannerPos_));
    Service().ShowBanner(bannedAdId, *bannerShowOptions);
}

void AdManager::OnBannerShow() {
    engine::Log::Info("[{0}] banner show!\n", BANNER_LOG_FRAME);
}

void AdManager::OnBannerHide() {
    engine::Log::Info("[{0}] banner hide!\n", BANNER_LOG_FRAME);
}

void AdManager::OnBannerClick() {
    engine::Log::Info("[{0}] banner click!\n", BANNER_LOG_FRAME);
}

}  // namespace OrvexGameUtils
