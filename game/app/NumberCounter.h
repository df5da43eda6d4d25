#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Cloneable.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/ComponentBase.h"

namespace Stackfall::UI {

// A number label that counts from one value to another over a while, with a looping tick whose pitch rises
// with the counting speed. It counts only while enabled, so it is idle until a count starts and after it ends.
// A speed of 0 or less counts in no time with the tick at pitch 1; with the sound switch off the tick is silent.
class NumberCounter : public engine::Cloneable<NumberCounter, OrvexGameUtils::ComponentBase> {
public:
    using Action = std::function<void()>;
    using FormatFunc = std::function<std::string(float)>;

    bool fixedUpdate = false;
    bool useUnscaledTime = true;
    engine::Ref<engine::Text> targetLabel;
    engine::Ref<engine::AudioSource> soundSource;
    std::shared_ptr<const engine::AudioClip> countingClip;
    float unitsPerSecond = 100.0f;
    float maxTime = 10.0f;
    float maxSoundPitch = 1.0f;
    bool intMode = true;
    std::string messageFormat = "{0}";
    // "0" for whole numbers, "0.0", "0.00" ... for that many decimals.
    std::string numberFormat = "0";
    Action onFinished;
    FormatFunc customValFormat;
    float elapsed = 0.0f;
    float valFrom = 0.0f;
    float valTo = 0.0f;
    float duration = 0.0f;

    // A negative duration is chosen from the distance and the counting speed.
    void StartCount(float from, float to, float duration, Action onFinished = nullptr,
                    FormatFunc customValFormat = nullptr);
    // Shows the final value and calls onFinished; nothing when no count runs.
    void End();
    float CalcDuration(float from, float to) const;
    void SetLabelNumber(float v);
    // Whole minutes, then whole seconds as two digits: 125.9 reads 2:05.
    static std::string FormatTimeMinSec(float secs);
    static std::string FormatNumber(float v, const std::string& format);

    void Update() override;
    void FixedUpdate() override;

protected:
    void OnInitComponent() override;
    void OnEnableComponent() override;
    void OnDisableComponent() override;

private:
    void Step(float dt);
    void StartTick();
    void StopTick();

    // A copy of the counter starts with no subscription of its own; the original's stays the original's.
    struct UncopiedToken {
        engine::EventToken token;
        UncopiedToken() = default;
        UncopiedToken(const UncopiedToken&) {}
        UncopiedToken& operator=(const UncopiedToken&) { return *this; }
    };
    UncopiedToken settings_;
};

}  // namespace Stackfall::UI
