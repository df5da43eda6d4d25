/*
 * A kill starts one chain: ChoosePhrase picks the phrase, Show fills the banner and activates it,
 * a first tween brings it in, and that tween's callback, SlideOut, starts a second one that ends
 * in Hide. Each run keeps the number it drew from sequence_, and both callbacks compare it with
 * the current number before they touch the banner. The callbacks hold a Ref and look the screen up
 * again, since it may be gone when a tween ends.
 */
#include "game/app/KillScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/math/MathUtils.h"

namespace Stackfall::UI {
namespace {

const engine::Vector3 OFF_LEFT = {-1.0f, 0.0f, 0.0f};
const engine::Vector3 SHOWN = {0.0f, 0.0f, 0.0f};
const engine::Vector3 OFF_RIGHT = {1.0f, 0.0f, 0.0f};

// Negative when a should be shown before b.
int ComparePhrases(const KillScreen::BurnPhrase& a, const KillScreen::BurnPhrase& b) {
    // The masks' bit counts decide only between equal times, as among phrases not shown yet, which
    // start at 0.
    if (a.lastUsedTime != b.lastUsedTime) return a.lastUsedTime < b.lastUsedTime ? -1 : 1;
    return OrvexGameUtils::MathUtils::CompareNumberOfBitsSet(a.methodMask, b.methodMask);
}

}  // namespace

void KillScreen::OnInitComponent() {
    ComponentBase::OnInitComponent();
    if (OrvexGameUtils::PanelTweener* tweener = panelTweener.Get()) tweener->InitComponent();
    Hide();
}

bool KillScreen::Matches(const BurnPhrase& phrase, KillMethod method, bool assisted) {
    // A phrase with both flags serves both cases, one with neither is never picked. A mask of 5
    // (Drowning and RingOut) matches RingOut, 5 & 4 = 4, but not Fall, 5 & 2 = 0.
    if (assisted ? !phrase.assisted : !phrase.selfInflicted) return false;
    return (phrase.methodMask & static_cast<int32_t>(method)) != 0;
}

const KillScreen::BurnPhrase* KillScreen::ChoosePhrase(KillMethod method, bool assisted) const {
    const BurnPhrase* best = nullptr;
    for (const BurnPhrase& phrase : burnPhrases) {
        if (!Matches(phrase, method, assisted)) continue;
        // Strictly lower only: on a full tie the earlier phrase stays.
        if (!best || ComparePhrases(phrase, *best) < 0) best = &phrase;
    }
    return best;
}

void KillScreen::DisplayKillBurn(KillMethod method, bool assisted) {
    // Must come before Show: initialising ends in Hide, which would take down a banner already up.
    InitComponent();
    const BurnPhrase* chosen = ChoosePhrase(method, assisted);
    if (!chosen) return;
    // ChoosePhrase hands out a const pointer; its distance from the start of the array gives the
    // writable entry, whose time is stamped below.
    BurnPhrase& phrase = burnPhrases[static_cast<size_t>(chosen - burnPhrases.data())];
    Show(phrase);
    phrase.lastUsedTime = engine::Time::realtimeSinceStartup();
    const uint32_t sequence = ++sequence_;
    OrvexGameUtils::PanelTweener* tweener = panelTweener.Get();
    if (!tweener) return;
    engine::Ref<KillScreen> self(this);
    tweener->TweenFromTo(OFF_LEFT, SHOWN, transitionTime, [self, sequence] {
        if (KillScreen* screen = self.Get()) screen->SlideOut(sequence);
    });
}

void KillScreen::Show(const BurnPhrase& phrase) {
    gameObject()->SetActive(true);
    if (OrvexGameUtils::UniversalText* label = burnLabel.Get()) label->SetText(phrase.message);
    if (engine::Image* icon = iconImage.Get()) {
        icon->sprite = phrase.sprite;
        icon->SetEnabled(static_cast<bool>(phrase.sprite));
    }
}

// Runs when the slide-in of run `sequence` ends; a later kill has started a run of its own by then, whose
// phrase this run must not hide.
void KillScreen::SlideOut(uint32_t sequence) {
    OrvexGameUtils::PanelTweener* tweener = panelTweener.Get();
    if (sequence != sequence_ || !tweener) return;
    engine::Ref<KillScreen> self(this);
    tweener->TweenTo(
        OFF_RIGHT, transitionTime,
        [self, sequence] {
            KillScreen* screen = self.Get();
            // Checked again because a kill may arrive during the slide-out: run 1 then finds
            // sequence_ at 2 and leaves the banner up.
            if (screen && sequence == screen->sequence_) screen->Hide();
        },
        displayTime);
}

void KillScreen::Hide() { gameObject()->SetActive(false); }

}  // namespace Stackfall::UI
