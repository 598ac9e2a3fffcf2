/*
 * Pauses and resumes the parent vehicle's path mover from trigger contacts. Start looks the mover
 * up once, a contact's start pauses it immediately with the traffic sound, and a contact's end
 * schedules Delay, which resumes it.
 */
#include "game/mission/TrafficController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/path/PathFollower.h"
#include "game/audio/SoundController.h"
#include "game/core/Names.h"

namespace game {

AIRLIFT_REGISTER(TrafficController);

namespace {
// Both handlers share this test, so what can pause the vehicle is also what can set it going
// again.
bool StopsTraffic(const engine::Contact& c) {
    return c.other &&
           (c.other->CompareTag(names::tags::Player) || c.other->CompareTag(names::tags::TrafficVehicle));
}
}  // namespace

void TrafficController::Start() {
    engine::Transform* parent = transform().parent();
    ho_move = parent ? parent->gameObject().GetComponent<engine::PathFollower>() : nullptr;
    // Not fatal: the handlers check the mover, and the sound still plays without one.
    if (!ho_move)
        engine::Log().error("TrafficController on '{}' has no path mover on its parent", gameObject().name);
    soundController = engine().FindObjectOfType<SoundController>();
}

void TrafficController::OnTriggerEnter(const engine::Contact& c) {
    if (!StopsTraffic(c)) return;
    if (soundController) soundController->TrafficSound();
    if (ho_move) ho_move->Pause();
}

void TrafficController::OnTriggerExit(const engine::Contact& c) {
    if (StopsTraffic(c)) Invoke("Delay", 2);
}

void TrafficController::Delay() {
    if (ho_move) ho_move->Resume();
}

void TrafficController::Describe(engine::ClassBuilder<TrafficController>& c) {
    using engine::FieldKind;
    // Invoke in OnTriggerExit uses the name "Delay", so the two must match.
    c.Field("ho_move", &TrafficController::ho_move, FieldKind::State)
        .Field("soundController", &TrafficController::soundController, FieldKind::State)
        .Op("Delay", &TrafficController::Delay);
}

}  // namespace game
