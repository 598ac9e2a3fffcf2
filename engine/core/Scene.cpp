/*
 * Creates a scene's objects, moves subtrees between scenes and frees destroyed objects. While the
 * scene is building, new objects are only queued in built_; otherwise CreateObject attaches the
 * parent before refreshing activity.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

Scene::~Scene() = default;

GameObject& Scene::NewObject(std::string name) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    ++additions_;
    if (building_) built_.push_back(objects_.back().get());
    return *objects_.back();
}

void Scene::Adopt(GameObject& obj) {
    Scene& from = *obj.scene_;
    if (&from == this) return;
    auto it =
        std::find_if(from.objects_.begin(), from.objects_.end(), [&](auto& p) { return p.get() == &obj; });
    if (it != from.objects_.end()) {
        objects_.push_back(std::move(*it));
        // Only the emptied pointer goes; the object keeps its address, so raw pointers to it stay
        // valid.
        from.objects_.erase(it);
    }
    obj.scene_ = this;
    ++additions_;
    // Children are owned by the scene's flat list, not by their parent, so each must move too.
    for (GameObject* c : obj.children_) Adopt(*c);
}

void Scene::DropReleased() {
    std::erase_if(objects_, [](auto& o) { return o->state() == ObjectState::Destroyed; });
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    GameObject& obj = NewObject(std::move(name));
    if (parent) obj.transform().SetParent(&parent->transform(), false);
    // Objects of a scene under construction wake up together when the builder returns.
    if (!building_) engine_.lifecycle().RefreshActive(obj, parent ? parent->activeInHierarchy() : true);
    return obj;
}

}  // namespace engine
