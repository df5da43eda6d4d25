/*
 * Builds the victory screen below the gameplay root and hands its controller the parts it
 * animates. Title, reward card and buttons each hang under their own slider, so each group moves
 * as one, while the veil fades separately. The reward lines are labels with a counter on them, two
 * of which share one ticking speaker. The coin fountain is built last, because it needs the claim
 * button as its start and the coin icon as its target. Nothing here computes a reward: the texts
 * are starting values.
 */
#include "content/scenes/VictoryScreenLayout.h"

#include <string>

#include "content/scenes/ButtonWiring.h"
#include "content/scenes/MatchScreenParts.h"
#include "content/templates/UiKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/tweening/CanvasGroupTweener.h"
#include "framework/tweening/PanelTweener.h"
#include "game/app/NumberCounter.h"
#include "game/app/VictoryScreen.h"
#include "game/level/CoinFountain.h"

namespace Stackfall {
namespace {

using engine::GameObject;
using Palette = UiKit::Palette;
using UI::NumberCounter;
using UI::VictoryScreen;

constexpr float CARD_WIDTH = 900.0f;
constexpr float ROW_WIDTH = 780.0f;

// Puts the counter on the label's own object, so the label has to exist first. A counter that is
// given null for clip and speaker has no sound to play; the clip and the speaker are passed as a
// pair.
NumberCounter* Counter(engine::Text* label, const std::shared_ptr<const engine::AudioClip>& tick,
                       engine::AudioSource* speaker) {
    auto* counter = label->gameObject()->AddComponent<NumberCounter>();
    counter->targetLabel = label;
    counter->countingClip = tick;
    counter->soundSource = speaker;
    counter->maxSoundPitch = 1.6f;
    return counter;
}

// The source sits on a child object of its own and does not start by itself; whoever holds the
// returned pointer decides when it plays.
engine::AudioSource* Speaker(GameObject* parent, const char* name) {
    auto* source = GameObject::Create(name, parent->transform())->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    return source;
}

// One line of the reward card: an icon, what it counts, and the number on the right.
engine::Text* Row(GameObject* card, const char* name, const char* icon, const engine::Color& iconColor,
                  const char* caption, float y, int numberSize = 64) {
    // Positions inside the row count from its centre, so its edges are at -390 and 390. The icon's
    // centre is at -390 + 45 = -345, which leaves 5 units between the 80-wide icon and the left
    // edge.
    GameObject* row = UiKit::Element(name, card, {0.0f, y}, {ROW_WIDTH, 110.0f});
    GameObject* iconObject = UiKit::Element("Icon", row, {-ROW_WIDTH * 0.5f + 45.0f, 0.0f}, {80.0f, 80.0f});
    if (std::string(icon) == "brick") {
        // A brick of the player's load, as the title screen stacks them.
        engine::Color edge = iconColor * 0.72f;
        // Scaling the colour may scale its alpha too; the edge has to stay opaque.
        edge.a = 1.0f;
        UiKit::Card(UiKit::Element("Brick", iconObject, {0.0f, 4.0f}, {84.0f, 40.0f}), iconColor, edge, 10.0f, 8.0f)
            ->raycastTarget = false;
    } else {
        UiKit::Icon(iconObject, icon, iconColor);
    }
    UiKit::Label("Caption", row, caption, 48, Palette::INK_SOFT, {-50.0f, 0.0f}, {440.0f, 100.0f},
                 engine::TextAnchor::MiddleLeft);
    // The box is 300 wide and centred at 390 - 150 = 240, so it ends exactly at the row's right
    // edge. With right alignment the last digits of all rows line up, however long the numbers
    // are.
    return UiKit::Label("Value", row, "0", numberSize, Palette::INK, {ROW_WIDTH * 0.5f - 150.0f, 0.0f},
                        {300.0f, 100.0f}, engine::TextAnchor::MiddleRight);
}

void BuildRewardCard(GameObject* panel, VictoryScreen* screen, engine::AudioSource* tickSpeaker) {
    // One clip serves both the brick counter and the total, which also share the speaker.
    const auto tick = MatchScreenParts::Jingle("CounterTick", {15, 15, 15, 15}, 0.05f, 0.18f);
    GameObject* card = UiKit::Element("RewardCard", panel, {0.0f, 60.0f}, {CARD_WIDTH, 720.0f});
    UiKit::Card(card, Palette::CARD, Palette::CARD_SHADE, 60.0f, 16.0f)->raycastTarget = false;
    screen->levelLabel = UiKit::Label("LevelLabel", card, "", 52, Palette::INK, {0.0f, 290.0f}, {800.0f, 80.0f});

    screen->completionBonusCounter =
        Counter(Row(card, "WinnerRow", "star", Palette::GOLD, "1st place", 170.0f), nullptr, nullptr);
    // Replaces the "0" that Row writes, so this line shows its amount before any counting.
    screen->completionBonusCounter->targetLabel->SetText("250");
    screen->extraBricksCounter =
        Counter(Row(card, "BricksRow", "brick", Palette::BLUE, "Bricks left", 60.0f), tick, tickSpeaker);
    screen->completionTimeLabel = Row(card, "TimeRow", "play", Palette::GREEN, "Time", -50.0f);
    // Lies at the same height as the time row, y = -50, so the two lines cover each other while
    // both are active. Moving one means deciding anew how they share the card.
    engine::Text* timeBonus = Row(card, "TimeBonusRow", "star", Palette::ORANGE, "Time bonus", -50.0f);
    // Row returns only the number; its parent is the whole line with icon and caption, which is
    // what has to be shown or hidden.
    screen->timeBonusRow = timeBonus->transform()->parent()->gameObject();
    screen->timeBonusCounter = Counter(timeBonus, nullptr, nullptr);

    GameObject* divider = UiKit::Element("Divider", card, {0.0f, -130.0f}, {ROW_WIDTH, 6.0f});
    UiKit::Paint(divider, Palette::CARD_SHADE, 3.0f)->raycastTarget = false;
    // The sum is set larger than the other rows, 96 against the default 64, and in its own colour.
    engine::Text* total = Row(card, "TotalRow", "coin", Palette::GOLD, "TOTAL", -225.0f, 96);
    total->SetColor(Palette::GOLD_LIP);
    screen->totalRewardCounter = Counter(total, tick, tickSpeaker);

    // Anchored to the card's bottom right corner and pushed 30 units outwards on both axes, so the
    // badge overhangs the card instead of covering the total.
    GameObject* doubled = UiKit::Anchored("AdBonusRow", card, {1.0f, 0.0f}, {30.0f, -30.0f}, {250.0f, 90.0f});
    UiKit::Paint(doubled, Palette::PINK, 45.0f)->raycastTarget = false;
    UiKit::Label("Label", doubled, "x2 BONUS!", 40, Palette::WHITE, {0.0f, 0.0f}, {250.0f, 90.0f});
    screen->adBounsRow = doubled;
}

// Returns the claim button, where the coin shower starts.
engine::Button* BuildButtons(GameObject* row, VictoryScreen* screen) {
    engine::Button* watch = MatchScreenParts::VideoButton("WatchAdButton", row, "DOUBLE IT x2", {0.0f, -430.0f},
                                                          {720.0f, 170.0f}, Palette::ORANGE, Palette::ORANGE_LIP);
    ButtonWiring::OnClick(watch, screen, &VictoryScreen::OnWatchDoubleBounsVideoPressed);
    // The screen gets the object, not the button component, so it can switch the whole button on
    // or off.
    screen->watchAdButton = watch->gameObject();

    engine::Button* claim = UiKit::PillButton("ClaimButton", row, "", {0.0f, -650.0f}, {640.0f, 200.0f},
                                              Palette::GREEN, Palette::GREEN_LIP);
    // This label is made by hand so that the screen keeps a pointer to it and can put in the real
    // amount; "Get 0" is only the starting text. It hangs under the button's target graphic, so it
    // follows that graphic when it moves.
    screen->claimRewardButtonLabel = UiKit::Label("Label", claim->targetGraphic->gameObject(), "Get 0", 90,
                                                  Palette::WHITE, {0.0f, 0.0f}, {640.0f, 184.0f});
    ButtonWiring::OnClick(claim, screen, &VictoryScreen::OnGetBonusPressed);
    // The default button is the plain claim, not the video button above it.
    claim->gameObject()->AddComponent<engine::DefaultButton>();
    return claim;
}

// The player's coins at the top right; the shower's coins land on its icon.
GameObject* BuildCoinPill(GameObject* go, VictoryScreen* screen) {
    // Below the banner advert that the screen shows at the top.
    GameObject* pill = UiKit::Anchored("CoinCounter", go, {1.0f, 1.0f}, {-30.0f, -190.0f}, {340.0f, 110.0f});
    UiKit::Paint(pill, {0.10f, 0.08f, 0.30f, 0.55f}, 55.0f)->raycastTarget = false;
    // The icon reaches from -163 to -67 in the pill and the number's box starts at -65, so a long
    // balance cannot run into the coin.
    GameObject* icon = UiKit::Element("CoinIcon", pill, {-115.0f, 0.0f}, {96.0f, 96.0f});
    UiKit::Circle(icon, Palette::GOLD)->raycastTarget = false;
    UiKit::Icon(UiKit::Element("Symbol", icon, {0.0f, 0.0f}, {64.0f, 64.0f}), "coin", Palette::GOLD_LIP);
    engine::Text* label = UiKit::Label("Coins", pill, "0", 58, Palette::WHITE, {45.0f, 0.0f}, {220.0f, 100.0f},
                                       engine::TextAnchor::MiddleRight);
    screen->coinBalanceCounter = Counter(label, nullptr, nullptr);
    return icon;
}

// Both ends of the flight are taken from finished widgets: coins leave from the claim button and
// land on the icon in the pill. The holder fills the screen, so the coins have room for the whole
// way.
void BuildFountain(GameObject* go, VictoryScreen* screen, GameObject* coinIcon, engine::Button* from) {
    GameObject* holder = UiKit::Fill("CoinFountain", go);
    GameObject* coin = UiKit::Element("Coin", holder, {0.0f, 0.0f}, {80.0f, 80.0f});
    UiKit::Circle(coin, Palette::GOLD)->raycastTarget = false;
    UiKit::Icon(UiKit::Element("Symbol", coin, {0.0f, 0.0f}, {54.0f, 54.0f}), "coin", Palette::GOLD_LIP);
    // This coin is only the pattern for the flying ones and stays hidden itself.
    coin->SetActive(false);
    auto* fountain = holder->AddComponent<CoinFountain>();
    fountain->coinPrefab = coin->transform();
    fountain->startTr = from->transform();
    fountain->targetTr = coinIcon->transform();
    fountain->travelTime = 0.9f;
    // The fountain has its own speaker, so its loop does not compete with the counters' ticks for
    // one source.
    fountain->soundSource = Speaker(holder, "Speaker");
    fountain->loopingSound = MatchScreenParts::Jingle("CoinRain", {24, 28, 31, 28}, 0.07f, 0.15f);
    fountain->finishSound = MatchScreenParts::Jingle("CoinsIn", {19, 24, 28, 31}, 0.06f, 0.3f);
    screen->coinFountain = fountain;
}

}  // namespace

VictoryScreen* VictoryScreenLayout::Build(GameObject* gameplayRoot) {
    GameObject* go = MatchScreenParts::Screen("VictoryScreen", gameplayRoot);
    auto* screen = go->AddComponent<VictoryScreen>();
    screen->victorySound = MatchScreenParts::Jingle("Victory", {3, 7, 10, 15, 19}, 0.11f);
    // Placed on the screen object rather than inside the sliding panel, and passed down to the
    // card's counters.
    engine::AudioSource* tickSpeaker = Speaker(go, "CounterSpeaker");

    // The first child of the screen, so that the later ones lie over the darkening. The fader sits
    // on the same holder and therefore affects the veil alone.
    GameObject* veilHolder = UiKit::Fill("BackgroundFade", go);
    MatchScreenParts::Veil(veilHolder, 0.45f);
    screen->bgTweener = MatchScreenParts::Fader(veilHolder, 0.4f);

    // The caption is a child of the slider's object, and its position counts from there; the
    // slider can then move without changing the layout inside it.
    OrvexGameUtils::PanelTweener* title = MatchScreenParts::Slider("Title", go, 0.5f);
    UiKit::Headline("Caption", title->gameObject(), "VICTORY!", 150, {0.0f, 545.0f}, {1040.0f, 200.0f});
    screen->titleTweener = title;

    OrvexGameUtils::PanelTweener* panel = MatchScreenParts::Slider("BonusPanel", go, 0.5f);
    BuildRewardCard(panel->gameObject(), screen, tickSpeaker);
    screen->bonusPanelTweener = panel;

    OrvexGameUtils::PanelTweener* buttons = MatchScreenParts::Slider("Buttons", go, 0.45f);
    engine::Button* claim = BuildButtons(buttons->gameObject(), screen);
    screen->buttonsTweener = buttons;

    GameObject* coinIcon = BuildCoinPill(go, screen);
    BuildFountain(go, screen, coinIcon, claim);
    return screen;
}

}  // namespace Stackfall
