#include "game/mission/joint.h"

#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"

namespace game {

AIRLIFT_REGISTER(joint);

namespace {
// Cargo objects, or objects still carrying the editor's default name for a new empty object.
bool IsCargo(const engine::GameObject& o) {
    return o.name == "cargo" || o.name == "GameObject";
}
}  // namespace

void joint::OnTriggerEnter(const engine::Contact& c) {
    if (!c.other || !IsCargo(*c.other)) return;
    gameObject().AddComponent<engine::CharacterJoint>();
    gameObject().GetComponent<engine::CharacterJoint>()->connectedBody =
        c.other->GetComponent<engine::Rigidbody>();
}

}  // namespace game
