/*
 * Builds the cut-scene's objects and, separately, the soldiers at the base. BuildCutScene adds
 * Task_1 to the HUD canvas and fills its fields with the panels, cars, customer, end point and
 * shot cameras; it only prepares them and leaves the playing to that script. Shot makes each
 * camera with its caption, and Animated gives the customer and the soldiers alike their animator
 * and behaviour. The second taxi, the end point and all shots but the first start switched off.
 */
#include "game/scenes/CutScene.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Camera.h"
#include "game/core/Names.h"
#include "game/mission/CharacterBehaviour.h"
#include "game/mission/Task_1.h"
#include "game/scenes/HudBuilder.h"
#include "game/scenes/Looks.h"
#include "game/scenes/Models.h"
#include "game/scenes/Palette.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/ShotLook.h"

namespace game {

using engine::Vec3;

namespace {

/// Over the chase camera while the cut-scene plays.
constexpr float kShotDepth = 20;
constexpr engine::Color kTaxiYellow{0.95f, 0.75f, 0.1f, 1};
constexpr engine::Color kCivilian{0.3f, 0.35f, 0.6f, 1};

// What every shot needs for its caption. It refers to the caller's texts and to the HUD's text
// line without owning either, so it is meant to live only as long as the build call.
struct Captions {
    const HudTexts& texts;
    engine::Text* line;
};

// Places a camera at `at`, turned towards `lookAt`. The name does double duty: it names the object
// and is the key for its caption, so renaming a shot also changes which caption is looked up. The
// on state is set last, once the camera and its look are filled in.
engine::GameObject& Shot(engine::Scene& scene, engine::GameObject& parent, const char* name, const Vec3& at,
                         const Vec3& lookAt, bool on, const Captions& captions) {
    engine::GameObject& shot = kit::Place(scene, name, &parent, at);
    shot.transform().LookAt(lookAt);
    shot.AddComponent<engine::Camera>().depth = kShotDepth;
    auto& look = shot.AddComponent<ShotLook>();
    look.caption = captions.texts.CaptionOf(name);
    look.captionText = captions.line;
    shot.SetActive(on);
    return shot;
}

/// A person driven by the people controller and a behaviour with the given calm style.
CharacterBehaviour& Animated(engine::GameObject& person) {
    // The controller is given by name here, while BuildCutScene finds the same "People" in the
    // library for the script; the two names have to stay equal.
    person.AddComponent<engine::Animator>().SetControllerName("People");
    return person.AddComponent<CharacterBehaviour>();
}

}  // namespace

// The canvas and the animation panel must already exist: the canvas is dereferenced at once and
// the panel becomes the parent of the shots.
void BuildCutScene(engine::Scene& scene, const Hud& hud, const HudTexts& texts) {
    auto& script = hud.canvas->AddComponent<Task_1>();
    script.Animation_Panel = hud.animationPanel;
    script.SkipBtn = hud.skipButton;
    script.GamePlay_Panel = hud.playPanel;

    engine::GameObject& set = kit::Place(scene, "CutScene", nullptr, Vec3(0));
    // Its 4.2 m stay clear of the barracks beside it, whose west wall stands at x = 20.5.
    script.Taxi1 = &models::Car(scene, &set, "Taxi1", Vec3(17.5f, 0, -12), -90, kTaxiYellow);
    script.Taxi2 = &models::Car(scene, &set, "Taxi2", Vec3(60, 0, -40), 120, kTaxiYellow);
    script.Taxi2->SetActive(false);
    // Stands at x = 14 with a yaw of 90; the end point below lies ten metres further along x at
    // the same z.
    engine::GameObject& customer = models::Person(scene, set, "Customer", Vec3(14, 0, -9), 90, kCivilian);
    CharacterBehaviour& walker = Animated(customer);
    walker.Initial_Activity = CharacterBehaviour::InitialActivity::Standing;
    walker.Stand = CharacterBehaviour::standing::Thinking;
    walker.Walk = CharacterBehaviour::walking::WalkPhone;
    script.customer = &customer;
    script.Femeale_EndPoint =
        &looks::Part(scene, set, "Femeale_EndPoint", Vec3(24, 1.5f, -9),
                     looks::Look{looks::Shape::Cylinder, Vec3(0.4f, 3, 0.4f), palette::Gate, 1});
    script.Femeale_EndPoint->SetActive(false);
    script.Civilian = engine::AnimatorControllerLibrary::Get().Find("People");

    // The shots, under the overlay: off whenever the cut-scene is not playing.
    engine::GameObject& shots = kit::Place(scene, "Shots", hud.animationPanel, Vec3(0));
    // The shot names are passed on as plain C strings through data(), so each constant must be
    // zero-terminated text, as a string literal is.
    const Captions captions{texts, hud.cutSceneCaption};
    // The one shot that starts switched on, so it is the view as soon as the panel shows.
    script.Camera_Start = &Shot(scene, shots, names::shots::Camera_Start.data(), Vec3(35, 14, 30),
                                Vec3(0, 2, 0), true, captions);
    script.Camera0 =
        &Shot(scene, shots, names::shots::Camera0.data(), Vec3(0, 30, -60), Vec3(0), false, captions);
    // Aims at the customer's place, 1.6 m up; moving the customer means moving this aim too.
    script.Camera2 = &Shot(scene, shots, names::shots::Camera2.data(), Vec3(8, 2.5f, -3), Vec3(14, 1.6f, -9),
                           false, captions);
    // The call, from the barracks' front corner looking west: the customer, the taxi that stays put and
    // the helicopter on its pad, with the barracks behind the lens rather than in the frame.
    script.Camera3 = &Shot(scene, shots, names::shots::Camera3.data(), Vec3(20, 1.8f, 0),
                           Vec3(12.8f, 1.1f, -7), false, captions);
    script.cameralast = &Shot(scene, shots, names::shots::cameralast.data(), Vec3(-10, 18, -45),
                              Vec3(10, 0, -10), false, captions);
}

void BuildBasePeople(engine::Scene& scene) {
    engine::GameObject& group = kit::Place(scene, "BasePeople", nullptr, Vec3(0));
    using S = CharacterBehaviour::standing;
    // The first two stand about 1.8 m apart with yaws of 30 and 210, half a turn from each other,
    // so the talker and the listener face one another.
    const struct {
        Vec3 at;
        float yaw;
        S style;
    } people[] = {{Vec3(-10, 0, -18), 30, S::Talking_1},
                  {Vec3(-9, 0, -16.5f), 210, S::Listening},
                  {Vec3(10, 0, -19), 0, S::LookAround},
                  {Vec3(-14, 0, 8), 120, S::Claping}};
    // Numbers the objects in table order, Person_0 to Person_3, so a new row belongs at the end if
    // the existing names are to stay.
    int i = 0;
    for (const auto& p : people) {
        CharacterBehaviour& person =
            Animated(models::Person(scene, group, "Person_" + std::to_string(i++), p.at, p.yaw,
                                    palette::Uniform, models::Outfit::Soldier));
        person.TypeOfCharacter = CharacterBehaviour::kind::Soldier;
        person.Stand = p.style;
        person.OnAlert_Activity = CharacterBehaviour::OnAlertActivity::Alert_Handsup;
        person.OA_standDelay = 1.5f;
    }
}

}  // namespace game
