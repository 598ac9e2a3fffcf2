#pragma once
// Drawable UI widgets. They hold what a renderer needs to draw them (colour, sprite name, fill, text);
// the platform renderer draws them in hierarchy order under each canvas.
#include <string>

#include "engine/ui/RectTransform.h"

namespace engine {

/// Base of drawable widgets: colour and whether it blocks the pointer.
class Graphic : public Component {
  public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
};

enum class ImageType : int { Simple = 0, Sliced = 1, Filled = 2 };
enum class FillMethod : int { Horizontal = 0, Vertical = 1, Radial360 = 2 };

class Image : public Behaviour<Image, Graphic> {
    AIRLIFT_CLASS(Image)
  public:
    /// Sprite name; empty draws a plain rectangle in the colour.
    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// 0..1, used when type is Filled.
    float fillAmount = 1;
    /// Nine-slice border in reference pixels (left, bottom, right, top), used when Sliced.
    Vec4 border{0};
    /// A soft drop shadow this many reference pixels wide drawn under the image; 0 draws none.
    float shadow = 0;
    /// An opaque image drawn after this one and over it (a card on a screen's dim): while it shows
    /// in full, a renderer may leave out the part of this image it hides (inside its border).
    const Image* coveredBy = nullptr;

    void SetFillAmount(float f) { fillAmount = Clamp01(f); }

    static void Describe(ClassBuilder<Image>& c);
};

enum class TextAnchor : int {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Behaviour<Text, Graphic> {
    AIRLIFT_CLASS(Text)
  public:
    std::string text;
    int fontSize = 28;
    bool bold = false;
    /// Drawn in the display face (titles, big numbers, button captions) instead of the text face.
    bool display = false;
    /// Shrinks, down to half its size, rather than spill out of its rectangle.
    bool fitToRect = true;
    TextAnchor alignment = TextAnchor::MiddleCenter;

    Text() { raycastTarget = false; }

    static void Describe(ClassBuilder<Text>& c);
};

}  // namespace engine
