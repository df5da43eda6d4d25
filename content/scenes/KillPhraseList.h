#pragma once

#include <string>
#include <vector>

#include "game/app/KillScreen.h"

namespace Stackfall {

// The taunts of the kill banner: for each way of dying some that the human racer caused and some that the
// victim brought on itself, each with an icon drawn from shapes, and a few that fit any way of dying.
class KillPhraseList {
public:
    static std::vector<UI::KillScreen::BurnPhrase> Phrases();
    // Problems of a list as "kill phrases: field: what"; empty when every kill of each kind has a phrase.
    static std::vector<std::string> Check(const std::vector<UI::KillScreen::BurnPhrase>& phrases);
};

}  // namespace Stackfall
