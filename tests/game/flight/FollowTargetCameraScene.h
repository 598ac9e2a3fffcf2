#pragma once
// A mission-like scene for the chase rig tests: a helicopter, the rig with its on-screen buttons,
// joystick and tutorial panels wired as a level designer would, and touches on those buttons.
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/flight/FollowTargetCamera.h"

namespace flighttest {

struct FollowTargetCameraScene {
    engine::Engine eng;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* rig = nullptr;
    game::FollowTargetCamera* camera = nullptr;
    game::HelicopterController* flight = nullptr;

    FollowTargetCameraScene() { eng.SetPrefs(engine::PreferenceStore::InMemory()); }

    /// Registers and loads "Mission"; `extra` adds more objects under the canvas.
    template <class Extra>
    void Load(Extra extra) {
        eng.RegisterScene("Mission", [this, extra](engine::Scene& s) {
            flight = &s.CreateObject("Heli").AddComponent<game::HelicopterController>();
            canvas = &s.CreateObject("Canvas");
            canvas->AddComponent<engine::Canvas>();
            rig = &s.CreateObject("Camera Rig");
            camera = &rig->AddComponent<game::FollowTargetCamera>();
            camera->Target = &flight->gameObject();
            camera->forward =
                &Button("Forward", {1100, 250}, "Forward_move_pointerdown", "Forward_move_pointerdoUp");
            camera->backward =
                &Button("Backward", {1100, 100}, "Backward_move_pointerdown", "Backward_move_pointerdoUp");
            camera->leftBtn = &Button("Left", {950, 170}, "Left_move_pointerdown", "Left_move_pointerdoUp");
            camera->rightBtn =
                &Button("Right", {1250, 170}, "Right_move_pointerdown", "Right_move_pointerdoUp");
            Button("SpeedUp", {100, 250}, "speedup_pointerdown", "speedup_pointerup");
            Button("SpeedDown", {100, 100}, "speeddown_pointerdown", "speeddown_pointerup");
            camera->joystick = &s.CreateObject("Joystick", canvas);
            camera->toturialManager = &Hidden("Tutorial", canvas);
            camera->stepOne = &Hidden("StepOne", camera->toturialManager);
            camera->stepTwo = &Hidden("StepTwo", camera->toturialManager);
            extra(s);
        });
        eng.LoadSceneNow("Mission");
    }
    void Load() {
        Load([](engine::Scene&) {});
    }

    /// A button at a centre in canvas pixels whose press and release call the rig's handlers.
    engine::GameObject& Button(const char* name, engine::Vec2 centre, const char* down, const char* up) {
        engine::GameObject& b = ButtonOn(name, centre);
        auto& button = *b.GetComponent<engine::Button>();
        button.onPress.push_back({rig, "FollowTargetCamera", down});
        button.onRelease.push_back({rig, "FollowTargetCamera", up});
        return b;
    }
    /// A bare button at a centre in canvas pixels, under parent or else the canvas.
    engine::GameObject& ButtonOn(const char* name, engine::Vec2 centre,
                                 engine::GameObject* parent = nullptr) {
        engine::GameObject& b = eng.CreateObject(name, parent ? parent : canvas);
        auto& rt = b.AddComponent<engine::RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.anchoredPosition = centre;
        rt.sizeDelta = {120, 120};
        b.AddComponent<engine::Image>();
        b.AddComponent<engine::Button>();
        return b;
    }
    engine::GameObject& Hidden(const char* name, engine::GameObject* parent) {
        engine::GameObject& o = eng.CreateObject(name, parent);
        o.SetActive(false);
        return o;
    }

    /// Puts a finger on the centre of a button object (the window matches the canvas 1:1).
    void Press(const engine::GameObject& button, int finger = 1) {
        eng.input().TouchDown(finger, Centre(button));
        Frame();
    }
    void Release(const engine::GameObject& button, int finger = 1) {
        eng.input().TouchUp(finger, Centre(button));
        Frame();
    }
    void Tap(const engine::GameObject& button) {
        Press(button);
        Release(button);
    }
    engine::GameObject& Named(const char* name) const { return *eng.FindIncludingInactive(name); }

    void Frame() { eng.RunFrame(0.02); }
    /// Runs real seconds of frames (the frame length is real time; game time may be frozen).
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 50 + 0.5); ++i) Frame();
    }

  private:
    static engine::Vec2 Centre(const engine::GameObject& button) {
        return button.GetComponent<engine::RectTransform>()->WorldRect().center();
    }
};

}  // namespace flighttest
