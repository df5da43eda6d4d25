/*
 * Hands the page and its parent state to StartAsSubOrStandalone, nothing more.
 */
#include "game/shop/SkinEditScreen.h"

namespace Stackfall {

void SkinEditScreen::CustomStart(OrvexGameUtils::AppState* parentState, Action, bool) {
    StartAsSubOrStandalone(this, parentState);
}

}  // namespace Stackfall
