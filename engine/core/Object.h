#pragma once
// Scene objects and their components.
//
// A GameObject has a name, a tag, a layer, an active flag and a transform in a parent/child
// hierarchy; it owns its components. Components receive the lifecycle callbacks in this order:
// Awake (created, or first activated) -> OnEnable -> Start (before its first Update or FixedUpdate)
// -> per frame Update, LateUpdate -> per fixed step FixedUpdate and contacts -> OnDisable -> OnDestroy,
// plus OnApplicationPause and OnApplicationQuit. Only the callbacks a class overrides are dispatched
// (see CallbackMaskOf), so an idle component costs nothing per frame.
//
// Lifecycle overrides must be public: the mask is computed from outside the class. Which stage each
// component and object is in, and the moves between stages, belong to Lifecycle (Lifecycle.h).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Math.h"

namespace engine {

class Engine;
class Scene;
class GameObject;
class Routine;

/// What a contact callback is told about the other side.
struct Contact {
    GameObject* other = nullptr;
    Vec3 point{0};
    Vec3 normal{0};
    Vec3 relativeVelocity{0};
    GameObject& Other() const {
        AIRLIFT_ASSERT(other, "a contact without its other object");
        return *other;
    }
};

/// Local position, rotation and scale relative to the parent. World values are computed on demand and
/// kept until this transform or one above it changes (a change marks the subtree below it stale).
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p) {
        localPosition_ = p;
        MarkStale();
    }
    void SetLocalRotation(const Quat& q) {
        localRotation_ = glm::normalize(q);
        MarkStale();
    }
    void SetLocalScale(const Vec3& s) {
        localScale_ = s;
        MarkStale();
    }
    Vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
    void SetLocalEulerAngles(const Vec3& e) {
        localRotation_ = QuatFromEuler(e);
        MarkStale();
    }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void SetPosition(const Vec3& world);
    void SetRotation(const Quat& world);
    Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
    void SetEulerAngles(const Vec3& e) { SetRotation(QuatFromEuler(e)); }
    void SetPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }

    /// Local-to-world matrix including the parents.
    Mat4 localToWorld() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

    /// Rotates by Euler degrees, in local axes (self) or world axes.
    void Rotate(const Vec3& eulerDegrees, bool worldSpace = false);
    void Translate(const Vec3& delta, bool worldSpace = false);
    void LookAt(const Vec3& worldTarget, const Vec3& worldUp = kUp);

    Transform* parent() const;
    /// Re-parents; with worldPositionStays the world pose is kept, otherwise the local values are.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    /// Detaches every child (they become roots, keeping their world pose).
    void DetachChildren();
    size_t childCount() const;
    Transform& GetChild(size_t i) const;
    /// Finds a descendant by a name path such as "Body/Rotor"; null when absent.
    [[nodiscard]] Transform* Find(std::string_view path) const;
    [[nodiscard]] bool IsChildOf(const Transform& other) const;

  private:
    enum StaleBits : uint8_t {
        kStaleMatrix = 1,
        kStaleRotation = 2,
        kStaleScale = 4,
        kStaleInverse = 8,
        kStaleAll = 15
    };
    /// The inverse of localToWorld, kept like it: a parent that stands still is inverted once, not
    /// each time a child is placed in world space under it.
    const Mat4& worldToLocal() const;
    /// Marks the world values of this transform and everything below it for recomputing. A stale
    /// transform has only stale descendants (computing one computes its parents first), so the walk
    /// stops at the first one already stale.
    void MarkStale();

    GameObject& owner_;
    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    mutable Mat4 world_{1};
    mutable Mat4 inverseWorld_{1};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable Vec3 worldScale_{1};
    mutable uint8_t stale_ = kStaleAll;
};

class Component {
  public:
    Component() = default;
    /// Copies carry the fields of the derived class; engine bookkeeping starts fresh.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual const ClassInfo& classInfo() const = 0;

