/*
 * Moves a label's number linearly from a start to an end value. StartCount stores the run and
 * enables the component; Update or FixedUpdate, chosen by fixedUpdate, then feeds Step until
 * elapsed reaches duration. End writes the exact final value and reports back. The enabled flag
 * doubles as the sign that a count is running, which is why End does nothing on a disabled
 * counter.
 */
#include "game/app/NumberCounter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/app/GameApp.h"

namespace Stackfall::UI {

void NumberCounter::OnInitComponent() {
    ComponentBase::OnInitComponent();
    SetEnabled(false);
}

// The tick follows the sound switch while the counter counts: turned off, a playing loop stops.
void NumberCounter::OnEnableComponent() {
    engine::Ref<NumberCounter> self(this);
    settings_.token = GameApp::onUserSettingsChanged.Subscribe([self](User& user) {
        if (NumberCounter* counter = self.Get(); counter && !user.soundOn) counter->StopTick();
    });
}

void NumberCounter::OnDisableComponent() { GameApp::onUserSettingsChanged.Unsubscribe(settings_.token); }

// A speed of 0 or less has no sensible duration: such a count ends at once rather than never.
float NumberCounter::CalcDuration(float from, float to) const {
    if (unitsPerSecond <= 0.0f) return 0.0f;
    // At 100 units per second, 0 to 250 takes 2.5 seconds; 0 to 5000 would take 50 and is cut to a
    // maxTime of 10. The inner max keeps the clamp's upper bound from falling below its lower one.
    return std::clamp(std::fabs(to - from) / unitsPerSecond, 0.0f, std::max(0.0f, maxTime));
}

void NumberCounter::StartCount(float from, float to, float newDuration, Action finished, FormatFunc format) {
    // Initialised before enabling, because OnInitComponent disables the counter and would cancel a
    // count already started.
    InitComponent();
    SetEnabled(true);
    elapsed = 0.0f;
    if (newDuration < 0.0f) newDuration = CalcDuration(from, to);
    valFrom = from;
    valTo = to;
    duration = newDuration;
    // StartTick reads valFrom, valTo and duration, so they are set first; the duration test also
    // keeps its division away from zero.
    if (from != to && duration > 0.0f) StartTick();
    customValFormat = std::move(format);
    onFinished = std::move(finished);
}

void NumberCounter::StartTick() {
    engine::AudioSource* source = soundSource.Get();
    // With an app present, a missing user counts as sound off; with no app at all the tick may
    // play.
    if (!source || !countingClip) return;
    // The tick is an interface sound: the profile's sound switch silences it like any other.
    if (GameApp* app = GameApp::main(); app && !(app->user() && app->user()->soundOn)) return;
    source->Stop();
    source->clip = countingClip;
    source->loop = true;
    // How many times faster than unitsPerSecond the count runs. 0 to 5000 in 10 seconds at 100 per
    // second gives 5, which a maxSoundPitch of 3 cuts to 3.
    const float speed = unitsPerSecond > 0.0f ? std::fabs(valTo - valFrom) / unitsPerSecond / duration : 1.0f;
    source->pitch = std::clamp(speed, 1.0f, std::max(1.0f, maxSoundPitch));
    source->Play();
}

void NumberCounter::StopTick() {
    engine::AudioSource* source = soundSource.Get();
    // The source may have gone on to play something else meanwhile; that is left alone.
    if (source && countingClip && source->clip == countingClip) source->Stop();
}

void NumberCounter::Update() {
    if (fixedUpdate) return;
    Step(useUnscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime());
}

void NumberCounter::FixedUpdate() {
    if (fixedUpdate) Step(engine::Time::fixedDeltaTime());
}

void NumberCounter::Step(float dt) {
    elapsed += dt;
    // A zero duration ends here on the first step, before the division below.
    if (elapsed >= duration) {
        End();
        return;
    }
    float v = valFrom + (valTo - valFrom) * (elapsed / duration);
    // Rounds up: counting 0 to 10, a value of 0.5 already shows 1, while counting 10 to 0, a value
    // of 9.5 still shows 10.
    if (intMode) v = std::ceil(v);
    SetLabelNumber(v);
}

void NumberCounter::End() {
    if (!enabled()) return;
    SetEnabled(false);
    SetLabelNumber(valTo);
    StopTick();
    // The callback runs last and from a local, so it may call StartCount: the new run's enabled
    // flag, tick and onFinished are not undone here.
    Action finished = std::move(onFinished);
    onFinished = nullptr;
    if (finished) finished();
}

void NumberCounter::SetLabelNumber(float v) {
    engine::Text* label = targetLabel.Get();
    if (!label) return;
    const std::string number = customValFormat ? customValFormat(v) : FormatNumber(v, numberFormat);
    label->SetText(engine::Log::Format(messageFormat, {number}));
}

std::string NumberCounter::FormatNumber(float v, const std::string& format) {
    const size_t point = format.find('.');
    // The digits after the point set the decimals: "0.00" has 4 characters with the point at index
    // 1, so 4 - 1 - 1 = 2.
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(format.size() - point - 1);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(v));
    std::string text = buffer;
    // A value that rounds to zero reads 0, not -0.
    if (text.size() > 1 && text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    return text;
}

std::string NumberCounter::FormatTimeMinSec(float secs) {
    // Negative times count as 0, and hours are not split off: 3725 seconds read 62:05.
    const int whole = static_cast<int>(std::floor(std::max(0.0f, secs)));
    char seconds[8];
    std::snprintf(seconds, sizeof seconds, "%02d", whole % 60);
    return engine::Log::FormatArgs("{0}:{1}", whole / 60, std::string(seconds));
}

}  // namespace Stackfall::UI
