/*
 * Sends one named analytics event: the old parameters are cleared first, then the app's and the
 * match's are added, and the send comes last.
 */
#include "game/app/MatchScreenEvents.h"

#include "game/app/GameplayMode.h"

namespace Stackfall {

void MatchScreenEvents::Send(GameApp* app, GameplayMode* gameplay, GameApp::UserParamMask mask,
                             const std::string& name) {
    if (!app || !gameplay || !app->AnalyticsOn()) return;
    app->ClearAnalyticsParams();
    app->AddGameAndUserAnalyticsParams(mask);
    gameplay->AddGameplayrAnalyticsParams();
    app->SendAnalytics(name);
}

}  // namespace Stackfall
