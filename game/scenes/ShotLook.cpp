/*
 * Each time the shot's object is enabled, writes its caption and copies fog, background colour and
 * sky material from the camera under the FollowTargetCamera rig to the camera on its own object.
 */
#include "game/scenes/ShotLook.h"

#include "engine/render/Camera.h"
#include "engine/render/Skybox.h"
#include "game/flight/FollowTargetCamera.h"

namespace game {

void ShotLook::OnEnable() {
    // Comes before the camera checks, so the caption changes even without a play camera; an empty
    // one clears the line.
    if (captionText) captionText->text = caption;
    auto* shot = gameObject().GetComponent<engine::Camera>();
    const auto* rig = engine().FindObjectOfType<FollowTargetCamera>();
    // The play camera is switched off while a shot runs, so look for it switched off too.
    const auto* main = rig ? rig->gameObject().GetComponentInChildren<engine::Camera>(true) : nullptr;
    if (!shot || !main || main == shot) return;
    shot->fog = main->fog;
    shot->fogColor = main->fogColor;
    shot->fogStartDistance = main->fogStartDistance;
    shot->fogEndDistance = main->fogEndDistance;
    shot->backgroundColor = main->backgroundColor;
    const auto* sky = main->gameObject().GetComponent<engine::Skybox>();
    if (!sky) return;
    auto* own = gameObject().GetComponent<engine::Skybox>();
    // Added when first needed and reused afterwards.
    if (!own) own = &gameObject().AddComponent<engine::Skybox>();
    own->material = sky->material;
}

void ShotLook::Describe(engine::ClassBuilder<ShotLook>& c) {
    c.Field("caption", &ShotLook::caption).Field("captionText", &ShotLook::captionText);
}

AIRLIFT_REGISTER(ShotLook);

}  // namespace game
