// Contacts: read Bullet's manifolds after a step, compare with the step before, deliver.
//
// A pair touches while its manifold holds a point. Bullet drops the manifold of boxes that merely
// graze and builds it again a step later, so a pair that loses its points while the two bounds still
// overlap stays touching for a few steps before it ends; bodies that really part end at once.
// Pairs are sorted by body slot so delivery order is the same on every run. Callbacks may destroy, switch off
// or re-configure bodies: every delivery first checks that both sides are still the bodies the pair was made
// from.
#include <algorithm>

#include "engine/physics/BulletWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using physics::Body;
using physics::BodyKind;
using physics::Event;
using physics::FromBt;
using physics::Pair;
using physics::Phase;

namespace {

constexpr uint8_t kGraceSteps = 3;

bool KeyLess(const Pair& a, const Pair& b) {
    if (a.lo != b.lo) return a.lo < b.lo;
    if (a.hi != b.hi) return a.hi < b.hi;
    if (a.loGeneration != b.loGeneration) return a.loGeneration < b.loGeneration;
    return a.hiGeneration < b.hiGeneration;
}

using Handler = void (Component::*)(const Contact&);
constexpr Handler kHandlers[2][3] = {
    {&Component::OnCollisionEnter, &Component::OnCollisionStay, &Component::OnCollisionExit},
    {&Component::OnTriggerEnter, &Component::OnTriggerStay, &Component::OnTriggerExit},
};

Vec3 VelocityOf(const Body& b) {
    return b.rigidbody ? FromBt(b.rigid().getLinearVelocity()) : Vec3(0);
}

}  // namespace

void PhysicsWorld::Impl::GatherContacts() {
    current.clear();
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        auto* a = static_cast<Body*>(m->getBody0()->getUserPointer());
        auto* b = static_cast<Body*>(m->getBody1()->getUserPointer());
        if (!a || !b || a == b) continue;
        const bool trigger = a->trigger || b->trigger;
        // Solid contacts matter only when something in them is dynamic.
        if (!trigger && a->kind != BodyKind::Dynamic && b->kind != BodyKind::Dynamic) continue;
        if (points == 0) continue;
        int deepest = 0;
        for (int p = 1; p < points; ++p)
            if (m->getContactPoint(p).getDistance() < m->getContactPoint(deepest).getDistance()) deepest = p;
        const btManifoldPoint& cp = m->getContactPoint(deepest);
        const bool aLow = a->slot < b->slot;
        const Body& lo = aLow ? *a : *b;
        const Body& hi = aLow ? *b : *a;
        // Bullet's normal points from body 1 toward body 0.
        const Vec3 normal = FromBt(cp.m_normalWorldOnB);
        current.push_back({lo.slot, hi.slot, lo.generation, hi.generation, i, 0, trigger,
                           FromBt(aLow ? cp.getPositionWorldOnA() : cp.getPositionWorldOnB()),
                           aLow ? normal : -normal});
    }
    // Compound bodies have one manifold per touching child: keep the first of each pair.
    std::sort(current.begin(), current.end(), [](const Pair& a, const Pair& b) {
        return KeyLess(a, b) || (!KeyLess(b, a) && a.manifold < b.manifold);
    });
    current.erase(std::unique(current.begin(), current.end(),
                              [](const Pair& a, const Pair& b) { return a.SamePair(b); }),
                  current.end());
    KeepGrazing();
}

void PhysicsWorld::Impl::KeepGrazing() {
    const size_t touching = current.size();
    size_t j = 0;
    for (const Pair& p : previous) {
        while (j < touching && KeyLess(current[j], p)) ++j;
        if (j < touching && current[j].SamePair(p)) continue;
        if (p.idle >= kGraceSteps || !Valid(p.lo, p.loGeneration) || !Valid(p.hi, p.hiGeneration)) continue;
        const btCollisionObject& a = *slots[p.lo]->object;
        const btCollisionObject& b = *slots[p.hi]->object;
        if (!a.getBroadphaseHandle() || !b.getBroadphaseHandle()) continue;
        btVector3 aMin, aMax, bMin, bMax;
        physics::BoundsOf(a, aMin, aMax);
        physics::BoundsOf(b, bMin, bMax);
        if (!TestAabbAgainstAabb2(aMin, aMax, bMin, bMax)) continue;
        current.push_back(p);
        ++current.back().idle;
    }
    if (current.size() > touching) std::sort(current.begin(), current.end(), KeyLess);
}

void PhysicsWorld::Impl::DiffContacts() {
    events.clear();
    size_t i = 0, j = 0;
    while (i < previous.size() || j < current.size()) {
        if (j == current.size() || (i < previous.size() && KeyLess(previous[i], current[j]))) {
            events.push_back({Phase::Exit, previous[i++]});
        } else if (i == previous.size() || KeyLess(current[j], previous[i])) {
            events.push_back({Phase::Enter, current[j++]});
        } else {
            events.push_back({Phase::Stay, current[j++]});
            ++i;
        }
    }
    previous.swap(current);
}

void PhysicsWorld::Impl::DeliverContacts() {
    auto live = [this](uint32_t slot, uint32_t generation) {
        if (!Valid(slot, generation)) return false;
        const GameObject& o = *slots[slot]->owner;
        return !o.destroyed() && o.activeInHierarchy();
    };
    auto deliver = [&](const Event& e, uint32_t self, uint32_t selfGen, uint32_t other, uint32_t otherGen,
                       const Vec3& normal) {
        if (!live(self, selfGen) || !live(other, otherGen)) return;
        const Body& s = *slots[self];
        const Body& o = *slots[other];
        const Contact contact{o.owner, e.pair.point, normal, VelocityOf(s) - VelocityOf(o)};
        const Handler handler = kHandlers[e.pair.trigger ? 1 : 0][static_cast<int>(e.phase)];
        const auto& components = s.owner->components();
        const size_t count = components.size();
        for (size_t k = 0; k < count && k < components.size(); ++k) {
            Component* c = components[k].get();
            if (!c->isActiveAndEnabled() || !(c->classInfo().callbackMask & kCbContacts)) continue;
            (c->*handler)(contact);
            if (!live(self, selfGen) || !live(other, otherGen)) return;
        }
    };
    for (const Event& e : events) {
        const Pair& p = e.pair;
        deliver(e, p.lo, p.loGeneration, p.hi, p.hiGeneration, p.normalOnLo);
        deliver(e, p.hi, p.hiGeneration, p.lo, p.loGeneration, -p.normalOnLo);
    }
}

}  // namespace engine
