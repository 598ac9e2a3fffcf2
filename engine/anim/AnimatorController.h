#pragma once
// Animation controllers as data: named parameters (flags, numbers, triggers), states that each play
// a clip on a timeline, transitions between states guarded by parameter conditions, and clip events
// that call an operation of a component by name at a given time.
//
// A controller is built once (in code or from a JSON file), checked, and shared by every Animator
// that plays it; names are resolved to indices when it is built, so nothing looks a name up per frame.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/AssetFields.h"
#include "engine/core/Value.h"

namespace engine {

class DataReader;

enum class ParamType { Bool, Float, Int, Trigger };

struct AnimParameter {
    std::string name;
    ParamType type = ParamType::Bool;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

/// An operation called by name on the animated object's components when the clip passes `time`.
struct AnimEvent {
    float time = 0;
    std::string function;
    /// Passed when the operation takes one argument; empty for none.
    Value argument;
};

struct AnimClip {
    /// Seconds at speed 1; 0 is a still pose.
    float length = 1;
    bool loop = false;
    /// Sorted by time once the controller is built.
    std::vector<AnimEvent> events;
};

struct AnimState {
    std::string name;
    AnimClip clip;
    float speed = 1;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimCondition {
    int parameter = -1;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimTransition {
    /// Source state index, or kAnyState.
    int from = -1;
    int to = -1;
    std::vector<AnimCondition> conditions;
    /// When set, the transition also waits until the source clip's normalised time reaches exitTime.
    bool hasExitTime = false;
    float exitTime = 1;
    /// An any-state transition into the state already playing restarts it only when this is set.
    bool canTransitionToSelf = false;
};

class AnimatorController {
  public:
    static constexpr int kAnyState = -1;

    std::string name;
    std::vector<AnimParameter> parameters;
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;
    int defaultState = 0;

    /// -1 when there is no such parameter or state.
    int ParameterIndex(std::string_view param) const;
    int StateIndex(std::string_view state) const;

    /// Checks the controller and sorts clip events; returns an error message, or empty when usable.
    std::string Validate();

    /// Reads and checks a controller (see AnimatorController.cpp for the layout); throws DataError
    /// naming the file, the field and the reason.
    static AnimatorController Read(const DataReader& r);
    /// Read over parsed JSON named `source`; nullopt after logging the error.
    static std::optional<AnimatorController> FromJson(const nlohmann::json& j, std::string_view source);
};

/// Controllers by name, shared by every animator that plays them.
class AnimatorControllerLibrary {
  public:
    static AnimatorControllerLibrary& Get();
    /// Adds a controller, or replaces one of the same name for later look-ups (animators already
    /// playing the old one keep it). The returned pointer stays valid for the run; null (logged) when
    /// the controller does not validate.
    const AnimatorController* Add(AnimatorController controller);
    /// Null (logged) when there is no such controller.
    const AnimatorController* Find(std::string_view name) const;

  private:
    std::unordered_map<std::string, const AnimatorController*> byName_;
    std::vector<std::unique_ptr<AnimatorController>> owned_;
};

/// Controller fields in the class tables, by controller name.
template <>
struct FieldCodec<const AnimatorController*>
    : NamedAssetCodec<AnimatorController, AnimatorControllerLibrary> {};

}  // namespace engine
