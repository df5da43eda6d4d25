#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "framework/ComponentBase.h"
#include "framework/tweening/PanelTweener.h"
#include "framework/tweening/UniversalText.h"

namespace Stackfall::UI {

// The banner that slides in with a taunting phrase when the human racer eliminates another racer. Phrases
// are picked by the way of dying; repeated kills rotate through the matching phrases, least recently shown
// first. The ways of dying are flags, so a zone or a phrase may stand for several.
class KillScreen : public engine::Cloneable<KillScreen, OrvexGameUtils::ComponentBase> {
public:
    enum class KillMethod : int32_t { Drowning = 1, Fall = 2, RingOut = 4, Burned = 8 };

    struct BurnPhrase {
        int32_t methodMask = 0;  // KillMethod flags
        bool assisted = false;
        bool selfInflicted = false;
        std::string message;
        std::shared_ptr<const engine::Sprite> sprite;
        float lastUsedTime = 0.0f;
    };

    engine::Ref<OrvexGameUtils::PanelTweener> panelTweener;
    engine::Ref<OrvexGameUtils::UniversalText> burnLabel;
    engine::Ref<engine::Image> iconImage;
    std::vector<BurnPhrase> burnPhrases;
    float transitionTime = 0.3f;
    float displayTime = 1.0f;

    // Nothing when no phrase matches. A kill while the banner shows starts the banner over.
    void DisplayKillBurn(KillMethod method, bool assisted);
    void Hide();
    // The phrase the next such kill shows; null when none matches.
    const BurnPhrase* ChoosePhrase(KillMethod method, bool assisted) const;

protected:
    void OnInitComponent() override;

private:
    static bool Matches(const BurnPhrase& phrase, KillMethod method, bool assisted);
    void Show(const BurnPhrase& phrase);
    void SlideOut(uint32_t sequence);

    // Counts banner runs, so that the continuation of an overtaken run leaves the new one alone.
    uint32_t sequence_ = 0;
};

}  // namespace Stackfall::UI
