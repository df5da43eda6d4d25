#pragma once

#include <functional>
#include <string>

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "framework/AppState.h"
#include "framework/tweening/GraphicColorTweener.h"
#include "framework/tweening/PanelTweener.h"
#include "framework/tweening/UniversalText.h"

namespace Stackfall {

class GameApp;

namespace UI {

// A dialog with a title, a message and one or two buttons, run below whichever screen opens it. After the
// first press it takes no more, so its callback runs once; the callback runs after the dialog has left the
// state chain, so it may open the dialog again.
class MessageBox : public engine::Cloneable<MessageBox, OrvexGameUtils::AppState> {
public:
    using Action = std::function<void()>;

    MessageBox() = default;
    // A copy keeps the editor settings, not the opener's callbacks.
    MessageBox(const MessageBox& other);

    engine::Ref<GameApp> app;
    engine::Ref<OrvexGameUtils::UniversalText> titleLabel;
    engine::Ref<OrvexGameUtils::UniversalText> msgLabel;
    engine::Ref<OrvexGameUtils::UniversalText> okLabel;
    engine::Ref<OrvexGameUtils::UniversalText> cancelLabel;
    engine::Ref<engine::Button> okButton;
    engine::Ref<engine::Button> cancalButton;
    engine::Ref<OrvexGameUtils::GraphicColorTweener> bgTweener;
    engine::Ref<OrvexGameUtils::PanelTweener> panelTweener;
    Action okCallback;
    Action cancelCallback;
    Action endCallback;

    // An empty cancelStr leaves the dialog with its confirm button only.
    void CustomStart(OrvexGameUtils::AppState* parent, const std::string& title, const std::string& msg,
                     const std::string& okStr, Action onOk, const std::string& cancelStr = "",
                     Action onCancel = nullptr);
    void PressOk() { PressButton(true); }
    void PressCancel() { PressButton(false); }
    void ExitToPreviousScreen() { EndState(); }

    // A button was pressed and the dialog has not ended yet.
    bool isEnding() const { return ending_; }

protected:
    void PressButton(bool ok);
    void EndMessageBox();
    void OnStartState(OrvexGameUtils::AppState* parentState) override;
    void OnExitState() override;

private:
    bool ending_ = false;
};

}  // namespace UI
}  // namespace Stackfall
