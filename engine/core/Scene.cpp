#include "engine/core/Scene.h"

#include "engine/core/Engine.h"

namespace engine {

Scene::~Scene() = default;

GameObject& Scene::NewObject(std::string name) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    return *objects_.back();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    GameObject& obj = NewObject(std::move(name));
    if (parent) obj.transform().SetParent(&parent->transform(), false);
    // Objects of a scene under construction wake up together when the builder returns.
    if (!building_) obj.UpdateActiveInHierarchy(parent ? parent->activeInHierarchy() : true);
    return obj;
}

}  // namespace engine
