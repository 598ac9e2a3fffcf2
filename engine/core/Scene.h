#pragma once
// A scene owns its objects. Scenes are built by named builder functions; the engine swaps the active
// scene at the end of a frame. One extra persistent scene holds the objects marked to survive loads.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Scene {
  public:
    Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    Engine& engine() const { return engine_; }

    /// Creates an object (active) under parent, or as a root when parent is null.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    /// Every object of the scene, roots and children, in creation order.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    /// True while the scene's builder runs (lifecycle callbacks of new objects wait until it returns)
    /// and while the scene unloads (objects its last callbacks make never wake).
    bool building() const { return building_; }
    /// Objects made in or moved into this scene so far: a cache over the scene's objects (by tag,
    /// say) is still whole while this has not changed.
    uint64_t additions() const { return additions_; }

  private:
    friend class Engine;
    friend class Transform;
    /// Creates an object without running any lifecycle (Instantiate wires it up first).
    GameObject& NewObject(std::string name);
    /// Moves an object and its subtree here from whatever scene holds it.
    void Adopt(GameObject& obj);
    /// Frees the objects that have been torn down.
    void DropReleased();
    Engine& engine_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> built_;  // made while building, in order: they wake when the builder returns
    bool building_ = false;
    uint64_t additions_ = 0;
};

using SceneBuilder = std::function<void(Scene&)>;

}  // namespace engine
