#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace engine {

class AdvertService;

// What the simulated provider puts on screen, on a canvas above everything else: a full-screen panel
// with a countdown while an advert plays (it takes every tap, as a real advert would), and a strip at the
// banner's position while the banner shows. Made the first time there is something to show.
class AdvertScreen {
public:
    static constexpr int SORTING_ORDER = 32000;

    void Sync(const AdvertService& service);
    GameObject* root() const { return root_.Get(); }

private:
    void Build();

    Ref<GameObject> root_;
    Ref<GameObject> panel_;
    Ref<Text> countdown_;
    Ref<GameObject> banner_;
};

}  // namespace engine
