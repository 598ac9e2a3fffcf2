#include "game/autopilot/Pilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/UISystem.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/ads/TestAdOverlay.h"
#include "game/core/Names.h"
#include "game/core/PrefKeys.h"
#include "game/data/LevelData.h"
#include "game/flight/FollowTargetCamera.h"
#include "game/flight/HelicopterController.h"
#include "game/flight/VehicleSettings.h"
#include "game/mission/Checkpoint.h"
#include "game/mission/Level.h"
#include "game/mission/LevelManager.h"
#include "game/mission/MissionNames.h"
#include "game/mission/PlayerController.h"
#include "game/mission/Task_1.h"
#include "game/mission/UIManager.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kCruiseSpeed = 9, kPickupSpeed = 6;
/// The lowest a zone is flown into: a landing circle lies on the ground.
constexpr float kLowestTarget = 1.6f;
/// Climb straight up to this height before flying off.
constexpr float kTakeOffHeight = 6;
/// How far ahead on its leg the pilot heads for.
constexpr float kLookAhead = 10;
/// A point closer than this (across the ground) has been reached.
constexpr float kReached = 2.5f;
/// A stop is done once the helicopter hangs this close over it, this slowly.
constexpr float kSettled = 3.5f, kSettledSpeed = 1.2f;
/// Descend to a zone along this slope (metres down per metre across) once near it.
constexpr float kGlideSlope = 0.5f;
/// Rings are entered straight: the pilot lines up this far before one.
constexpr float kRingLineUp = 8;
// Longest detours for pickups, and the countdown kept in reserve whatever is picked up.
constexpr float kAlongMin = -0.1f, kAlongMax = 1.1f;
/// At most this often the way ahead is planned again after drifting.
constexpr double kRecheckSeconds = 0.5;
constexpr float kRingDetour = 40, kStarDetour = 80, kGateDetour = 50, kReserveSeconds = 20;
// Planning figures for the time still needed: average speed and the fixed time of each kind of task.
constexpr float kPlanSpeed = 6.5f, kTimedTaskSeconds = 16, kParkSeconds = 26, kCircleSeconds = 20,
                kDestinationSeconds = 16;
constexpr int kDestinationKey = 1000, kWaitKey = 2000, kHoverKeyBase = 100;

Vec2 Flat(const Vec3& v) {
    return Vec2(v.x, v.z);
}

/// Calls f on every object under root, switched off or not.
template <class F>
void ForEachBelow(engine::GameObject& root, const F& f) {
    f(root);
    for (size_t i = 0; i < root.transform().childCount(); ++i)
        ForEachBelow(root.transform().GetChild(i).gameObject(), f);
}

/// Slower into sharper turns.
float CornerSpeed(const Vec3& before, const Vec3& at, const Vec3& after) {
    const Vec2 in = Flat(at - before), out = Flat(after - at);
    if (glm::length(in) < 0.1f || glm::length(out) < 0.1f) return kCruiseSpeed;
    const float cosTurn = glm::dot(glm::normalize(in), glm::normalize(out));
    const float turn = glm::degrees(std::acos(engine::Clamp(cosTurn, -1, 1)));
    return engine::Clamp(kCruiseSpeed - 6 * turn / 90, 2.5f, kCruiseSpeed);
}

}  // namespace

void Pilot::Start() {
    ReadLevel();
    if (!level_ || !flight_ || !body_)
        engine::Log().error("autopilot: no level or no flown helicopter to fly");
}

