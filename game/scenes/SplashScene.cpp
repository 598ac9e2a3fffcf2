/*
 * Lays out the splash screen: a camera, a tap area over the full canvas, the logo, a status line,
 * two fade panels and a start pop-up, the later canvas parts lying over the earlier ones. The tap
 * area and the pop-up's button both call SceneChange on the canvas's SplashUI. The splash
 * component gets pointers to the fades, the logo tween and the pop-up, so those are built first.
 */
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "game/core/Names.h"
#include "game/menus/Fades.h"
#include "game/menus/Splash.h"
#include "game/scenes/AdsBuilder.h"
#include "game/scenes/MenuKit.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/Palette.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SoundRig.h"

namespace game {

using ui::Box;

namespace {

constexpr float kLogoScaleSeconds = 2.5f;

}  // namespace

void BuildSplashScene(engine::Scene& scene) {
    BuildSoundRig(scene);
    kit::Place(scene, "Camera", nullptr, engine::Vec3(0)).AddComponent<engine::Camera>().backgroundColor =
        palette::PanelSolid;
    engine::GameObject& canvas = scene.CreateObject("SplashCanvas");
    canvas.AddComponent<engine::Canvas>();

    // A tap anywhere starts the game.
    engine::Button& tap = ui::Button(scene, canvas, std::string(names::buttons::TapToStart), Box{ui::kFill},
                                     "", palette::PanelSolid);
    auto& splashUi = canvas.AddComponent<SplashUI>();
    // Component and method are bound by name, so renaming SplashUI or SceneChange must be matched
    // here and at the Fly button.
    menu::Click(tap, canvas, "SplashUI", "SceneChange");

    engine::GameObject& logo = ui::Group(scene, canvas, "Logo", Box{ui::kCentre, {0, 60}, {900, 300}});
    // A rotor disc behind the name: the game's mark.
    ui::Panel(scene, logo, "Disc", Box{ui::kCentre, {0, 40}, {260, 260}}, palette::CardLight, "Knob")
        .raycastTarget = false;
    ui::Panel(scene, logo, "Blade", Box{ui::kCentre, {0, 40}, {420, 14}}, palette::ButtonSecondary,
              "UISprite")
        .raycastTarget = false;
    ui::Title(scene, logo, "Title", Box{ui::kCentre, {0, 40}, {900, 150}}, "AIRLIFT", 124, palette::Accent);
    ui::Label(scene, logo, "Subtitle", Box{ui::kCentre, {0, -96}, {900, 50}}, "HELICOPTER RESCUE MISSIONS",
              30, palette::TextMuted);
    auto& scaler = logo.AddComponent<engine::TweenScale>();
    scaler.from = engine::Vec3(0.6f);
    scaler.to = engine::Vec3(1);
    scaler.duration = kLogoScaleSeconds;
    scaler.easing = engine::TweenEase::EaseOut;
    // Stays off until something enables it; the splash component holds the pointer.
    scaler.SetEnabled(false);
    // Matches the tween's starting scale; otherwise the logo would show at full size and then jump
    // to 0.6 when the tween begins.
    logo.transform().SetLocalScale(engine::Vec3(0.6f));

    splashUi.Loading_txt =
        &ui::Title(scene, canvas, "LoadingText", Box{ui::kBottom, {0, 80}, {800, 56}}, "Tap to start", 34);

    // The screen opens black and clears; at the end it darkens again before the menu.
    engine::Image& clear = ui::Panel(scene, canvas, "FadeOut", Box{ui::kFill}, palette::Black);
    // The panel covers the full screen above the tap button, so it must let touches through.
    clear.raycastTarget = false;
    auto& fadeOut = clear.gameObject().AddComponent<FadeOutController>();
    fadeOut.SetEnabled(false);
    // Starts with alpha 0, so unlike the black panel before it, it hides nothing at first.
    engine::Image& dark = ui::Panel(scene, canvas, "FadeIn", Box{ui::kFill}, engine::Color{0, 0, 0, 0});
    dark.raycastTarget = false;
    auto& fadeIn = dark.gameObject().AddComponent<FadeInController>();
    fadeIn.SetEnabled(false);

    // Over the fades, so it shows on the darkened screen.
    engine::GameObject& popUp =
        menu::Modal(scene, canvas, "StartPopUp", "Welcome, pilot", "Your helicopter is fuelled and waiting.");
    menu::Click(
        menu::MainBtn(scene, popUp, "FlyBtn", Box{ui::kBottom, {0, 60}, {260, 70}}, "Fly", "IconPlay"),
        canvas, "SplashUI", "SceneChange");

    // Takes plain pointers, so it is wired after its targets exist.
    auto& sequence = canvas.AddComponent<splash>();
    sequence.fadeOut = &fadeOut;
    sequence.fadeIn = &fadeIn;
    sequence.scaler = &scaler;
    sequence.startPopUp = &popUp;
    BuildAds(scene);
}

}  // namespace game
