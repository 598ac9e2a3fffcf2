// One mission-sized physics scene, stepped two ways: a helicopter flying laps through 20 trigger
// rings, 60 static colliders (the ground and buildings), 5 kinematic traffic bodies.
//   EnginePath  - a whole engine frame of one fixed step: the flight model steered by a pilot that
//                 presses the turn buttons toward the next ring, traffic, transform sync, the Bullet
//                 step and contact dispatch;
//   BulletAlone - a bare Bullet world with the same bodies and broadphase filters, its helicopter
//                 pushed by the same kind of forces, stepped alone.
// The program prints both per step and their ratio. Target: at most 1.5x, under 0.3 ms per step.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/PreferenceStore.h"
#include "game/flight/HeliRotorController.h"
#include "game/flight/HelicopterController.h"

namespace {

using engine::Vec3;

constexpr float kDt = 0.02f;
constexpr float kCeiling = 40;
constexpr float kPower = 20;          // hovers at 20 m, flies lower
constexpr float kRingHeight = 10.5f;  // the height it settles at in forward flight
constexpr float kLapRadius = 30;
constexpr int kStatics = 60;  // the ground included
constexpr int kRings = 20;
constexpr int kTraffic = 5;
constexpr Vec3 kStart{kLapRadius, kRingHeight, -10};

struct Box {
    Vec3 position, size;
    float yaw = 0;
};

/// The scene both benchmarks build: the same boxes in the same places.
struct Layout {
    std::vector<Box> statics, rings;
    Layout() {
        engine::Random random(7);
        statics.push_back({{0, -0.5f, 0}, {400, 1, 400}});
        while (statics.size() < kStatics) {
            const float angle = random.Range(0.f, 6.2831853f), dist = random.Range(50.f, 150.f);
            const Vec3 size(random.Range(4.f, 12.f), random.Range(3.f, 15.f), random.Range(4.f, 12.f));
            statics.push_back({{std::cos(angle) * dist, size.y / 2, std::sin(angle) * dist}, size});
        }
        // Rings round a circle, each turned across the way round (anticlockwise seen from above).
        for (int i = 0; i < kRings; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / kRings;
            rings.push_back({{std::cos(a) * kLapRadius, kRingHeight, std::sin(a) * kLapRadius},
                             {8, 8, 1},
                             -glm::degrees(a)});
        }
    }
    /// Where traffic car i is at time t: circles of different radii on the ground.
    static Vec3 TrafficAt(int i, double t) {
        const float r = 60.f + 10.f * static_cast<float>(i);
        const float a = static_cast<float>(t * (0.2 + 0.03 * i) + i);
        return {std::cos(a) * r, 0.75f, std::sin(a) * r};
    }
};

/// Which way to turn toward the ring after the one the flyer is nearest to: +1 right, -1 left, 0 ahead.
struct RingChase {
    size_t next = 0;
    int Turn(const std::vector<Box>& rings, const Vec3& at, const Vec3& forward) {
        Vec3 to = rings[next].position - at;
        if (to.x * to.x + to.z * to.z < 25) {
            next = (next + 1) % rings.size();
            to = rings[next].position - at;
        }
        const float cross = forward.z * to.x - forward.x * to.z;  // > 0: the target is to the right
        const float along = forward.x * to.x + forward.z * to.z;
        if (along > 0 && std::abs(cross) < 0.07f * along) return 0;
        return cross > 0 ? 1 : -1;
    }
};

/// Drives a kinematic car around its circle every fixed step.
class TrafficLoop : public engine::Behaviour<TrafficLoop> {
    AIRLIFT_CLASS(TrafficLoop)
  public:
    int index = 0;
    void FixedUpdate() override {
        transform().SetLocalPosition(Layout::TrafficAt(index, engine().time().fixedTime));
    }
};

/// Holds forward and presses the turn buttons toward the next ring, as a player would; counts rings.
class RingPilot : public engine::Behaviour<RingPilot> {
    AIRLIFT_CLASS(RingPilot)
  public:
    game::HelicopterController* hc = nullptr;
    const std::vector<Box>* rings = nullptr;
    RingChase chase;
    int passes = 0;

