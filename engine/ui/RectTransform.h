#pragma once
// Layout of a UI object inside its parent's rectangle, in canvas reference pixels (origin bottom-left).
// Anchors are fractions of the parent rectangle; the object's size and offset come on top, like the
// anchored layout of common game UIs. The object's Transform local scale scales it about its pivot,
// so scale tweens work on UI too.
#include "engine/core/Object.h"

namespace engine {

struct Rect {
    Vec2 min{0}, max{0};
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class RectTransform : public Behaviour<RectTransform> {
    AIRLIFT_CLASS(RectTransform)
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0};
    Vec2 sizeDelta{100, 100};

    /// Rectangle in canvas reference pixels, parents and scale included.
    Rect WorldRect() const;
    /// Sets anchors to the parent's full rectangle with no offset (full-screen panels).
    void Stretch();

    static void Describe(ClassBuilder<RectTransform>& c);
};

/// The rectangle of an object: its RectTransform's, else its parent's (a plain object inside UI
/// fills its parent), else the canvas's.
Rect RectOf(const GameObject& obj);

}  // namespace engine
