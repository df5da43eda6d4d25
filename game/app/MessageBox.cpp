/*
 * Runs a dialog from its opening to the opener's callback. CustomStart stores the callbacks and
 * texts before it starts the state; a press then chooses one callback into endCallback and starts
 * the closing tweens. EndMessageBox finishes the job when the panel has slid away, or at once when
 * there is no panel tweener.
 */
#include "game/app/MessageBox.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "framework/GameObjectUtils.h"
#include "game/app/GameApp.h"

namespace Stackfall::UI {

namespace {
constexpr engine::Vector3 SHOWN = {0.0f, 0.0f, 0.0f};
constexpr engine::Vector3 BELOW = {0.0f, -1.0f, 0.0f};
}  // namespace

// Fields are copied by hand, so a new editor setting has to be added here or copies lose it.
MessageBox::MessageBox(const MessageBox& other)
    : engine::Cloneable<MessageBox, OrvexGameUtils::AppState>(other),
      titleLabel(other.titleLabel),
      msgLabel(other.msgLabel),
      okLabel(other.okLabel),
      cancelLabel(other.cancelLabel),
      okButton(other.okButton),
      cancalButton(other.cancalButton),
      bgTweener(other.bgTweener),
      panelTweener(other.panelTweener) {}

void MessageBox::CustomStart(OrvexGameUtils::AppState* parent, const std::string& title,
                             const std::string& msg, const std::string& okStr, Action onOk,
                             const std::string& cancelStr, Action onCancel) {
    // Both callbacks are replaced at each opening, even by empty ones, so none is left from an
    // earlier opener.
    okCallback = std::move(onOk);
    cancelCallback = std::move(onCancel);
    if (msgLabel) msgLabel->SetText(msg);
    if (titleLabel) titleLabel->SetText(title);
    if (okButton && okLabel) okLabel->SetText(okStr);
    const bool withCancel = !cancelStr.empty();
    // Set in both directions: a dialog reused after a confirm-only opening gets its cancel button
    // back.
    OrvexGameUtils::GameObjectUtils::SetGameObjectActive(cancalButton.Get(), withCancel);
    if (withCancel && cancelLabel) cancelLabel->SetText(cancelStr);
    StartAsSubOrStandalone(this, parent);
}

void MessageBox::OnStartState(OrvexGameUtils::AppState* parentState) {
    OrvexGameUtils::AppState::OnStartState(parentState);
    // Cleared at each start, otherwise a dialog that was closed by a press would refuse presses
    // when reopened.
    ending_ = false;
    endCallback = nullptr;
    app = FindParentStateByType<GameApp>();
    // Through the root, so the sound switch silences it as it does every interface sound.
    if (GameApp* root = app.Get()) root->PlaySystemSoundEffect(root->messageBoxOpenSound);
    gameObject()->SetActive(true);
    if (panelTweener) panelTweener->TweenFromTo(BELOW, SHOWN);
    if (bgTweener) bgTweener->TweenAlphaFromTo(0.0f, 1.0f);
}

void MessageBox::OnExitState() {
    OrvexGameUtils::AppState::OnExitState();
    gameObject()->SetActive(false);
}

void MessageBox::PressButton(bool ok) {
    if (ending_ || !IsRunning()) return;
    ending_ = true;
    if (GameApp* root = app.Get()) {
        if (ok) {
            root->PlayConfirmSound();
        } else {
            root->PlayCancelSound();
        }
    }
    endCallback = ok ? okCallback : cancelCallback;
    // A button without an action of its own falls back to leaving the dialog.
    if (!endCallback) {
        engine::Ref<MessageBox> self(this);
        endCallback = [self] {
            if (MessageBox* box = self.Get()) box->ExitToPreviousScreen();
        };
    }
    if (bgTweener) bgTweener->TweenAlphaTo(0.0f);
    if (OrvexGameUtils::PanelTweener* panel = panelTweener.Get()) {
        engine::Ref<MessageBox> self(this);
        panel->TweenTo(BELOW, [self] {
            MessageBox* box = self.Get();
            // The slide may finish late. A dialog that has stopped, or was reopened and so has
            // ending_ false again, must not be ended by the old tween.
            if (box && box->IsRunning() && box->ending_) box->EndMessageBox();
        });
    } else {
        EndMessageBox();
    }
}

void MessageBox::EndMessageBox() {
    // Moved to a local because the callback may reopen the dialog, and OnStartState clears
    // endCallback while the callback would still be running.
    Action callback = std::move(endCallback);
    endCallback = nullptr;
    EndState();
    if (callback) callback();
}

}  // namespace Stackfall::UI
