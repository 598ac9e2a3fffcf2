#pragma once
// An on-screen thumb stick. The pointer that goes down on it drives the thumb; the thumb offset is its
// displacement from the joystick's centre in whole canvas units, limited to radius, 0 on a disabled
// axis and (0, 0) once released.
#include "engine/ui/Pointer.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Joystick : public Behaviour<Joystick>, public PointerHandler {
    AIRLIFT_CLASS(Joystick)
  public:
    /// The first joystick that starts, while none is registered.
    static Joystick* Instance;

    float radius = 100;
    bool horizontal = true;
    bool vertical = true;
    /// Moved to follow the offset (through its RectTransform) when set.
    GameObject* thumb = nullptr;

    Vec2 thumbOffset() const { return offset_; }
    bool held() const { return pointer_ >= 0; }

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

    static void Describe(ClassBuilder<Joystick>& c);

  protected:
    /// Runs whenever a pointer is lifted from the joystick, after the joystick's own release handling
    /// (which happens only for the pointer driving it).
    virtual void OnReleased() {}

  private:
    void Track(Vec2 canvasPoint);
    void Centre();
    int pointer_ = -1;
    Vec2 offset_{0};
};

}  // namespace engine
