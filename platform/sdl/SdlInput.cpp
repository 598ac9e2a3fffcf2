/*
 * Translates SDL events into the engine's input state once per frame. BeginFrame refreshes the
 * window sizes, drains the event queue through Handle and then steps the tilt from keys and pad
 * stick, so events of this frame already count. The left mouse button doubles as a touch, and
 * fingers get small ids of their own through fingers_. Focus, minimising and backgrounding each
 * set a flag, and UpdatePause joins them into one pause state.
 */
#include "platform/sdl/SdlInput.h"

#include <cmath>

#include "engine/input/Input.h"
#include "platform/sdl/KeyMap.h"

namespace platform::sdl {

namespace {

// Reserved for the mouse; finger ids start one above it, so the two never collide.
constexpr int kMouseTouchId = 0;

// Other buttons give -1, on which Handle drops the event.
int EngineMouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

SdlInput::SdlInput(Window& window) : window_(window) {
    // We make the mouse a touch ourselves; SDL must not add synthetic events either way.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) pads_.OpenAttached();
    fingers_.reserve(10);
}

// With a window of 800x600 units and 1600x1200 pixels, (100, 50) becomes (200, 1100). The lower
// bound of 1 avoids a division by zero when the window has no size.
engine::Vec2 SdlInput::WindowToPixels(int x, int y) const {
    // Mouse events come in window units; the engine works in drawable pixels, origin bottom-left.
    const engine::Vec2 scale = engine::Vec2(pixels_) / engine::Vec2(glm::max(windowUnits_, glm::ivec2(1)));
    return {static_cast<float>(x) * scale.x, static_cast<float>(pixels_.y) - static_cast<float>(y) * scale.y};
}

// SDL gives fingers as fractions of the window, measured from the top: y = 0.25 on 1000 pixels
// becomes 750.
engine::Vec2 SdlInput::FingerToPixels(float x, float y) const {
    return {x * static_cast<float>(pixels_.x), (1.f - y) * static_cast<float>(pixels_.y)};
}

// Hands out the lowest free id, so with 1 and 3 in use a new finger gets 2. Only a finger going
// down allocates; a move or lift of an unknown finger gets -1 and is ignored.
int SdlInput::TouchIdFor(SDL_FingerID finger, bool allocate) {
    for (const Finger& f : fingers_)
        if (f.finger == finger) return f.touchId;
    if (!allocate) return -1;
    auto taken = [&](int id) {
        for (const Finger& f : fingers_)
            if (f.touchId == id) return true;
        return false;
    };
    int id = kMouseTouchId + 1;
    while (taken(id)) ++id;
    fingers_.push_back({finger, id});
    return id;
}

// The inverse of WindowToPixels, posted to SDL's queue so that the click takes the same path
// through Handle as a real one. It has no effect until the queue is next polled.
void SdlInput::PushMouseButton(engine::Vec2 at, bool down) const {
    // Engine pixels back to window units, the origin at the top as SDL has it.
    const glm::ivec2 pixels = glm::max(window_.pixelSize(), glm::ivec2(1));
    const engine::Vec2 scale = engine::Vec2(window_.windowSize()) / engine::Vec2(pixels);
    const int x = static_cast<int>(std::lround(at.x * scale.x));
    const int y = static_cast<int>(std::lround((static_cast<float>(pixels.y) - at.y) * scale.y));
    const Uint32 id = SDL_GetWindowID(window_.handle());
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.windowID = id;
    // The motion comes before the button event, so it carries the state from before the change:
    // nothing held ahead of a press, left held ahead of a release. Handle therefore moves the
    // touch to the release point before ending it.
    move.motion.state = down ? 0 : SDL_BUTTON_LMASK;
    move.motion.x = x;
    move.motion.y = y;
    SDL_PushEvent(&move);
    SDL_Event button{};
    button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    button.button.windowID = id;
    button.button.button = SDL_BUTTON_LEFT;
    button.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    button.button.clicks = 1;
    button.button.x = x;
    button.button.y = y;
    SDL_PushEvent(&button);
}

void SdlInput::BeginFrame(engine::Engine& engine) {
    // Must precede the polling, as the handlers convert coordinates with these two sizes.
    pixels_ = window_.pixelSize();
    windowUnits_ = window_.windowSize();
    engine.SetScreenSize(engine::Vec2(pixels_));
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e, engine);