void Pilot::ReadLevel() {
    auto* manager = engine().FindObjectOfType<LevelManager>();
    if (!manager || !manager->currlevel) return;
    level_ = manager->currlevel;
    engine::GameObject* heli = manager->CarsList[static_cast<size_t>(manager->carIndex())];
    flight_ = heli->GetComponent<HelicopterController>();
    body_ = heli->GetComponent<engine::Rigidbody>();
    player_ = heli->GetComponent<PlayerController>();
    cutScene_ = engine().FindObjectOfType<Task_1>();
    tutorial_ = engine().FindObjectOfType<FollowTargetCamera>();
    if (AdmobAdsManager::Instance)
        ads_ = AdmobAdsManager::Instance->gameObject().GetComponentInChildren<TestAdOverlay>(true);

    for (engine::GameObject* task : level_->TaskList) {
        TaskPlan plan;
        plan.task = task;
        for (size_t i = 0; i < task->transform().childCount(); ++i) {
            const engine::GameObject& zone = task->transform().GetChild(i).gameObject();
            const Vec3 at = zone.transform().position();
            if (zone.name == TaskZoneName(TaskKind::Paint)) {
                plan = {task, Zone::Park, at};
            } else if (zone.name == TaskZoneName(TaskKind::Boarding)) {
                plan = {task, Zone::Board, at};
            } else if (zone.name == TaskZoneName(TaskKind::Lifter) ||
                       zone.name == TaskZoneName(TaskKind::Oil)) {
                plan = {task, Zone::Ring, at};
            } else if (zone.name == TaskZoneName(TaskKind::Circle)) {
                plan = {task, Zone::Circle, Vec3(at.x, kLowestTarget, at.z)};
            }
        }
        tasks_.push_back(plan);
    }

    std::vector<Obstacle> obstacles;
    ForEachBelow(level_->gameObject(), [&](engine::GameObject& obj) {
        const engine::Transform& t = obj.transform();
        if (obj.CompareTag(names::tags::Hurdles)) {
            if (const auto* box = obj.GetComponent<engine::BoxCollider>()) {
                const Vec3 size = box->size * t.lossyScale();
                const Vec3 centre = t.TransformPoint(box->center);
                obstacles.push_back(
                    {Flat(centre), Vec2(size.x, size.z) / 2.f, t.eulerAngles().y, centre.y + size.y / 2});
            }
        } else if (obj.CompareTag(names::tags::GreenPointer)) {
            pickups_.push_back({PickupKind::Ring, t.position(), t.forward()});
        } else if (obj.CompareTag(names::tags::Star)) {
            pickups_.push_back({PickupKind::Star, t.position(), t.forward()});
        } else if (auto* gate = obj.GetComponent<Checkpoint>()) {
            pickups_.push_back({PickupKind::Gate, t.position(), t.forward(), gate});
        }
    });
    planner_.SetObstacles(std::move(obstacles));
}

PickupCounts Pilot::Count(bool doneOnly) const {
    PickupCounts n;
    for (const Pickup& p : pickups_) {
        if (doneOnly && !p.done) continue;
        switch (p.kind) {
            case PickupKind::Ring:
                ++n.rings;
                break;
            case PickupKind::Star:
                ++n.stars;
                break;
            case PickupKind::Gate:
                ++n.gates;
                break;
        }
    }
    return n;
}

int Pilot::ActiveTask() const {
    for (size_t i = 0; i < tasks_.size(); ++i)
        if (tasks_[i].task->activeSelf()) return static_cast<int>(i);
    return -1;
}

bool Pilot::HandleScreens() {
    if (schemeChecked_) return false;
    // As a player would: pick the buttons in the first-run chooser, then skip the cut-scene.
    if (!choiceTried_) {
        if (auto* chooser = engine().FindObjectOfType<VehicleSettings>()) {
            choiceTried_ = true;
            std::string why;
            engine::Transform* choice = chooser->transform().Find(std::string(names::buttons::ChoicePrefix) +
                                                                  std::string(keys::ControlButtons));
            if (!choice || !engine().ui().Click(choice->gameObject(), &why))
                engine::Log().error("autopilot: cannot pick the buttons in the control chooser: {}", why);
            return true;
        }
    }
    if (cutScene_ && cutScene_->Animation_Panel && cutScene_->Animation_Panel->activeInHierarchy()) {
        if (cutScene_->SkipBtn) engine().ui().Click(*cutScene_->SkipBtn);
        return true;
    }
    schemeChecked_ = true;
    if (flight_->controlMode != ControlMode::buttons) {
        engine::Log().info("autopilot: the stored control scheme is not buttons; flying with the buttons");
        flight_->controlMode = ControlMode::buttons;
    }
    return false;
}

