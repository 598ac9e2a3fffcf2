#pragma once
// Plays an AnimatorController on its object: keeps the parameter values, the current state and its
// clip time, takes the first transition whose conditions hold, and calls the clip events' operations
// on the object's components through their class tables.
//
// It advances after every Update, scheduled call and routine of the frame (in LateUpdate), on game
// time, so a parameter set anywhere during a frame is seen in the same frame and a frozen game
// freezes the animation.
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Object.h"

namespace engine {

class Animator : public Behaviour<Animator> {
    AIRLIFT_CLASS(Animator)
  public:
    /// Playback rate of every state.
    float speed = 1;

    const AnimatorController* controller() const { return controller_; }
    /// Starts the controller from its default state with default parameter values.
    void SetController(const AnimatorController* controller);
    /// Sets the controller by library name (designer data); logs when it is unknown.
    void SetControllerName(const std::string& name);

    // Parameters by name. A name the controller lacks, or of another type, is logged and ignored
    // (getters then return false or 0).
    void SetBool(const std::string& param, bool value);
    bool GetBool(const std::string& param) const;
    void SetFloat(const std::string& param, float value);
    float GetFloat(const std::string& param) const;
    void SetInteger(const std::string& param, int value);
    int GetInteger(const std::string& param) const;
    /// A float parameter by its index in the controller (AnimatorController::ParameterIndex), for
    /// readers on frame paths; 0 when the index is out of range.
    float FloatAt(int index) const {
        return index >= 0 && static_cast<size_t>(index) < slots_.size() ? slots_[static_cast<size_t>(index)].f
                                                                        : 0.f;
    }
    /// Raises a trigger; it stays raised until a transition uses it or ResetTrigger clears it.
    void SetTrigger(const std::string& param);
    void ResetTrigger(const std::string& param);
    /// True while the trigger is raised and not yet used.
    bool IsTriggerSet(const std::string& param) const;

    /// Jumps to a state by name, clip time 0.
    void Play(const std::string& state);
    std::string currentStateName() const;
    int currentState() const { return state_; }
    /// Seconds into the current state's clip.
    float stateTime() const { return static_cast<float>(time_); }
    /// Clip time over clip length (1 for a still pose).
    float normalizedTime() const;

    void LateUpdate() override;

    static void Describe(ClassBuilder<Animator>& c);

  private:
    struct Slot {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct EventTarget {
        const ClassInfo* cls;
        const Operation* op;
    };
    struct EventReceivers {
        std::vector<EventTarget> targets;
        size_t componentCount = static_cast<size_t>(-1);  // of the object when resolved
    };

    /// Slot of a parameter of the given type; null (logged) when absent or of another type.
    Slot* SlotFor(const std::string& param, ParamType type, bool isTrigger = false);
    const Slot* SlotFor(const std::string& param, ParamType type, bool isTrigger = false) const;
    void Enter(int state);
    void Advance(double dt);
    void FireEvents(double lo, double hi, bool inclusive);
    void Fire(size_t flatIndex, const AnimEvent& e);
    bool ConditionsHold(const AnimTransition& t) const;
    void TakeTransitions();

    const AnimatorController* controller_ = nullptr;
    std::vector<Slot> slots_;
    std::vector<size_t> eventOffset_;  // first flat event index of each state
    std::vector<EventReceivers> receivers_;
    int state_ = -1;
    double time_ = 0;
    bool fresh_ = false;    // the state was just entered: events at time 0 are still due
    uint32_t entries_ = 0;  // counts state entries, so an event that switches state stops the rest
};

}  // namespace engine
