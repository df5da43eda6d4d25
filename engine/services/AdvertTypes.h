#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How a simulated advert ends.
enum class AdvertOutcome { Completes, Skipped, FailsToLoad, FailsToShow };

// How a shown advert ended, as the provider reports it.
enum class ShowCompletionState { Skipped, Completed, Unknown };

enum class BannerPosition { TopLeft, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight, Center };

enum class AdvertInitError { Unknown, InternalError, InvalidArgument, AdBlockerDetected };
enum class AdvertLoadError { Unknown, Initializing, InternalError, InvalidArgument, NoFill, Timeout };
enum class AdvertShowError {
    Unknown,
    NotInitialized,
    NotReady,
    VideoPlayerError,
    InvalidArgument,
    AlreadyShowing,
    InternalError
};

// Command-line spelling: completes, skipped, fails-to-load, fails-to-show.
std::optional<AdvertOutcome> ParseAdvertOutcome(std::string_view text);
std::string_view AdvertOutcomeName(AdvertOutcome outcome);
std::string_view BannerPositionName(BannerPosition position);

struct BannerLoadOptions {
    std::function<void()> loadCallback;
    std::function<void(const std::string& message)> errorCallback;
};

struct BannerShowOptions {
    std::function<void()> showCallback;
    std::function<void()> hideCallback;
    std::function<void()> clickCallback;
};

// How the simulated provider behaves. Tests and the command line change it; its defaults make every
// advert load and complete after two seconds.
struct AdvertSimulation {
    AdvertOutcome outcome = AdvertOutcome::Completes;
    std::map<std::string, AdvertOutcome> outcomeByPlacement;  // overrides `outcome` for one placement
    bool initFails = false;
    int notifyDelayFrames = 3;  // frames between a request and its notification
    float showSeconds = 2.0f;   // unscaled seconds an advert plays (a skip comes at half of it)
    std::vector<std::string> placements = {"Rewarded_Android", "Interstitial_Android",
                                           "InterstitialNoSkip_Android", "Banner_Android"};

    AdvertOutcome OutcomeFor(const std::string& placementId) const;
    bool HasPlacement(const std::string& placementId) const;
};

}  // namespace engine
