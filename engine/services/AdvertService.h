#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/ObjectId.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/services/AdvertListener.h"
#include "engine/services/AdvertScreen.h"
#include "engine/services/AdvertTypes.h"

namespace engine {

// A simulated advertising provider with the usual contract: initialise once, load a placement, show it,
// and a banner that is loaded, shown and hidden at a position. Nothing is fetched: every answer comes as a
// notification a few frames after its request, on the main thread, from the frame loop. How each advert
// ends is set in `simulation`. Adverts and the banner are shown on a canvas of their own (AdvertScreen).
class AdvertService : public RuntimeSystem {
public:
    // The current runtime's provider, created on first use with the process-wide default simulation.
    static AdvertService& Get();
    // What new providers start with (the game's command line sets it before the runtime runs).
    static void SetDefaultSimulation(const AdvertSimulation& simulation);
    static AdvertSimulation defaultSimulation();

    AdvertService();

    static bool IsSupported() { return true; }
    // A listener that is an engine object is dropped once it is destroyed; others must outlive the service.
    void Initialize(const std::string& gameId, bool testMode, AdvertListener* listener);
    void Load(const std::string& placementId, AdvertListener* listener);
    void Show(const std::string& placementId, AdvertListener* listener);

    void SetBannerPosition(BannerPosition position);
    void LoadBanner(const std::string& placementId, const BannerLoadOptions& options);
    void ShowBanner(const std::string& placementId, const BannerShowOptions& options);
    void HideBanner(bool destroy = false);

    bool isInitialized() const { return initialized_; }
    bool testMode() const { return testMode_; }
    bool IsLoaded(const std::string& placementId) const { return loaded_.count(placementId) > 0; }
    // The advert on screen (for the window to draw), empty when none.
    const std::string& showingPlacement() const { return showing_.placementId; }
    float showSecondsLeft() const { return showing_.placementId.empty() ? 0.0f : showing_.secondsLeft; }
    bool bannerLoaded() const { return bannerLoaded_; }
    bool bannerVisible() const { return bannerVisible_; }
    BannerPosition bannerPosition() const { return bannerPosition_; }
    const std::string& bannerPlacement() const { return bannerPlacement_; }
    // What is on screen for the player (made on first use).
    const AdvertScreen& screen() const { return screen_; }
    // The player taps the advert on screen (the window forwards clicks; tests call it).
    void ClickShowingAdvert();

    void OnPostUpdate() override;

    AdvertSimulation simulation;

private:
    struct ListenerHandle {
        AdvertListener* listener = nullptr;
        ObjectId guard;  // set when the listener is an engine object
        AdvertListener* Get() const;
    };
    struct Pending {
        int framesLeft;
        std::function<void()> deliver;
    };
    struct Showing {
        std::string placementId;
        ListenerHandle listener;
        float secondsLeft = 0.0f;
        ShowCompletionState endState = ShowCompletionState::Completed;
    };

    static ListenerHandle Handle(AdvertListener* listener);
    void Later(std::function<void()> deliver);
    void DeliverDue();
    void AdvanceShowing();
    void FailShow(const std::string& placementId, const ListenerHandle& handle, AdvertShowError error,
                  const std::string& message);

    std::vector<Pending> pending_;
    std::set<std::string> loaded_;
    Showing showing_;
    bool initialized_ = false;
    bool initRequested_ = false;
    bool testMode_ = false;
    bool bannerLoaded_ = false;
    bool bannerVisible_ = false;
    BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
    std::string bannerPlacement_;
    uint64_t bannerRequest_ = 0;  // a later show or hide overrides an answer still on its way
    BannerShowOptions bannerShowOptions_;
    AdvertScreen screen_;
};

}  // namespace engine
