#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextLabel.h"
#include "framework/tweening/PanelTweener.h"
#include "framework/tweening/UniversalText.h"
#include "game/app/KillScreen.h"
#include "support/RuntimeFixture.h"

namespace stackfall_test {
namespace {

using Stackfall::UI::KillScreen;
using Method = KillScreen::KillMethod;

constexpr int32_t Bit(Method m) { return static_cast<int32_t>(m); }

KillScreen::BurnPhrase Phrase(int32_t mask, bool assisted, const char* message) {
    KillScreen::BurnPhrase phrase;
    phrase.methodMask = mask;
    phrase.assisted = assisted;
    phrase.selfInflicted = !assisted;
    phrase.message = message;
    return phrase;
}

// The banner with a sliding panel on real time, a phrase label and an icon.
class KillScreenTest : public RuntimeFixture {
protected:
    KillScreenTest() {
        engine::GameObject* go = Make("KillScreen");
        screen = go->AddComponent<KillScreen>();
        engine::GameObject* panel = Make("Banner", go);
        engine::RectTransform::Ensure(panel);
        auto* tweener = panel->AddComponent<OrvexGameUtils::PanelTweener>();
        tweener->fixedUpdate = false;
        tweener->useUnscaledDeltaTime = true;
        screen->panelTweener = tweener;
        auto* label = panel->AddComponent<engine::RichTextLabel>();
        screen->burnLabel = panel->AddComponent<OrvexGameUtils::UniversalText>();
        screen->burnLabel->richLabel = label;
        screen->iconImage = Make("Icon", panel)->AddComponent<engine::Image>();
        Step(1);
    }
    std::string Shown() const {
        return screen->gameObject()->activeSelf() ? screen->burnLabel->GetText() : std::string("(hidden)");
    }

    KillScreen* screen = nullptr;
};

TEST_F(KillScreenTest, PhrasesRotateFewestMethodsFirstAndOnlyMatchingOnesShow) {
    screen->burnPhrases = {
        Phrase(Bit(Method::Fall) | Bit(Method::Drowning), true, "wide"),
        Phrase(Bit(Method::Fall), true, "narrow"),
        Phrase(Bit(Method::Fall), false, "own"),
        Phrase(Bit(Method::Burned), true, "fire"),
    };
    const char* expected[] = {"narrow", "wide", "narrow"};
    for (const char* phrase : expected) {
        Step(1);  // real time moves on between kills
        screen->DisplayKillBurn(Method::Fall, true);
        EXPECT_EQ(Shown(), phrase);
    }
    screen->DisplayKillBurn(Method::Fall, false);
    EXPECT_EQ(Shown(), "own");
    // No phrase for a ring-out: nothing changes.
    screen->Hide();
    screen->DisplayKillBurn(Method::RingOut, true);
    EXPECT_EQ(Shown(), "(hidden)");
}

TEST_F(KillScreenTest, TheBannerSlidesInStaysAndSlidesOutAndAKillMeanwhileStartsItOver) {
    screen->burnPhrases = {Phrase(Bit(Method::Drowning), true, "one"),
                           Phrase(Bit(Method::Drowning), true, "two")};
    screen->DisplayKillBurn(Method::Drowning, true);
    EXPECT_EQ(Shown(), "one");
    EXPECT_FALSE(screen->iconImage->enabled());  // the phrase has no icon
    Step(60);  // slid in (0.3 s), most of the stay (1 s)
    screen->DisplayKillBurn(Method::Drowning, true);
    EXPECT_EQ(Shown(), "two");
    // The first run would have hidden the banner 0.6 s from here; the new one stays 1.6 s in all.
    Step(54);
    EXPECT_EQ(Shown(), "two");
    Step(48);
    EXPECT_EQ(Shown(), "(hidden)");
}

}  // namespace
}  // namespace stackfall_test