// The tutorial's first hint stays up until a finger presses the throttle button; the flags alone do
// not answer it, so once the hint shows, tap the button as a player would (the flight flags are set
// afresh after it in the same frame).
void Pilot::AnswerTakeOffHint() {
    if (hintAnswered_ || !tutorial_ || !tutorial_->stepOne || !tutorial_->stepOne->activeInHierarchy())
        return;
    hintAnswered_ = true;
    engine::GameObject* button =
        engine().Find(names::buttons::SpeedUp);  // once; it is found only while shown
    std::string why = "no button \"" + std::string(names::buttons::SpeedUp) + "\" is shown";
    if (!button || !engine().ui().Press(*button, &why) || !engine().ui().Release(*button, &why))
        engine::Log().warn("autopilot: cannot press the throttle button: {}", why);
}

void Pilot::Update() {
    if (!level_ || !flight_ || !body_) return;
    // A full-screen ad covers every button and freezes the game: wait for it to close, as a player
    // would, instead of pressing into it.
    const bool adShowing = ads_ && ads_->showingFullScreen();
    if (adShowing || UIManager::gameComplete || HandleScreens()) {
        FlightControl::ReleaseAll(*flight_);
        return;
    }
    AnswerTakeOffHint();
    if (player_ && player_->progressbarchild && player_->progressbarchild->fillAmount >= 1) parked_ = true;
    if (body_->isKinematic) {
        // Held by the mission (a ring's hook, a filled pad, the destination): keep the power for a
        // hover, so the helicopter stays put when it is let go.
        heldTask_ = std::max(heldTask_, ActiveTask());
        control_.HoldPower(*flight_, *body_);
        return;
    }
    const Intent wanted = Decide();
    if (wanted != intent_) Replan(wanted);
    Follow();
}

Pilot::Intent Pilot::Decide() {
    const int active = ActiveTask();
    Intent hover{body_->transform().position(), true, kWaitKey};
    if (active >= 0) {
        const TaskPlan& t = tasks_[static_cast<size_t>(active)];
        const bool done = t.zone == Zone::Board || (t.zone == Zone::Park && parked_) || heldTask_ == active;
        if (done) return Intent{hover.target, true, kHoverKeyBase + active};
        return Intent{t.target, false, active, t.zone == Zone::Ring};
    }
    engine::GameObject* destination = level_->FinalDestinationPanel;
    if (destination && destination->activeInHierarchy()) {
        const Vec3 at = destination->transform().position();
        return Intent{Vec3(at.x, std::max(at.y, kLowestTarget), at.z), false, kDestinationKey};
    }
    return hover;
}

void Pilot::Replan(const Intent& intent) {
    intent_ = intent;
    route_.clear();
    next_ = 0;
    const Vec3 here = body_->transform().position();
    legStart_ = here;
    if (intent.hover) {
        route_.push_back({here, 0, -1});
        return;
    }
    const Vec3 start(here.x, std::max(here.y, kCruiseHeight), here.z);
    const Vec3 above(intent.target.x, std::max(intent.target.y, kCruiseHeight), intent.target.z);
    planner_.Plan(start, above, scratch_);
    if (scratch_.empty()) {
        engine::Log().warn("autopilot: no way around the hurdles to ({}, {}); flying straight", above.x,
                           above.z);
        scratch_.push_back(above);
    }
    for (const Vec3& p : scratch_) route_.push_back({p, kCruiseSpeed, -1});
    // Descend along the last leg when nothing is in the way, else straight down from above.
    const Vec3 before = route_.size() >= 2 ? route_[route_.size() - 2].at : here;
    if (!intent.fromAbove && planner_.Clear(before, intent.target))
        route_.back().at = intent.target;
    else
        route_.push_back({intent.target, 0, -1});
    InsertPickups(here);
    route_.back().speed = 0;
    engine::Log().debug("autopilot: t={:.1f} goal {} at ({:.0f}, {:.0f}, {:.0f}) through {} points",
                        engine().time().time, intent.key, intent.target.x, intent.target.y, intent.target.z,
                        route_.size());
    for (size_t i = 0; i + 1 < route_.size(); ++i)
        if (route_[i].pickup < 0)
            route_[i].speed = CornerSpeed(i == 0 ? here : route_[i - 1].at, route_[i].at, route_[i + 1].at);
    if (intent.fromAbove && route_.size() >= 2) route_[route_.size() - 2].speed = 0;
}

