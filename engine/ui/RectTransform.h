#pragma once

#include <array>

#include "engine/core/Cloneable.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class GameObject;

// The placement of an interface element inside its parent's rectangle. The anchors are fractions of the
// parent rectangle; the element spans the anchor area grown by sizeDelta, and its pivot sits at
// anchoredPosition from the anchor point (the anchors blended by the pivot). The position itself is the
// transform's local position, so moving the transform moves the element, and the anchored values are read
// against the parent rectangle at the time. Without a parent rectangle the anchor area is a point at 0.
class RectTransform : public Cloneable<RectTransform, Transform> {
public:
    // The object's RectTransform, replacing its plain transform (pose kept) when it has none.
    static RectTransform* Ensure(GameObject* gameObject);

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    // These three keep anchoredPosition and sizeDelta.
    void SetAnchorMin(Vector2 anchor);
    void SetAnchorMax(Vector2 anchor);
    void SetPivot(Vector2 pivot);
    void SetSizeDelta(Vector2 sizeDelta) { sizeDelta_ = sizeDelta; }
    // Sets sizeDelta so that the rectangle has this size under the current anchors.
    void SetSize(Vector2 size);

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    // The lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);

    // In the element's own space: the pivot is at the origin.
    Rect rect() const;
    // Bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    // Whether a point in world space (screen pixels under an overlay canvas) falls inside, seen along Z.
    bool ContainsWorldPoint(Vector2 point) const;

private:
    Rect ParentRect() const;
    Vector2 AnchorReference() const;

    Vector2 anchorMin_ = {0.5f, 0.5f};
    Vector2 anchorMax_ = {0.5f, 0.5f};
    Vector2 pivot_ = {0.5f, 0.5f};
    Vector2 sizeDelta_ = {100.0f, 100.0f};
};

}  // namespace engine
