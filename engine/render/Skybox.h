#pragma once
// The sky of the camera on the same object; levels swap its material.
#include "engine/core/Object.h"
#include "engine/render/Material.h"

namespace engine {

class Skybox : public Behaviour<Skybox> {
    AIRLIFT_CLASS(Skybox)
  public:
    SkyMaterialPtr material;
};

}  // namespace engine
