#pragma once
// What Instantiate hands to the retarget hooks of a copy: each original object and component of the
// copied hierarchy with its copy. Anything outside the hierarchy maps to itself.
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;
class Component;

class CopyMap {
  public:
    void Add(const GameObject& original, GameObject& copy) { objects_[&original] = &copy; }
    void Add(const Component& original, Component& copy) { components_[&original] = &copy; }

    /// The copy of o, or o itself when it lies outside the copied hierarchy.
    GameObject* operator()(GameObject* o) const { return Find(objects_, o); }
    Component* operator()(Component* c) const { return Find(components_, c); }

  private:
    template <class T>
    static T* Find(const std::unordered_map<const T*, T*>& map, T* p) {
        auto it = map.find(p);
        return it == map.end() ? p : it->second;
    }
    std::unordered_map<const GameObject*, GameObject*> objects_;
    std::unordered_map<const Component*, Component*> components_;
};

/// Retargets every element of a list; an element type provides its own Retarget overload.
template <class T>
void Retarget(std::vector<T>& list, const CopyMap& copies) {
    for (T& item : list) Retarget(item, copies);
}

}  // namespace engine