float Pilot::SpareSeconds(float extraMetres) const {
    const Vec3 here = body_->transform().position();
    float metres = extraMetres;
    Vec3 at = here;
    for (size_t i = next_; i < route_.size(); ++i) {
        metres += glm::distance(at, route_[i].at);
        at = route_[i].at;
    }
    float seconds = 0;
    const int active = std::max(ActiveTask(), 0);
    for (size_t i = static_cast<size_t>(active); i < tasks_.size(); ++i) {
        if (i > static_cast<size_t>(active)) metres += glm::distance(tasks_[i - 1].target, tasks_[i].target);
        switch (tasks_[i].zone) {
            case Zone::Ring:
                seconds += kTimedTaskSeconds;
                break;
            case Zone::Park:
                seconds += kParkSeconds + kDestinationSeconds;
                if (level_->FinalDestinationPanel)
                    metres += glm::distance(tasks_[i].target,
                                            level_->FinalDestinationPanel->transform().position());
                break;
            case Zone::Circle:
                seconds += kCircleSeconds;
                break;
            case Zone::Board:
                break;
        }
    }
    return level_->time - seconds - metres / kPlanSpeed - kReserveSeconds;
}

void Pilot::InsertPickups(const Vec3& from) {
    for (;;) {
        int bestPickup = -1;
        size_t bestAt = 0;
        float bestDetour = 0;
        Vec3 bestLineUp{0};
        for (size_t p = 0; p < pickups_.size(); ++p) {
            const Pickup& pick = pickups_[p];
            const bool planned = std::any_of(route_.begin(), route_.end(), [&](const Waypoint& w) {
                return w.pickup == static_cast<int>(p);
            });
            if (pick.done || planned || (pick.gate && !pick.gate->gameObject().activeInHierarchy())) continue;
            const float limit = pick.kind == PickupKind::Star
                                    ? kStarDetour
                                    : (pick.kind == PickupKind::Gate ? kGateDetour : kRingDetour);
            // Not on the final leg into the zone: a detour there would leave its descent unchecked.
            if (!planner_.Free(pick.at)) continue;
            for (size_t i = 0; i + 1 < route_.size(); ++i) {
                const Vec3 a = i == 0 ? from : route_[i - 1].at, b = route_[i].at;
                // Only pickups that lie along the leg: doubling back costs more than its distance.
                const Vec2 leg = Flat(b - a);
                const float along = glm::dot(Flat(pick.at - a), leg) / std::max(glm::dot(leg, leg), 1.f);
                if (along < kAlongMin || along > kAlongMax) continue;
                // A ring is lined up from the side it is approached from, or else taken as it comes.
                Vec3 lineUp = pick.at;
                if (pick.kind == PickupKind::Ring) {
                    const float side = glm::dot(pick.at - a, pick.facing) >= 0 ? 1.f : -1.f;
                    const Vec3 before = pick.at - pick.facing * side * kRingLineUp;
                    if (planner_.Free(before)) lineUp = before;
                }
                const float detour = glm::distance(a, lineUp) + glm::distance(lineUp, pick.at) +
                                     glm::distance(pick.at, b) - glm::distance(a, b);
                if (detour > limit || (bestPickup >= 0 && detour >= bestDetour)) continue;
                if (!planner_.Clear(a, lineUp) || !planner_.Clear(lineUp, pick.at) ||
                    !planner_.Clear(pick.at, b))
                    continue;
                bestPickup = static_cast<int>(p);
                bestAt = i;
                bestDetour = detour;
                bestLineUp = lineUp;
            }
        }
        if (bestPickup < 0 || SpareSeconds(bestDetour) < 0) return;
        const auto at = route_.begin() + static_cast<std::ptrdiff_t>(bestAt);
        route_.insert(at, {pickups_[static_cast<size_t>(bestPickup)].at, kPickupSpeed, bestPickup});
        if (bestLineUp != pickups_[static_cast<size_t>(bestPickup)].at)
            route_.insert(route_.begin() + static_cast<std::ptrdiff_t>(bestAt),
                          {bestLineUp, kPickupSpeed, -1});
    }
}

