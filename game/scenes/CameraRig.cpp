#include "game/scenes/CameraRig.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Skybox.h"
#include "game/audio/AmbientSound.h"
#include "game/core/Names.h"
#include "game/flight/FollowTargetCamera.h"
#include "game/scenes/ChaseFraming.h"
#include "game/scenes/LevelArrow.h"
#include "game/scenes/Looks.h"
#include "game/scenes/Palette.h"
#include "game/scenes/SceneKit.h"

namespace game {

using engine::Vec3;
using looks::Look;
using looks::Shape;

namespace {

/// Close enough that the helicopter fills about a sixth of the view's height at rest (the framing keeps
/// it above an eighth at speed); looking down far enough that the ground under a helicopter hovering
/// in a task ring (7 m up), and its shadow there, stay in view.
constexpr Vec3 kViewOffset{0, 4.4f, -10.5f};
constexpr float kViewPitch = 19;
constexpr float kArrowHeight = 3.8f;

}  // namespace

CameraRig BuildCameraRig(engine::Scene& scene, const engine::SkyMaterialPtr& sky) {
    CameraRig out;
    out.rig = &kit::Place(scene, "CameraRig", nullptr, Vec3(0));
    out.rig->AddComponent<FollowTargetCamera>();
    // The camera and the arrow close up on the helicopter at speed; the rig itself follows as it does.
    engine::GameObject& framing = kit::Place(scene, "Framing", out.rig, Vec3(0));
    auto& frame = framing.AddComponent<ChaseFraming>();

    out.camera = &kit::Place(scene, std::string(names::objects::Camera), &framing, kViewOffset,
                             Vec3(kViewPitch, 0, 0));
    frame.camera = out.camera;
    frame.restOffset = kViewOffset;
    frame.restPitch = kViewPitch;
    auto& view = out.camera->AddComponent<engine::Camera>();
    view.fog = true;
    view.fogStartDistance = 150;
    view.fogEndDistance = 600;
    out.camera->AddComponent<engine::Skybox>().material = sky;
    auto& wind = out.camera->AddComponent<engine::AudioSource>();
    wind.clip = engine::AudioClipLibrary::Get().Find("wind_loop");
    wind.loop = true;
    wind.playOnAwake = true;
    wind.volume = 0.25f;
    wind.SetEnabled(false);
    out.camera->AddComponent<AmbientSound>();

    out.arrow = &kit::Place(scene, "ArrowPointer", &framing, Vec3(0, kArrowHeight, 0));
    frame.arrow = out.arrow;
    engine::GameObject& level = kit::Place(scene, "Level", out.arrow, Vec3(0));
    level.AddComponent<LevelArrow>();
    looks::Part(scene, level, "Head", Vec3(0, 0, 0.9f),
                Look{Shape::Cone, Vec3(0.9f, 1.2f, 0.9f), palette::Accent, 1}, Vec3(90, 0, 0));
    looks::Part(scene, level, "Shaft", Vec3(0, 0, -0.2f),
                Look{Shape::Box, Vec3(0.3f, 0.3f, 1.4f), palette::Accent, 1});
    return out;
}

}  // namespace game