    void Update() override {
        if (!hc->Forward_move) hc->Forward_move_pointerdown();  // pressed again after a touch-down
        const int turn = chase.Turn(*rings, transform().position(), transform().forward());
        hc->Right_move = turn > 0;
        hc->Left_move = turn < 0;
    }
    void OnTriggerEnter(const engine::Contact&) override { ++passes; }
};

/// The engine-side scene, with the helicopter already flying its laps.
struct EngineScene {
    engine::Engine engine;
    engine::PhysicsWorld physics{engine};
    game::HelicopterController* hc = nullptr;
    RingPilot* pilot = nullptr;

    explicit EngineScene(const Layout& layout) {
        engine.SetPrefs(engine::PreferenceStore::InMemory());
        for (const Box& b : layout.statics) AddBox("Building", b, false);
        for (const Box& b : layout.rings) AddBox("GreenPointer", b, true);
        for (int i = 0; i < kTraffic; ++i) {
            engine::GameObject& car = AddBox("Car", {Layout::TrafficAt(i, 0), {2, 1.5f, 4}}, false);
            car.AddComponent<engine::Rigidbody>().isKinematic = true;
            car.AddComponent<TrafficLoop>().index = i;
        }
        engine::GameObject& heli = AddBox("Helicopter", {kStart, {2, 1, 4}}, false);
        auto& body = heli.AddComponent<engine::Rigidbody>();
        body.mass = 2;
        body.drag = 1;
        body.angularDrag = 2;
        hc = &heli.AddComponent<game::HelicopterController>();
        hc->controlMode = game::ControlMode::buttons;
        hc->HelicopterModel = &body;
        hc->HelicopterSound = &heli.AddComponent<engine::AudioSource>();
        hc->MainRotorController =
            &engine.CreateObject("MainRotor", &heli).AddComponent<game::HeliRotorController>();
        hc->SubRotorController =
            &engine.CreateObject("TailRotor", &heli).AddComponent<game::HeliRotorController>();
        hc->EffectiveHeight = kCeiling;
        hc->IsOnGround = false;
        hc->SetEngineForce(kPower);
        hc->Forward_move_pointerdown();
        pilot = &heli.AddComponent<RingPilot>();
        pilot->hc = hc;
        pilot->rings = &layout.rings;
        for (int i = 0; i < 1000; ++i) engine.RunFrame(kDt);
    }

    engine::GameObject& AddBox(const char* name, const Box& b, bool trigger) {
        engine::GameObject& o = engine.CreateObject(name);
        o.transform().SetLocalPosition(b.position);
        o.transform().SetLocalEulerAngles({0, b.yaw, 0});
        auto& c = o.AddComponent<engine::BoxCollider>();
        c.size = b.size;
        c.isTrigger = trigger;
        return o;
    }
};

/// The same bodies in a bare Bullet world, with the engine's broadphase filters.
struct BulletScene {
    enum : int { kDynamic = 1, kKinematic = 2, kStatic = 4, kTrigger = 8 };
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    const Layout& layout;
    btRigidBody* heli = nullptr;
    RingChase chase;
    float turn = 0;
    double time = 0;

