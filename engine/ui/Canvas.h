#pragma once
// Root of a UI tree. Children are laid out in reference pixels (1280x720, landscape) and scaled to the
// window by matching its height, so wider windows show more width and anchors stretch.
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas : public Behaviour<Canvas> {
    AIRLIFT_CLASS(Canvas)
  public:
    Vec2 referenceResolution{1280, 720};
    /// Higher draws on top and takes the pointer first.
    int sortOrder = 0;

    /// Screen pixels per canvas unit for a window of this size.
    float ScaleFor(Vec2 screenPixels) const;
    /// The canvas rectangle in its own units for the current window.
    Rect CanvasRect() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(ClassBuilder<Canvas>& c);
};

}  // namespace engine
