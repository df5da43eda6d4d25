#pragma once

#include <string>

#include "engine/services/AdvertTypes.h"

namespace engine {

// What the advertising provider tells its client. Every notification arrives on the main thread, during
// a later frame than the request that caused it.
class AdvertListener {
public:
    virtual ~AdvertListener() = default;

    virtual void OnInitializationComplete() {}
    virtual void OnInitializationFailed(AdvertInitError error, const std::string& message) {}

    virtual void OnAdLoaded(const std::string& placementId) {}
    virtual void OnAdFailedToLoad(const std::string& placementId, AdvertLoadError error,
                                  const std::string& message) {}

    virtual void OnShowStart(const std::string& placementId) {}
    virtual void OnShowClick(const std::string& placementId) {}
    virtual void OnShowFailure(const std::string& placementId, AdvertShowError error,
                               const std::string& message) {}
    virtual void OnShowComplete(const std::string& placementId, ShowCompletionState state) {}
};

}  // namespace engine
