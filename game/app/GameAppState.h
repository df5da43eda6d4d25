#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "framework/AppState.h"

namespace Stackfall {

class GameApp;

// Base of the screens that belong to the application root and reach its services through `game`.
class GameAppState : public engine::Cloneable<GameAppState, OrvexGameUtils::AppState> {
public:
    GameApp* game() const;
    void SetGame(GameApp* app);

protected:
    // A screen used before it ever ran still finds its root above it in the scene.
    void OnInitComponent() override;
    void OnStartState(OrvexGameUtils::AppState* parentState) override;

private:
    engine::Ref<GameApp> game_;
};

}  // namespace Stackfall
