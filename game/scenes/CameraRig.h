#pragma once
// The chase rig: the rig object follows the flown helicopter; the main camera sits behind and above
// it inside the rig; the HUD's target arrow floats over the helicopter.
#include "engine/core/Scene.h"
#include "engine/render/Material.h"

namespace game {

struct CameraRig {
    engine::GameObject* rig = nullptr;
    /// The main camera, named "Camera": the cut-scene's last step switches on its sound source.
    engine::GameObject* camera = nullptr;
    engine::GameObject* arrow = nullptr;
};

CameraRig BuildCameraRig(engine::Scene& scene, const engine::SkyMaterialPtr& sky);

}  // namespace game
