#pragma once
// An animation controller with the parameters people on the ground are driven by; one still pose is
// enough to watch them.
#include "engine/anim/AnimatorController.h"

namespace mission_test {

inline const engine::AnimatorController* PeopleController() {
    static const engine::AnimatorController* c = [] {
        using engine::ParamType;
        engine::AnimatorController ctl;
        ctl.name = "TestPeople";
        for (const char* flag : {"CanStand", "CanWalk", "CanRun", "CanDead", "CanShoot"})
            ctl.parameters.push_back({flag, ParamType::Bool});
        for (const char* id : {"Stand_ID", "Walk_ID", "Run_ID", "Death_ID", "Shoot_ID", "Trigger_ID"})
            ctl.parameters.push_back({id, ParamType::Float});
        for (const char* trigger : {"Trigger", "Call"})
            ctl.parameters.push_back({trigger, ParamType::Trigger});
        ctl.states.push_back({"Pose", {0, false, {}}, 1});
        return engine::AnimatorControllerLibrary::Get().Add(std::move(ctl));
    }();
    return c;
}

}  // namespace mission_test
