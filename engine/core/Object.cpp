/*
 * Keeps the transform hierarchy with its cached world values, and passes component and object
 * requests on to the engine. Transform setters write local values and mark the subtree stale; the
 * world getters recompute on demand, climbing through the parents. Setters that take world values
 * first convert them through the parent, so their result depends on the parent's pose at that
 * moment. Changes of parent, active flag or enabled flag are stored here first, and Lifecycle then
 * makes the moves that follow; scheduled calls and routines go to the engine.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// --- Transform ---

Transform* Transform::parent() const {
    return owner_.parent_ ? &owner_.parent_->transform_ : nullptr;
}

void Transform::MarkStale() {
    // Only a fully stale transform ends the walk. After a rotation read the bits are 15 - 2 = 13,
    // and children may hold fresh rotations too, so the walk must go on.
    if (stale_ == kStaleAll) return;
    stale_ = kStaleAll;
    for (GameObject* child : owner_.children_) child->transform_.MarkStale();
}

Mat4 Transform::localToWorld() const {
    if (stale_ & kStaleMatrix) {
        Mat4 m = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1), localScale_);
        if (Transform* p = parent()) m = p->localToWorld() * m;
        world_ = m;
        stale_ &= ~kStaleMatrix;
    }
    return world_;
}

Vec3 Transform::position() const {
    Transform* p = parent();
    // Needs only the parent's matrix, so a change to this transform's own rotation or scale cannot
    // alter it.
    return p ? Vec3(p->localToWorld() * Vec4(localPosition_, 1)) : localPosition_;
}

Quat Transform::rotation() const {
    if (stale_ & kStaleRotation) {
        Transform* p = parent();
        worldRotation_ = p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
        stale_ &= ~kStaleRotation;
    }
    return worldRotation_;
}

Vec3 Transform::lossyScale() const {
    if (stale_ & kStaleScale) {
        Transform* p = parent();
        worldScale_ = p ? p->lossyScale() * localScale_ : localScale_;
        stale_ &= ~kStaleScale;
    }
    return worldScale_;
}

void Transform::SetPosition(const Vec3& world) {
    Transform* p = parent();
    localPosition_ = p ? p->InverseTransformPoint(world) : world;
    MarkStale();
}

void Transform::SetRotation(const Quat& world) {
    Transform* p = parent();
    // Solves parent * local = world for local, so reading rotation() back gives the requested one.
    localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
    MarkStale();
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(localToWorld() * Vec4(local, 1));
}

const Mat4& Transform::worldToLocal() const {
    if (stale_ & kStaleInverse) {
        inverseWorld_ = glm::inverse(localToWorld());
        stale_ &= ~kStaleInverse;
    }
    return inverseWorld_;
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(worldToLocal() * Vec4(world, 1));
}

void Transform::Rotate(const Vec3& eulerDegrees, bool worldSpace) {
    const Quat q = QuatFromEuler(eulerDegrees);
    // Multiplying on the left turns about world axes, on the right about the transform's own.
    if (worldSpace)
        SetRotation(q * rotation());
    else
        SetLocalRotation(localRotation_ * q);
}

void Transform::Translate(const Vec3& delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& worldUp) {
    SetRotation(LookRotation(worldTarget - position(), worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* np = newParent ? &newParent->owner_ : nullptr;
    if (np == owner_.parent_) return;
    // A loop in the hierarchy would make the climbs through parents never end. IsChildOf counts
    // the transform itself, so parenting to itself is refused too.
    if (np && newParent->IsChildOf(*this)) {
        Log().error("cannot parent '{}' under its own child '{}'", owner_.name, np->name);
        return;
    }
    // The world pose must be read before the link changes, because afterwards the same local
    // values give a different one.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    if (GameObject* old = owner_.parent_) {
        auto& ch = old->children_;
        ch.erase(std::remove(ch.begin(), ch.end(), &owner_), ch.end());
    }
    owner_.parent_ = np;
    MarkStale();
    if (np) {
        np->children_.push_back(&owner_);
        // A child lives and dies with its parent's scene (a child of a survivor survives loads).
        np->scene_->Adopt(owner_);
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // World scale 2 under a parent of scale 4 gives local 0.5; a zero parent axis cannot be
        // divided out, so the world value is stored as it is.
        const Vec3 ps = newParent ? newParent->lossyScale() : Vec3(1);
        SetLocalScale(Vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                           ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                           ps.z != 0 ? worldScale.z / ps.z : worldScale.z));
    }
    // Comes last because it can run callbacks, which then see the new parent and pose. A root
    // counts as having an active parent.
    if (owner_.state_ != ObjectState::Constructing && !owner_.scene_->building())
        owner_.engine().lifecycle().RefreshActive(owner_, np ? np->activeInHierarchy_ : true);
}

void Transform::DetachChildren() {
    while (!owner_.children_.empty()) owner_.children_.back()->transform_.SetParent(nullptr, true);
}

size_t Transform::childCount() const {
    return owner_.children_.size();
}

Transform& Transform::GetChild(size_t i) const {
    return owner_.children_.at(i)->transform_;
}

Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (GameObject* c : owner_.children_) {
        if (c->name != head || c->destroyed()) continue;
        if (slash == std::string_view::npos) return &c->transform_;
        // When the rest of the path fails below this child, the loop goes on to siblings of the
        // same name: with two children called Body, "Body/Rotor" is found even if only the second
        // holds Rotor.
        if (Transform* t = c->transform_.Find(path.substr(slash + 1))) return t;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const GameObject* o = &owner_; o; o = o->parent_)
        if (o == &other.owner_) return true;
    return false;
}

// --- Component ---

std::unique_ptr<Component> detail::NotCopyable(std::string_view cls) {
    Log().error("class '{}' cannot be copied; the copy goes without it", cls);
    return nullptr;
}

Transform& Component::transform() const {
    return gameObject().transform();
}
Engine& Component::engine() const {
    return gameObject().engine();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // A component not yet on an object only stores the flag, as engine() needs an owner.
    if (owner_) engine().lifecycle().EnabledChanged(*this);
}

void Component::Invoke(std::string_view op, float delay) {
    const Operation* found = classInfo().FindInvoked(op);
    if (!found) {
        Log().error("Invoke: {} has no operation '{}'", classInfo().name, op);
        return;
    }
    if (found->arity != 0) {
        Log().error("Invoke: {} operation '{}' takes arguments; a scheduled call passes none",
                    classInfo().name, op);
        return;
    }
    engine().Schedule(*this, *found, delay);
}

void Component::CancelInvoke() {
    engine().CancelScheduled(*this);
}

void Component::CancelInvoke(std::string_view op) {
    // An empty name cancels nothing; dropping every call is left to the overload without a name.
    if (!op.empty()) engine().CancelScheduled(*this, op);
}

bool Component::IsInvoking(std::string_view op) const {
    return engine().IsScheduled(*this, op);
}

void Component::StartRoutine(Routine routine) {
    engine().StartRoutine(*this, std::move(routine));
}

void Component::StopAllRoutines() {
    engine().StopRoutines(*this);
}

// --- GameObject ---

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

Engine& GameObject::engine() const {
    return scene_->engine();
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    // Only the flag is stored in these states, so no callbacks run on a half-copied object or one
    // already torn down.
    if (state_ == ObjectState::Constructing || state_ == ObjectState::Destroyed || scene_->building()) return;
    engine().lifecycle().RefreshActive(*this, parent_ ? parent_->activeInHierarchy_ : true);
}

Component& GameObject::Attach(std::unique_ptr<Component> c) {
    return engine().lifecycle().Attach(*this, std::move(c));
}

Component* GameObject::AddComponent(const ClassInfo& cls) {
    if (!cls.create) {
        Log().error("class '{}' cannot be added to '{}'", cls.name, name);
        return nullptr;
    }
    auto c = cls.create();
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
}

// Climbs each component's base classes, so asking for a base class finds a derived component.
// Class tables are compared by address, and the first match in list order wins.
Component* GameObject::GetComponent(const ClassInfo& cls) const {
    for (auto& c : components_)
        for (const ClassInfo* ci = &c->classInfo(); ci; ci = ci->base)
            if (ci == &cls) return c.get();
    return nullptr;
}

}  // namespace engine
