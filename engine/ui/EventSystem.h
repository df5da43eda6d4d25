#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/math/Vector2.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

// Routes pointer presses and releases to the interface. Presses and releases arrive from the platform (or
// a test) at any time and are delivered in order during the frame's UI step: each goes to the topmost
// raycast-target graphic under the pointer (root canvases by sortingOrder, then hierarchy order; later
// draws on top) and from there to the nearest object, itself or an ancestor, with a handler. A click is a
// press and a release that reach the same click handler. One per runtime.
class EventSystem : public RuntimeSystem {
public:
    static EventSystem& Current();

    void InjectPointerDown(Vector2 screenPosition, int pointerId = 0);
    void InjectPointerUp(Vector2 screenPosition, int pointerId = 0);
    // A press and a release at one place.
    void InjectClick(Vector2 screenPosition, int pointerId = 0);

    // The graphics of the enabled canvases in draw order; out is cleared first.
    void CollectDrawOrder(std::vector<Graphic*>& out) const;
    // The topmost raycast target under a screen point, or null.
    Graphic* RaycastTopmost(Vector2 screenPosition);
    // Whether the pointer's current press began on the interface (so the world should ignore it).
    bool IsPointerOverUi(int pointerId = 0) const;

    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);

    void OnUiEvents() override;

private:
    struct PointerInput {
        bool down;
        int pointerId;
        Vector2 position;
    };
    struct PressState {
        int pointerId = 0;
        Vector2 pressPosition;
        Ref<GameObject> downTarget;
        Ref<GameObject> upTarget;
        Ref<GameObject> clickTarget;
        bool overUi = false;
    };

    void Deliver(const PointerInput& input);
    void Press(const PointerInput& input);
    void Release(const PointerInput& input);
    PressState* FindPress(int pointerId);

    std::vector<Canvas*> canvases_;
    std::vector<PointerInput> queue_;
    std::vector<PointerInput> delivering_;
    std::vector<PressState> presses_;
    std::vector<Graphic*> drawOrder_;
};

}  // namespace engine
