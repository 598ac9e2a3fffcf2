#pragma once
// A pressable widget. Press, release and click fire their bindings by handler name; a button that is
// not interactable still blocks the pointer but fires nothing.
#include <vector>

#include "engine/ui/Binding.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"

namespace engine {

class Button : public Behaviour<Button>, public PointerHandler {
    AIRLIFT_CLASS(Button)
  public:
    bool interactable = true;
    std::vector<Binding> onPress;
    std::vector<Binding> onRelease;
    std::vector<Binding> onClick;
    /// Looks the renderer uses for the button's image.
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.5f, 0.5f, 0.5f, 0.6f};

    bool pressed() const { return pressed_; }
    /// Colour multiplier for the current state.
    Color TintNow() const { return !interactable ? disabledColor : (pressed_ ? pressedColor : normalColor); }

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;
    bool AcceptsPointer() const override { return interactable; }
    void OnDisable() override { pressed_ = false; }

    static void Describe(ClassBuilder<Button>& c);

  private:
    bool pressed_ = false;
};

/// Pointer bindings on any widget (press, release and drag of a plain image, for example).
class EventTrigger : public Behaviour<EventTrigger>, public PointerHandler {
    AIRLIFT_CLASS(EventTrigger)
  public:
    std::vector<Binding> onPointerDown;
    std::vector<Binding> onPointerUp;
    std::vector<Binding> onDrag;

    void OnPointerDown(const PointerEvent&) override { FireAll(onPointerDown); }
    void OnPointerUp(const PointerEvent&) override { FireAll(onPointerUp); }
    void OnDrag(const PointerEvent&) override { FireAll(onDrag); }

    static void Describe(ClassBuilder<EventTrigger>& c);
};

}  // namespace engine
