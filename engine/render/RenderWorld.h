#pragma once
// The render components that are live (enabled, on active objects), kept as lists so a renderer
// walks exactly what it draws. Components add themselves on enable and leave on disable; the
// platform renderer only reads.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class ParticleEmitter;

class RenderWorld {
  public:
    /// The view: the enabled camera of highest depth; among equals the one enabled last, so
    /// switching a shot camera on shows it and switching it off returns to the one before.
    Camera* activeCamera() const;
    /// The sun: the first enabled light.
    Light* mainLight() const { return lights_.empty() ? nullptr : lights_.front(); }
    const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
    const std::vector<ParticleEmitter*>& emitters() const { return emitters_; }

    /// Ambient light when the camera has no sky.
    Color ambientColor{0.35f, 0.37f, 0.40f, 1};

    void Add(Camera* c);
    void Remove(Camera* c);
    void Add(Light* l) { lights_.push_back(l); }
    void Remove(Light* l) { Erase(lights_, l); }
    void Add(MeshRenderer* r) { renderers_.push_back(r); }
    void Remove(MeshRenderer* r) { Erase(renderers_, r); }
    void Add(ParticleEmitter* e) { emitters_.push_back(e); }
    void Remove(ParticleEmitter* e) { Erase(emitters_, e); }

  private:
    template <class T>
    static void Erase(std::vector<T*>& list, T* item) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == item) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }
    struct CameraEntry {
        Camera* camera;
        uint64_t serial;
    };
    std::vector<CameraEntry> cameras_;
    uint64_t nextSerial_ = 0;
    std::vector<Light*> lights_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<ParticleEmitter*> emitters_;
};

}  // namespace engine
