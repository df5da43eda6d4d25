/*
 * Converts between the transform's local position and the anchored values of an interface element.
 * Only anchors, pivot and sizeDelta are stored; anchoredPosition, offsets and the rectangle are
 * computed from them and from the parent's rectangle, which is itself computed up the chain of
 * parents. Setters therefore read the old derived value first, change a field, then write the
 * position back.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace engine {

RectTransform* RectTransform::Ensure(GameObject* gameObject) {
    if (auto* rect = dynamic_cast<RectTransform*>(gameObject->transform())) return rect;
    return gameObject->AddComponent<RectTransform>();
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    // Must be read before the anchor changes, since the anchor reference it is measured from moves
    // with it.
    const Vector2 kept = anchoredPosition();
    anchorMin_ = anchor;
    SetAnchoredPosition(kept);
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    const Vector2 kept = anchoredPosition();
    anchorMax_ = anchor;
    SetAnchoredPosition(kept);
}

void RectTransform::SetPivot(Vector2 pivot) {
    const Vector2 kept = anchoredPosition();
    pivot_ = pivot;
    SetAnchoredPosition(kept);
}

void RectTransform::SetSize(Vector2 size) {
    // With anchors 0 to 1 in a parent 200 wide, a size of 150 stores -50.
    sizeDelta_ = size - Vector2::Scale(ParentRect().size(), anchorMax_ - anchorMin_);
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3 p = localPosition();
    return Vector2(p.x, p.y) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    const Vector2 at = AnchorReference() + position;
    // Z is carried over, as anchoring only works in the plane.
    SetLocalPosition({at.x, at.y, localPosition().z});
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 offset) {
    const Vector2 change = offset - offsetMin();
    // Moves the pivot just enough to hold the opposite corner. On one axis with pivot 0.5,
    // sizeDelta 100 and position 0, changing offsetMin from -50 to -30 gives position 10 and
    // sizeDelta 80, so offsetMax stays 50.
    const Vector2 position = anchoredPosition() + Vector2::Scale(change, Vector2::one() - pivot_);
    sizeDelta_ -= change;
    SetAnchoredPosition(position);
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 change = offset - offsetMax();
    const Vector2 position = anchoredPosition() + Vector2::Scale(change, pivot_);
    sizeDelta_ += change;
    SetAnchoredPosition(position);
}

Rect RectTransform::rect() const {
    const Vector2 size = Vector2::Scale(ParentRect().size(), anchorMax_ - anchorMin_) + sizeDelta_;
    return Rect(-Vector2::Scale(pivot_, size), size);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f),
            Vector3(r.xMax(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Matrix4x4 toWorld = localToWorldMatrix();
    for (Vector3& c : corners) c = toWorld.MultiplyPoint3x4(c);
    return corners;
}

bool RectTransform::ContainsWorldPoint(Vector2 point) const {
    // The element's own depth is used so that the point lies level with its pivot before going
    // into local space.
    const Vector3 local = InverseTransformPoint({point.x, point.y, position().z});
    const Rect r = rect();
    // Both edges count, so a point on the border between two elements hits the one drawn on top.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Rect RectTransform::ParentRect() const {
    if (const auto* parentRect = dynamic_cast<const RectTransform*>(parent())) return parentRect->rect();
    return Rect();
}

Vector2 RectTransform::AnchorReference() const {
    const Rect parentRect = ParentRect();
    // Anchors 0 and 1 with pivot 0.25 blend to 0.25; in a parent spanning -100 to 100 the
    // reference is then -50.
    const Vector2 anchor = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    return parentRect.position() + Vector2::Scale(parentRect.size(), anchor);
}

}  // namespace engine
