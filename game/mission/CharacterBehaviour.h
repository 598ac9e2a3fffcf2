#pragma once
// People on the ground. A character has a calm activity (stand, walk or run in a style) and an alert
// script played as timed posture steps. It drives its animator only through the flags "Can*", the
// style IDs "*_ID" and the trigger "Trigger"; the animations themselves do the moving.
#include <map>
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Routine.h"

namespace game {

struct PostureFamily;

class CharacterBehaviour : public engine::Behaviour<CharacterBehaviour> {
    AIRLIFT_CLASS(CharacterBehaviour)
  public:
    enum class kind { Civilian = 0, Soldier = 1 };
    enum class InitialActivity {
        Standing = 0,
        Walking = 1,
        Running = 2,
        Discussion = 3,
        Walk_Discuss = 4,
        Walk_Discus_Walk = 5
    };
    enum class OnAlertActivity {
        None = 0,
        Run_Away = 1,
        Alert_Run_Away = 2,
        Alert_Run_Hide_Run = 3,
        Alert_Handsup = 4,
        Alert_Handsup_Down = 5,
        Alert_Run_Hitting_Dead = 6,
        Alert_HandsUp_Dead = 7
    };
    enum class standing {
        Talking_1 = 0,
        Talking_2 = 1,
        Listening = 2,
        LookAround = 3,
        Claping = 4,
        HandsUp = 5,
        KneelDown = 6,
        HostageDown = 7,
        HostageGun = 8,
        Thinking = 9,
        Cheering = 10
    };
    enum class walking { Walk = 0, WalkCarryBox = 1, WalkPhone = 2, WalkWithGun = 3 };
    enum class running { RunNormal = 0, RunCarryBox = 1, RunWithGun = 2, RunHandBack = 3 };
    enum class shooting {
        ShootOnce = 0,
        ShootBurst = 1,
        ShootAdditive = 2,
        ShootBurstLong = 3,
        ShootGrenade = 4
    };
    enum class death { DeadLeft = 0, DeadRight = 1, DeadBurst = 2 };
    enum class hit { HitLeft = 0, HitRight = 1, HitFront = 2 };
    enum class Movement {
        Talking_1 = 0,
        Talking_2 = 1,
        Listening = 2,
        LookAround = 3,
        Claping = 4,
        HandsUp = 5,
        KneelDown = 6,
        HostageDown = 7,
        HostageGun = 8,
        Thinking = 9,
        Cheering = 10,
        Walk = 11,
        WalkCarryBox = 12,
        WalkPhone = 13,
        WalkWithGun = 14,
        RunCarryBox = 15,
        RunWithGun = 16,
        ShootOnce = 17,
        ShootBurst = 18,
        ShootAdditive = 19,
        ShootBurstLong = 20,
        ShootGrenade = 21
    };

    // Scene data.
    engine::Animator* Anim = nullptr;
    kind TypeOfCharacter = kind::Civilian;
    InitialActivity Initial_Activity = InitialActivity::Standing;
    OnAlertActivity OnAlert_Activity = OnAlertActivity::None;
    standing Stand = standing::Talking_1;
    walking Walk = walking::Walk;
    running Run = running::RunNormal;
    hit Trigger = hit::HitLeft;
    death Death = death::DeadLeft;
    float OA_standDelay = 0;
    float OA_runDelay = 0;
    // Designer values no operation reads.
    float walkSpeed = 0, runSpeed = 0, runDelay = 0, walkDelay = 0, standDelay = 0, OA_walkDelay = 0;

    // State.
    bool Alert = false;
    /// Style IDs by name, filled when the component starts.
    std::map<std::string, int, std::less<>> MovementOfCharacter;

    void _Standing();
    void _Walking();
    void _BeEasy();
    void _Alerted();

    void Start() override;
    void Update() override;

    static void Describe(engine::ClassBuilder<CharacterBehaviour>& c);

  private:
    void setupIDS();
    void resetAll();
    void SetCurrentMovement(const std::string& AnimName, bool boolOfAnim, const std::string& IDName, int ID);
    void setTrigger(const std::string& TriggerName, int ID);
    void _Running();
    void _RunAway();
    void walker() {}
    void runner() {}
    void stoper() {}
    /// One posture step: family F set to style name N through the ID table.
    void Posture(const PostureFamily& f, std::string_view name);
    void StartCalmActivity();

    engine::Routine Alert_Run_Away();
    engine::Routine Alert_Run_Hide_Run();
    engine::Routine Alert_Handsup();
    engine::Routine Alert_Handsup_dead();
    engine::Routine Alert_Handsup_Down_Up();
    engine::Routine Alert_Run_Hitting_Dead();
};

}  // namespace game
