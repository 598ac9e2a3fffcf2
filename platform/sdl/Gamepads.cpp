/*
 * Turns SDL controller events into key presses on the engine's input and into a tilt vector that
 * is kept for polling. Buttons map straight to keys, while the left stick and the triggers pass
 * through thresholds that make them act as keys. The key slots and the tilt are shared by all open
 * pads, so the latest event for an axis decides. Handles are opened by OpenAttached or an "added"
 * event and closed on removal or in the destructor.
 */
#include "platform/sdl/Gamepads.h"

#include <cmath>

#include "engine/core/Log.h"

namespace platform::sdl {

using engine::Key;

namespace {

constexpr float kPressAt = 0.5f, kReleaseAt = 0.35f, kDeadZone = 0.15f;

Key KeyForButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return Key::Return;
        case SDL_CONTROLLER_BUTTON_B:
            return Key::Escape;
        case SDL_CONTROLLER_BUTTON_Y:
            return Key::M;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return Key::Q;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return Key::E;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::UpArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::DownArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::LeftArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::RightArrow;
        default:
            return Key::None;
    }
}

// Sint16 reaches one step further down than up: -32768 / 32767 falls just below -1 and is clamped.
float Normalised(Sint16 v) {
    return std::fmax(-1.f, static_cast<float>(v) / 32767.f);
}

// The rest of the range is stretched so that the output starts from 0 at the zone's edge without a
// jump: 0.15 gives 0, 0.575 gives 0.5 and 1 gives 1.
float DeadZone(float v) {
    return std::fabs(v) < kDeadZone ? 0.f : (v - std::copysign(kDeadZone, v)) / (1 - kDeadZone);
}

}  // namespace

Gamepads::~Gamepads() {
    for (SDL_GameController* p : pads_) SDL_GameControllerClose(p);
}

void Gamepads::OpenAttached() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) Open(i);
}

// Device indices shift as pads come and go, so the instance ID tells whether a pad is already
// open. This matters when OpenAttached took a pad whose "added" event still arrives.
void Gamepads::Open(int deviceIndex) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_GameController* p : pads_)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) == id) return;
    if (SDL_GameController* p = SDL_GameControllerOpen(deviceIndex)) {
        pads_.push_back(p);
        engine::Log().info("game controller connected: {}", SDL_GameControllerName(p));
    }
}

// Only changes reach the input, so the stream of motion events does not repeat a key's state.
void Gamepads::SetAxisKey(int slot, bool on, Key key, engine::Input& input) {
    if (axisKeys_[slot] == on) return;
    axisKeys_[slot] = on;
    input.SetKey(key, on);
}

bool Gamepads::Handle(const SDL_Event& e, engine::Input& input) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            Open(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            // For removal, which holds an instance ID, not the device index that the "added" event
            // carries.
            for (size_t i = 0; i < pads_.size(); ++i)
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pads_[i])) == e.cdevice.which) {
                    SDL_GameControllerClose(pads_[i]);
                    pads_.erase(pads_.begin() + static_cast<std::ptrdiff_t>(i));
                    break;
                }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const Key k = KeyForButton(e.cbutton.button); k != Key::None)
                input.SetKey(k, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            const float v = Normalised(e.caxis.value);
            // Hysteresis keeps a stick resting near the threshold from chattering.
            auto toggle = [&](int slot, float amount, Key key) {
                // At 0.4 a held key stays down, but a released one stays up until the amount
                // passes 0.5.
                SetAxisKey(slot, axisKeys_[slot] ? amount > kReleaseAt : amount > kPressAt, key, input);
            };
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    // Each direction sees its own sign: v = -0.6 gives A 0.6 and D -0.6, so a
                    // flick across the centre releases one key as it presses the other.
                    toggle(0, -v, Key::A), toggle(1, v, Key::D);
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    toggle(2, -v, Key::W), toggle(3, v, Key::S);
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                    toggle(4, v, Key::C);
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    toggle(5, v, Key::Space);
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTX:
                    tilt_.x = DeadZone(v);
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTY:
                    // SDL's stick axis grows downwards, while tiltStick promises y forward.
                    tilt_.y = -DeadZone(v);
                    break;
                default:
                    break;
            }
            return true;
        }
        default:
            return false;
    }
}

}  // namespace platform::sdl
