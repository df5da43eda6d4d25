#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/tweening/UniversalText.h"

namespace Stackfall {

// What every shop card does with the parts its layout gave it, each part possibly missing: show or hide a
// panel, write a label, and listen to a button for as long as the card lives.
class ShopItemUi {
public:
    static void Show(const engine::Ref<engine::GameObject>& node, bool visible) {
        if (engine::GameObject* go = node.Get()) go->SetActive(visible);
    }
    static void Write(const engine::Ref<OrvexGameUtils::UniversalText>& label, const std::string& text) {
        if (OrvexGameUtils::UniversalText* l = label.Get()) l->SetText(text);
    }
    // One icon in two sizes: the small one makes room for the card's buttons, the big one fills a card without any.
    static void ShowIcon(const engine::Ref<engine::Image>& big, const engine::Ref<engine::Image>& small,
                         const std::shared_ptr<const engine::Sprite>& sprite, bool anyButtonShown) {
        for (const engine::Ref<engine::Image>* ref : {&big, &small}) {
            if (engine::Image* image = ref->Get()) image->sprite = sprite;
        }
        if (engine::Image* s = small.Get()) s->gameObject()->SetActive(anyButtonShown);
        if (engine::Image* b = big.Get()) b->gameObject()->SetActive(!anyButtonShown);
    }
    // The card is held by reference, so a press after it was destroyed does nothing.
    template <class T>
    static engine::EventToken Listen(const engine::Ref<engine::Button>& button, T* item, void (T::*handler)()) {
        engine::Button* b = button.Get();
        if (!b) return {};
        engine::Ref<T> self(item);
        return b->onClick.Subscribe([self, handler] {
            if (T* target = self.Get()) (target->*handler)();
        });
    }
    static void Unlisten(const engine::Ref<engine::Button>& button, engine::EventToken& token) {
        if (engine::Button* b = button.Get()) b->onClick.Unsubscribe(token);
    }
};

}  // namespace Stackfall