void Pilot::Follow() {
    const Vec3 here = body_->transform().position();
    // Pass-through points are done once reached or once the helicopter is beyond them.
    while (next_ + 1 < route_.size()) {
        const Waypoint& w = route_[next_];
        const Vec3 from = next_ == 0 ? legStart_ : route_[next_ - 1].at;
        const float across = glm::length(Flat(w.at - here));
        if (w.speed <= 0) {
            // A stop: settled over it, not merely passing.
            if (across > kSettled || glm::length(body_->velocity()) > kSettledSpeed) break;
        } else if (across >= kReached && glm::dot(Flat(here - w.at), Flat(w.at - from)) <= 0) {
            break;
        }
        if (w.pickup >= 0) pickups_[static_cast<size_t>(w.pickup)].done = true;
        ++next_;
    }
    // Drifted off the planned legs (wide turns): the straight way on may now cross a hurdle.
    const double now = engine().time().time;
    const Vec3 probe(here.x, std::max(here.y, std::min(route_[next_].at.y, kCruiseHeight)), here.z);
    if (!intent_.hover && now >= nextCheck_ && !planner_.Clear(probe, route_[next_].at)) {
        nextCheck_ = now + kRecheckSeconds;
        Replan(intent_);
    }
    const Waypoint& w = route_[next_];
    FlightGoal goal{w.at,
                    w.pickup >= 0 || (next_ + 1 < route_.size() && route_[next_ + 1].pickup >= 0)
                        ? kPickupSpeed
                        : kCruiseSpeed,
                    w.speed};
    // Head for a point a little ahead on the leg, not for its end, so a helicopter that drifted off
    // comes back onto the line that was planned clear of the hurdles.
    const Vec3 from = next_ == 0 ? legStart_ : route_[next_ - 1].at;
    const Vec2 leg = Flat(w.at - from);
    const float legLength = glm::length(leg);
    if (!intent_.hover && legLength > kLookAhead) {
        const Vec2 along = leg / legLength;
        const float at = engine::Clamp(glm::dot(Flat(here - from), along) + kLookAhead, 0, legLength);
        const Vec2 carrot = Flat(from) + along * at;
        goal.steerElsewhere = at < legLength;
        goal.steerAt = Vec3(carrot.x, w.at.y, carrot.y);
    }
    const bool last = next_ + 1 == route_.size();
    if (last && !intent_.hover) {
        // Glide down to the zone rather than dropping early and skimming the ground.
        const float across = glm::length(Flat(w.at - here));
        goal.point.y = std::min(std::max(here.y, w.at.y), w.at.y + std::max(0.f, across - 4) * kGlideSlope);
    }
    // A leg that starts low climbs clear of the ground first.
    if (legStart_.y < kTakeOffHeight && here.y < kTakeOffHeight && goal.point.y >= kTakeOffHeight)
        goal.point = Vec3(here.x, goal.point.y, here.z);
    control_.Steer(*flight_, *body_, goal);
}

void Pilot::Describe(engine::ClassBuilder<Pilot>& c) {
    c.Field("parked_", &Pilot::parked_, engine::FieldKind::State)
        .Field("heldTask_", &Pilot::heldTask_, engine::FieldKind::State);
}

AIRLIFT_REGISTER(Pilot);

}  // namespace game