    explicit BulletScene(const Layout& l) : layout(l) {
        world.setForceUpdateAllAabbs(false);
        world.setGravity(btVector3(0, -9.81f, 0));
        for (const Box& b : layout.statics) AddStatic(b, false);
        for (const Box& b : layout.rings) AddStatic(b, true);
        for (int i = 0; i < kTraffic; ++i) {
            btRigidBody* car = AddBody({Layout::TrafficAt(i, 0), {2, 1.5f, 4}}, 0);
            car->setCollisionFlags((car->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                                   ~btCollisionObject::CF_STATIC_OBJECT);
            car->forceActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(car, kKinematic, kDynamic | kTrigger);
        }
        heli = AddBody({kStart, {2, 1, 4}}, 2);
        heli->forceActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(heli, kDynamic, kDynamic | kKinematic | kStatic | kTrigger);
        for (int i = 0; i < 1000; ++i) Step();
    }

    static btTransform Pose(const Box& b) {
        return btTransform(btQuaternion(btVector3(0, 1, 0), glm::radians(b.yaw)),
                           btVector3(b.position.x, b.position.y, b.position.z));
    }

    void AddStatic(const Box& b, bool trigger) {
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f));
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shapes.back().get());
        o->setWorldTransform(Pose(b));
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        o->setActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(o.get(), trigger ? kTrigger : kStatic,
                                 trigger ? kDynamic | kKinematic : kDynamic);
        objects.push_back(std::move(o));
    }

    btRigidBody* AddBody(const Box& b, float mass) {
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f));
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shapes.back()->calculateLocalInertia(mass, inertia);
        motions.push_back(std::make_unique<btDefaultMotionState>(Pose(b)));
        auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(
            mass, motions.back().get(), shapes.back().get(), inertia));
        btRigidBody* raw = body.get();
        objects.push_back(std::move(body));
        return raw;
    }

    /// The traffic's new places, lift, thrust and a yaw torque toward the next ring, one step.
    void Step() {
        time += kDt;
        for (int i = 0; i < kTraffic; ++i) {
            const Vec3 p = Layout::TrafficAt(i, time);
            motions[static_cast<size_t>(i)]->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        }
        const btTransform& pose = heli->getWorldTransform();
        const btVector3 o = pose.getOrigin(), f = pose.getBasis().getColumn(2);
        const int want = chase.Turn(layout.rings, {o.x(), o.y(), o.z()}, {f.x(), f.y(), f.z()});
        turn += (10.f * static_cast<float>(want) - turn) * 0.2f;
        const float lift = kPower * (1 - o.y() / kCeiling) * 2;
        heli->applyCentralForce(pose.getBasis() * btVector3(0, lift, 10 * 2));
        heli->applyTorque(pose.getBasis() * btVector3(0, turn * 2, 0));
        heli->setLinearVelocity(heli->getLinearVelocity() / (1 + kDt));
        heli->setAngularVelocity(heli->getAngularVelocity() / (1 + 2 * kDt));
        world.stepSimulation(kDt, 0, kDt);
    }
};

const Layout& MissionLayout() {
    static const Layout layout;
    return layout;
}

void EnginePath(benchmark::State& state) {
    EngineScene scene(MissionLayout());
    const int before = scene.pilot->passes;
    for (auto _ : state) scene.engine.RunFrame(kDt);
    state.counters["objects"] = scene.physics.objectCount();
    state.counters["rings/1000steps"] =
        1000.0 * (scene.pilot->passes - before) / static_cast<double>(state.iterations());
}
BENCHMARK(EnginePath)->Unit(benchmark::kMicrosecond);

void BulletAlone(benchmark::State& state) {
    BulletScene scene(MissionLayout());
    for (auto _ : state) scene.Step();
    state.counters["objects"] = scene.world.getNumCollisionObjects();
}
BENCHMARK(BulletAlone)->Unit(benchmark::kMicrosecond);

/// Console output plus the per-step times kept for the ratio line (the median when repeated).
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (median || r.run_type == Run::RT_Iteration)
                perStep[r.run_name.function_name] = r.GetAdjustedRealTime();
        }
    }
    std::map<std::string, double> perStep;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto engineIt = reporter.perStep.find("EnginePath");
    auto bulletIt = reporter.perStep.find("BulletAlone");
    if (engineIt != reporter.perStep.end() && bulletIt != reporter.perStep.end() && bulletIt->second > 0)
        std::printf(
            "per fixed step: engine path %.1f us, Bullet alone %.1f us, ratio %.2fx (target <= 1.5x, < 300 "
            "us)\n",
            engineIt->second, bulletIt->second, engineIt->second / bulletIt->second);
    benchmark::Shutdown();
    return 0;
}
