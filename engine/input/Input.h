#pragma once
// Player input as components read it, and the injection side that platform backends, tests and the
// autopilot write to. Events injected between frames are latched at the start of the next frame, so
// everyone sees the same state for a whole frame, and a press and release within one frame still
// shows as a press.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class Key : uint16_t {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    PageUp,
    PageDown,
    Home,
    End,
    Count
};

/// Key from its name ("W", "UpArrow", "Space", "Alpha1"); Key::None when unknown.
Key KeyFromName(std::string_view name);
std::string_view KeyName(Key k);

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0};       // screen pixels, origin bottom-left
    Vec2 deltaPosition{0};  // movement since the previous frame
};

enum class Axis : uint8_t { MouseX, MouseY, MouseScrollWheel };

class Input {
  public:
    Input();

    // --- reading ---
    bool GetKey(Key k) const { return held_[Index(k)]; }
    bool GetKeyDown(Key k) const { return down_[Index(k)]; }
    bool GetKeyUp(Key k) const { return up_[Index(k)]; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int i) const { return touches_.at(static_cast<size_t>(i)); }
    const std::vector<Touch>& touches() const { return touches_; }
    bool GetMouseButton(int b) const { return b >= 0 && b < 3 && mouseHeld_[b]; }
    bool GetMouseButtonDown(int b) const { return b >= 0 && b < 3 && mouseDown_[b]; }
    bool GetMouseButtonUp(int b) const { return b >= 0 && b < 3 && mouseUp_[b]; }
    Vec2 mousePosition() const { return mousePos_; }
    /// "Mouse X", "Mouse Y": pointer movement this frame (scaled like the engines we follow, 0.1 per pixel);
    /// "Mouse ScrollWheel": wheel steps this frame.
    float GetAxis(Axis a) const;
    /// Same by name; unknown names give 0. Resolve once where it matters.
    float GetAxis(std::string_view name) const;
    static bool AxisFromName(std::string_view name, Axis& out);
    /// Device attitude (gyroscope), identity when flat.
    Quat gyroAttitude() const { return gyro_; }
    bool gyroEnabled() const { return gyroEnabled_; }
    void SetGyroEnabled(bool on) { gyroEnabled_ = on; }
    /// Device acceleration in g, (0, 0, -1) when flat face up.
    Vec3 acceleration() const { return accel_; }

    // --- injection ---
    void SetKey(Key k, bool down);
    void TouchDown(int id, Vec2 pos);
    void TouchMove(int id, Vec2 pos);
    void TouchUp(int id, Vec2 pos);
    void SetMouseButton(int b, bool down);
    void SetMousePosition(Vec2 pos);
    void AddScroll(float steps) { pendingScroll_ += steps; }
    void SetGyroAttitude(const Quat& q) { gyro_ = q; }
    void SetAcceleration(const Vec3& a) { accel_ = a; }
    /// Releases every key, touch and button (focus loss).
    void ReleaseAll();

    /// Latches injected events into this frame's state; the engine calls it once per frame.
    void BeginFrame();

  private:
    static size_t Index(Key k) { return static_cast<size_t>(k); }
    struct Finger {
        int id;
        Vec2 pos, lastPos;
        bool downPending, upPending, active, reportedBegan;
    };
    std::array<bool, static_cast<size_t>(Key::Count)> held_{}, down_{}, up_{}, pendingHeld_{};
    std::array<uint8_t, static_cast<size_t>(Key::Count)> pendingPress_{}, pendingRelease_{};
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    bool mouseHeld_[3]{}, mouseDown_[3]{}, mouseUp_[3]{}, mousePendingHeld_[3]{};
    uint8_t mousePendingPress_[3]{}, mousePendingRelease_[3]{};
    Vec2 mousePos_{0}, lastMousePos_{0}, mouseDelta_{0};
    bool mousePosKnown_ = false;
    float pendingScroll_ = 0, scroll_ = 0;
    Quat gyro_{1, 0, 0, 0};
    bool gyroEnabled_ = false;
    Vec3 accel_{0, 0, -1};
};

}  // namespace engine
