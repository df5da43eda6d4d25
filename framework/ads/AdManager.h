/*
 * Declares the component that joins game code to the advert service: screens call the public
 * requests, and the service answers through the AdvertListener overrides and the stored banner
 * callbacks. The private flags and callbacks carry a request from the call to its answer, and the
 * getters let other code read that state without changing it.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Cloneable.h"
#include "engine/services/AdvertListener.h"
#include "engine/services/AdvertService.h"
#include "engine/services/AdvertTypes.h"
#include "framework/ComponentBase.h"

namespace OrvexGameUtils {

// The one component that talks to the advertising service: initialises it, loads and shows one video
// placement at a time with success and failure callbacks, and keeps the banner loaded, shown or hidden as
// screens ask. Late answers for a request that was replaced or cancelled reach nobody.
class AdManager : public engine::Cloneable<AdManager, ComponentBase>, public engine::AdvertListener {
public:
    enum AdType : int32_t { VideoAd = 0, Interstitial = 1, InterstitialNoSkip = 2 };
    // OFF is a request to hide, not a place, and is also the starting value of bannerPos_.
    enum BannerAdPos : int32_t {
        OFF = 0,
        BOTTOM_CENTER = 1,
        BOTTOM_LEFT = 2,
        BOTTOM_RIGHT = 3,
        CENTER = 4,
        TOP_CENTER = 5,
        TOP_LEFT = 6,
        TOP_RIGHT = 7
    };
    using Callback = std::function<void()>;

    static const std::string gameId;
    static constexpr bool testMode = false;
    // Placement names are sent to the service and compared with the ones it returns, so the
    // spelling must match exactly.
    static constexpr const char* videoAdId = "Rewarded_Android";
    static constexpr const char* interstitialAdId = "Interstitial_Android";
    static constexpr const char* interstitialAdNoSkipId = "InterstitialNoSkip_Android";
    static constexpr const char* bannedAdId = "Banner_Android";

    AdManager() = default;
    // A copy keeps the settings; requests, callbacks and banner state belong to the original.
    AdManager(const AdManager& other);

    // True by default, so ShowBanner only hides until this is set to false.
    bool disableBannerAds = true;
    // Seconds a loaded banner may be reused before ShowBanner loads a new one.
    float bannerLoadInterval = 600.0f;

    bool adsOn() const { return adsOn_; }
    bool initInProgress() const { return initInProgress_; }
    bool adsFailed() const { return adsFailed_; }
    // Means the banner is wanted, not that it is on screen: it is already true while
    // initialisation or the load is pending.
    bool bannerVisible() const { return bannerVisible_; }
    bool bannerLoaded() const { return bannerLoaded_; }
    bool bannerIsLoading() const { return bannerIsLoading_; }
    BannerAdPos bannerPos() const { return bannerPos_; }
    // Keeps the last type asked for, even after that request has ended or been cancelled.
    AdType videoAdType() const { return videoAdType_; }
    const std::string& videoAdCurId() const { return videoAdCurId_; }
    static bool IsSupported() { return engine::AdvertService::IsSupported(); }

    void InitAds();
    // Check the result: on false nothing is stored and none of the passed callbacks will be
    // called.
    bool ShowVideoAd(AdType adType, Callback onSuccess, Callback onFailure, Callback onStart,
                     bool skipAllowed);
    void CancelVideoAd();
    static std::string GetAdId(AdType adType);
    static std::string AdTypeName(AdType adType);
    static engine::BannerPosition GetNativeBannerPos(BannerAdPos pos);

    void ShowBanner(BannerAdPos pos);
    void HideBanner();
    void LoadBanner();
    void ShowLoadedBanner();
    void OnBannerLoaded();
    void OnBannerLoadError(const std::string& message);
    void OnBannerClick();
    void OnBannerShow();
    void OnBannerHide();

    // The service's notifications.
    void OnInitializationComplete() override;
    void OnInitializationFailed(engine::AdvertInitError error, const std::string& message) override;
    void OnAdLoaded(const std::string& placementId) override;
    void OnAdFailedToLoad(const std::string& placementId, engine::AdvertLoadError error,
                          const std::string& message) override;
    void OnShowStart(const std::string& placementId) override;
    void OnShowClick(const std::string& placementId) override;
    void OnShowFailure(const std::string& placementId, engine::AdvertShowError error,
                       const std::string& message) override;
    void OnShowComplete(const std::string& placementId, engine::ShowCompletionState state) override;

protected:
    void OnInitComponent() override;

private:
    static engine::AdvertService& Service();
    // Defined in the source file, so only code there can instantiate it.
    template <class F>
    std::function<F> Bound(void (AdManager::*method)());

    // At most one of these three flags is true, because each change of state writes them together.
    bool adsOn_ = false;
    bool initInProgress_ = false;
    bool adsFailed_ = false;
    bool bannerVisible_ = false;
    AdType videoAdType_ = VideoAd;
    // Empty means that no video request is current.
    std::string videoAdCurId_;
    Callback videoAdOnSuccess;
    Callback videoAdOnFailure;
    Callback videoAdOnStart;
    // Belongs to the latest request and is read when its video completes.
    bool skipAllowed = false;
    BannerAdPos bannerPos_ = OFF;
    // Time on the realtimeSinceStartup clock, set when a load succeeds and put back to 0 by a load
    // error.
    float bannerLastLoadTime = 0.0f;
    // True from LoadBanner until the service answers it.
    bool bannerIsLoading_ = false;
    bool bannerLoaded_ = false;
    std::unique_ptr<engine::BannerLoadOptions> bannerLoadOptions;
    std::unique_ptr<engine::BannerShowOptions> bannerShowOptions;
};

}  // namespace OrvexGameUtils
