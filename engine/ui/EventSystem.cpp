/*
 * Queues pointer input and delivers it to handlers once per UI step. OnUiEvents refreshes the root
 * canvases, then passes each queued input to Press or Release, which raycast through the draw
 * order and look up the hierarchy for handlers. Press records its targets per pointer, and Release
 * uses that record to send the up event and decide whether there was a click. Canvases must be
 * registered for their graphics to be found.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Collections.h"
#include "engine/core/GameObject.h"
#include "engine/core/GuardedCall.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

namespace {

template <class Handler>
bool HasLiveHandler(const GameObject* go) {
    // Switched-off handlers do not count, so the search for a handler moves on to the ancestors
    // instead of stopping at an object that could not respond.
    for (const auto& component : go->components()) {
        const auto* behaviour = dynamic_cast<const Behaviour*>(component.get());
        if (behaviour && behaviour->isActiveAndEnabled() && dynamic_cast<const Handler*>(component.get())) {
            return true;
        }
    }
    return false;
}

// The object itself or its nearest ancestor with an enabled handler of this kind.
template <class Handler>
GameObject* FindHandlerObject(GameObject* from) {
    for (GameObject* go = from; go; go = go->parentObject()) {
        if (HasLiveHandler<Handler>(go)) return go;
    }
    return nullptr;
}

// Handlers may add components or destroy objects, so components are walked by index and re-checked. A
// failing handler costs its own call, never the other handlers or the frame.
template <class Handler, class Call>
void SendTo(GameObject* target, Call call) {
    if (!target) return;
    // The size is read again on each pass, so components added by a handler are reached too.
    for (size_t i = 0; i < target->components().size(); ++i) {
        Component* component = target->components()[i].get();
        auto* behaviour = dynamic_cast<Behaviour*>(component);
        auto* handler = dynamic_cast<Handler*>(component);
        if (behaviour && handler && behaviour->isActiveAndEnabled()) GuardedCall([&] { call(*handler); });
    }
}

}  // namespace

EventSystem& EventSystem::Current() {
    return Runtime::Current().GetOrAddSystem<EventSystem>();
}

void EventSystem::InjectPointerDown(Vector2 screenPosition, int pointerId) {
    queue_.push_back({true, pointerId, screenPosition});
}

void EventSystem::InjectPointerUp(Vector2 screenPosition, int pointerId) {
    queue_.push_back({false, pointerId, screenPosition});
}

void EventSystem::InjectClick(Vector2 screenPosition, int pointerId) {
    InjectPointerDown(screenPosition, pointerId);
    InjectPointerUp(screenPosition, pointerId);
}

void EventSystem::Register(Canvas* canvas) {
    Collections::AddUnique(canvases_, canvas);
}

void EventSystem::Unregister(Canvas* canvas) {
    std::erase(canvases_, canvas);
}

void EventSystem::CollectDrawOrder(std::vector<Graphic*>& out) const {
    out.clear();
    roots_.clear();
    // Nested canvases are left out here because their graphics are gathered with those of their
    // root; adding them would list the graphics twice.
    for (Canvas* canvas : canvases_) {
        if (canvas->isActiveAndEnabled() && canvas->isRootCanvas()) roots_.push_back(canvas);
    }
    // Stable, so canvases with equal sortingOrder keep their registration order.
    std::stable_sort(roots_.begin(), roots_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* root : roots_) {
        // Marks where this root's graphics start, so the filter below leaves the earlier roots'
        // entries alone.
        const size_t first = out.size();
        root->gameObject()->GetComponentsInChildren<Graphic>(false, out);
        // Graphics that are switched off, or under a switched-off nested canvas, are not drawn.
        const auto hidden = std::remove_if(out.begin() + first, out.end(), [](const Graphic* g) {
            const Canvas* own = g->canvas();
            return !g->enabled() || !own || !own->enabled();
        });
        out.erase(hidden, out.end());
    }
}

// Rebuilds the draw order on every call, so a raycast sees what earlier handlers in the same frame
// changed.
Graphic* EventSystem::RaycastTopmost(Vector2 screenPosition) {
    CollectDrawOrder(drawOrder_);
    // Walks backwards because the last graphic drawn is on top. Graphics that take no raycasts are
    // skipped, letting the pointer reach what lies beneath.
    for (auto it = drawOrder_.rbegin(); it != drawOrder_.rend(); ++it) {
        Graphic* graphic = *it;
        if (!graphic->raycastTarget || !CanvasGroup::AllowsRaycasts(graphic->gameObject())) continue;
        if (graphic->IsRaycastHit(screenPosition)) return graphic;
    }
    return nullptr;
}

// Release clears overUi but keeps the entry, so this is false after a release as well as for a
// pointer never seen.
bool EventSystem::IsPointerOverUi(int pointerId) const {
    for (const PressState& press : presses_) {
        if (press.pointerId == pointerId) return press.overUi;
    }
    return false;
}

void EventSystem::OnUiEvents() {
    // Comes before delivery so that raycasts test against rectangles fitted to the current screen
    // size.
    for (Canvas* canvas : canvases_) {
        if (canvas->isRootCanvas()) canvas->Refresh();
    }
    // Pointers injected by handlers wait for the next frame.
    delivering_.swap(queue_);
    // The swap also keeps this loop valid: handlers append to queue_, not to the vector being
    // walked.
    for (const PointerInput& input : delivering_) Deliver(input);
    delivering_.clear();
}

void EventSystem::Deliver(const PointerInput& input) {
    if (input.down) {
        Press(input);
    } else {
        Release(input);
    }
}

// The pointer returned holds only until presses_ grows.
EventSystem::PressState* EventSystem::FindPress(int pointerId) {
    for (PressState& press : presses_) {
        if (press.pointerId == pointerId) return &press;
    }
    return nullptr;
}

// Each pointer id has one entry, reused from press to press; a second press without a release
// between them overwrites the first.
void EventSystem::Press(const PointerInput& input) {
    PressState* press = FindPress(input.pointerId);
    if (!press) {
        presses_.push_back({});
        press = &presses_.back();
    }
    Graphic* hit = RaycastTopmost(input.position);
    GameObject* hitObject = hit ? hit->gameObject() : nullptr;
    *press = {};
    press->pointerId = input.pointerId;
    press->pressPosition = input.position;
    press->overUi = hit != nullptr;
    // The three targets are looked up separately and may be different objects, for example a
    // button for the click and a panel above it for the press. All are fixed before any handler
    // runs, so a down handler's changes do not redirect the later events.
    press->downTarget = FindHandlerObject<IPointerDownHandler>(hitObject);
    press->upTarget = FindHandlerObject<IPointerUpHandler>(hitObject);
    press->clickTarget = FindHandlerObject<IPointerClickHandler>(hitObject);

    PointerEventData data{input.pointerId, input.position, input.position, hitObject,
                          press->downTarget.Get()};
    SendTo<IPointerDownHandler>(press->downTarget.Get(),
                                [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Release(const PointerInput& input) {
    PressState* found = FindPress(input.pointerId);
    // A release whose pointer was never pressed is dropped.
    if (!found) return;
    // Works on a copy and clears the stored targets before handlers run, so a second release
    // without a new press sends nothing.
    const PressState press = *found;
    found->overUi = false;
    found->downTarget.Reset();
    found->upTarget.Reset();
    found->clickTarget.Reset();

    Graphic* hit = RaycastTopmost(input.position);
    GameObject* hitObject = hit ? hit->gameObject() : nullptr;
    PointerEventData data{input.pointerId, input.position, press.pressPosition, hitObject,
                          press.downTarget.Get()};
    // Goes to the target found at press time, wherever the pointer is now, so a button the pointer
    // was dragged off still leaves its pressed state.
    SendTo<IPointerUpHandler>(press.upTarget.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // Up handlers may have destroyed what the pointer was released on; the references notice.
    GameObject* clicked = press.clickTarget.Get();
    GameObject* releasedOn = data.hitObject.Get();
    // Compares handler objects, not graphics: pressing a button's label and releasing on its icon
    // still clicks, while releasing on another button does not. The lookup runs after the up
    // handlers, so a click handler they switched off is not matched.
    if (clicked && releasedOn && FindHandlerObject<IPointerClickHandler>(releasedOn) == clicked) {
        SendTo<IPointerClickHandler>(clicked, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
}

}  // namespace engine