    // Lifecycle; override only what the component needs.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(const Contact&) {}
    virtual void OnTriggerStay(const Contact&) {}
    virtual void OnTriggerExit(const Contact&) {}
    virtual void OnCollisionEnter(const Contact&) {}
    virtual void OnCollisionStay(const Contact&) {}
    virtual void OnCollisionExit(const Contact&) {}

    GameObject& gameObject() const {
        AIRLIFT_ASSERT(owner_, "{} is on no object yet", classInfo().name);
        return *owner_;
    }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const { return IsOn(state_); }
    bool started() const { return HasStarted(state_); }
    ComponentState state() const { return state_; }

    /// Runs operation `op` of this component after `delay` game seconds (scheduled call). Calls keep
    /// running while the component is disabled or its object is off; they end with the component.
    void Invoke(std::string_view op, float delay);
    /// Drops every pending scheduled call of this component.
    void CancelInvoke();
    /// Drops the pending scheduled calls of operation `op` only.
    void CancelInvoke(std::string_view op);
    /// True while a scheduled call of this component is pending (of `op`, or of any when empty).
    [[nodiscard]] bool IsInvoking(std::string_view op = {}) const;

    /// Starts a waiting routine owned by this component; it runs until its first wait at once.
    void StartRoutine(Routine routine);
    /// Kills every routine of this component; none resumes again.
    void StopAllRoutines();

  private:
    friend class Lifecycle;
    friend class Timers;
    /// Heads of this component's pending calls and routines in the engine's timers.
    struct TimerLinks {
        int32_t calls = -1, routines = -1;
    };
    GameObject* owner_ = nullptr;
    TimerLinks timerLinks_;
    bool enabled_ = true;
    ComponentState state_ = ComponentState::Created;
    uint32_t mask_ = 0;
    int slots_[3] = {-1, -1, -1};  // positions in the Update, LateUpdate and FixedUpdate lists
    int startSlot_ = -1;           // position in the list of Starts due
};

namespace detail {
/// Logs that class `cls` cannot be copied; Instantiate leaves such components out of the copy.
std::unique_ptr<Component> NotCopyable(std::string_view cls);
}  // namespace detail

/// Base for concrete components: cloning and the class table come from T. Base lets a concrete
/// class sit on an abstract component of its own (for example Image on Graphic).
template <class T, class Base = Component>
class Behaviour : public Base {
    static_assert(std::is_base_of_v<Component, Base>);

  public:
    std::unique_ptr<Component> Clone() const override {
        if constexpr (std::is_copy_constructible_v<T>)
            return std::make_unique<T>(static_cast<const T&>(*this));
        else
            return detail::NotCopyable(T::ClassName());
    }
    const ClassInfo& classInfo() const override { return ClassOf<T>(); }
};

class GameObject {
  public:
    GameObject(Scene& scene, std::string objectName);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    Engine& engine() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Switches the object on or off; components of the subtree get OnEnable/OnDisable as it changes.
    void SetActive(bool on);
    bool CompareTag(std::string_view t) const { return tag == t; }
    /// True once Destroy has taken it (it disappears at the end of the frame).
    bool destroyed() const { return state_ == ObjectState::Destroying || state_ == ObjectState::Destroyed; }
    ObjectState state() const { return state_; }

    template <class T, class... A>
    T& AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    /// Adds a component by its registered class name; null when the class is unknown or abstract.
    Component* AddComponent(const ClassInfo& cls);
    /// Adds a component made elsewhere (a copy, say).
    Component& AddComponent(std::unique_ptr<Component> c) { return Attach(std::move(c)); }

    template <class T>
    [[nodiscard]] T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    [[nodiscard]] Component* GetComponent(const ClassInfo& cls) const;
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Scene;
    friend class Transform;
    friend class Lifecycle;
    Component& Attach(std::unique_ptr<Component> c);

    Scene* scene_;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // follows activeSelf_ and the parents; kept by Lifecycle
    ObjectState state_ = ObjectState::Alive;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (GameObject* c : children_)
        if (auto* t = c->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (GameObject* c : children_) c->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace engine