    // Unscaled time keeps the tilt responding when game time is slowed or stopped.
    tilt_.Step(engine.time().unscaledDeltaTime, LeanFromKeys(engine.input()) + pads_.tiltStick());
    engine.input().SetGyroAttitude(tilt_.attitude());
    engine.input().SetAcceleration(tilt_.acceleration());
}

void SdlInput::Handle(const SDL_Event& e, engine::Engine& engine) {
    engine::Input& in = engine.input();
    // Pads see the event first; one they claim goes no further.
    if (pads_.Handle(e, in)) return;
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            engine.Quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            backgrounded_ = e.type == SDL_APP_WILLENTERBACKGROUND;
            UpdatePause(engine);
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(e.window, engine);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is skipped, so a held key reports a single press.
            if (e.key.repeat) break;
            const bool down = e.type == SDL_KEYDOWN;
            if (down && e.key.keysym.scancode == SDL_SCANCODE_F11) window_.ToggleFullscreen();
            if (const engine::Key k = KeyFromScancode(e.key.keysym.scancode); k != engine::Key::None)
                in.SetKey(k, down);
            break;
        }
        case SDL_MOUSEMOTION: {
            // Events SDL derives from a touch carry this id. The finger cases below already report
            // that touch, so taking both would count it twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            const engine::Vec2 p = WindowToPixels(e.motion.x, e.motion.y);
            in.SetMousePosition(p);
            // The mouse touch lasts only while the left button is held; a plain hover moves just
            // the pointer.
            if (e.motion.state & SDL_BUTTON_LMASK) in.TouchMove(kMouseTouchId, p);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const int b = EngineMouseButton(e.button.button);
            if (b < 0) break;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const engine::Vec2 p = WindowToPixels(e.button.x, e.button.y);
            in.SetMousePosition(p);
            in.SetMouseButton(b, down);
            if (b == 0) down ? in.TouchDown(kMouseTouchId, p) : in.TouchUp(kMouseTouchId, p);
            break;
        }
        case SDL_MOUSEWHEEL: {
            const float steps = static_cast<float>(e.wheel.y);
            // Flipped means the system has reversed the direction, so the sign is turned back.
            in.AddScroll(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -steps : steps);
            break;
        }
        case SDL_FINGERDOWN:
            in.TouchDown(TouchIdFor(e.tfinger.fingerId, true), FingerToPixels(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (const int id = TouchIdFor(e.tfinger.fingerId, false); id >= 0)
                in.TouchMove(id, FingerToPixels(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (const int id = TouchIdFor(e.tfinger.fingerId, false); id >= 0) {
                // The touch ends before its entry is erased; from then on the id is free for the
                // next finger.
                in.TouchUp(id, FingerToPixels(e.tfinger.x, e.tfinger.y));
                for (size_t i = 0; i < fingers_.size(); ++i)
                    if (fingers_[i].touchId == id) {
                        fingers_.erase(fingers_.begin() + static_cast<std::ptrdiff_t>(i));
                        break;
                    }
            }
            break;
        default:
            break;
    }
}

void SdlInput::HandleWindowEvent(const SDL_WindowEvent& e, engine::Engine& engine) {
    switch (e.event) {
        case SDL_WINDOWEVENT_CLOSE:
            engine.Quit();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = e.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            UpdatePause(engine);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            minimised_ = e.event == SDL_WINDOWEVENT_MINIMIZED;
            UpdatePause(engine);
            break;
        default:
            break;
    }
}

// Any one flag is enough to pause: regaining focus while still minimised changes nothing until the
// window is restored.
void SdlInput::UpdatePause(engine::Engine& engine) {
    const bool paused = !focused_ || minimised_ || backgrounded_;
    // Whatever was held when focus went is released: its "up" will never arrive here.
    if (paused && !engine.applicationPaused()) {
        engine.input().ReleaseAll();
        // Forgotten fingers that later move or lift find no id and are ignored.
        fingers_.clear();
    }
    // Set last, because the test above needs the old state to release input only on the change
    // into pause.
    engine.SetApplicationPaused(paused);
}

}  // namespace platform::sdl
