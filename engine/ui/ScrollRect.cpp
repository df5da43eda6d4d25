/*
 * Maps a 0 to 1 scroll position to the content's place and back. Nothing is stored: GetSpan
 * measures viewport and content in world space, the getters derive the position from those
 * extents, and the setters move the content.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/math/Mathf.h"

namespace engine {

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

bool ScrollRect::GetSpan(int axis, Span& out) const {
    const RectTransform* view = View();
    const RectTransform* body = content.Get();
    if (!view || !body) return false;
    // Corners 0 and 2 are the bottom left and top right.
    const auto v = view->GetWorldCorners();
    const auto c = body->GetWorldCorners();
    out = {v[0][axis], v[2][axis], c[0][axis], c[2][axis]};
    return true;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetHorizontalNormalizedPosition(position.x);
    SetVerticalNormalizedPosition(position.y);
}

float ScrollRect::horizontalNormalizedPosition() const {
    Span s;
    if (!GetSpan(0, s)) return 0.0f;
    const float hidden = (s.contentMax - s.contentMin) - (s.viewMax - s.viewMin);
    // Nothing is hidden when the content fits, and this also avoids dividing by zero.
    if (hidden <= 0.0f) return 0.0f;
    return (s.viewMin - s.contentMin) / hidden;
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
    Span s;
    if (!GetSpan(0, s)) return;
    // Held at 0 for smaller content, which puts its left edge on the viewport's.
    const float hidden = Mathf::Max((s.contentMax - s.contentMin) - (s.viewMax - s.viewMin), 0.0f);
    // With a view from 0 to 100 and content 300 wide, 0.5 hides 200 in all and puts the left edge
    // at -100.
    const float desiredMin = s.viewMin - Mathf::Clamp01(position) * hidden;
    RectTransform* body = content.Get();
    body->SetPosition(body->position() + Vector3(desiredMin - s.contentMin, 0.0f, 0.0f));
}

float ScrollRect::verticalNormalizedPosition() const {
    Span s;
    if (!GetSpan(1, s)) return 1.0f;
    const float hidden = (s.contentMax - s.contentMin) - (s.viewMax - s.viewMin);
    if (hidden <= 0.0f) return 1.0f;
    return 1.0f - (s.contentMax - s.viewMax) / hidden;
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    Span s;
    if (!GetSpan(1, s)) return;
    const float hidden = Mathf::Max((s.contentMax - s.contentMin) - (s.viewMax - s.viewMin), 0.0f);
    // Measured from the top: for the same sizes, 1 puts the content's top at 100 and 0 puts it at
    // 300.
    const float desiredMax = s.viewMax + (1.0f - Mathf::Clamp01(position)) * hidden;
    RectTransform* body = content.Get();
    body->SetPosition(body->position() + Vector3(0.0f, desiredMax - s.contentMax, 0.0f));
}

}  // namespace engine
