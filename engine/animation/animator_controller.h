#pragma once
// Animator controllers as content: parameters, layers of named states with lengths and events,
// and transitions on parameters or exit time.
#include <string>
#include <vector>

#include "engine/core/core.h"

namespace engine {

enum class AnimatorControllerParameterType : int { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
ENGINE_ENUM(AnimatorControllerParameterType, Float, Int, Bool, Trigger);

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float default_float = 0;
  int default_int = 0;
  bool default_bool = false;
  static const FieldTable<AnimatorControllerParameter> fields;
};

// A key-frame call: at `time` (normalised, 0..1) of its state, `function` is sent with its argument.
struct AnimationEvent {
  float time = 0;
  std::string function;
  // The argument: none unless one of these is set in content (string, then float, then int wins).
  std::string string_parameter;
  float float_parameter = 0;
  int int_parameter = 0;
  bool has_float = false, has_int = false;
  static const FieldTable<AnimationEvent> fields;
  MessageArg Argument() const;
};

struct AnimatorState {
  std::string name;
  std::string clip;   // clip name; the state's name when empty
  float length = 1;   // clip length in seconds at speed 1
  bool loop = false;
  float speed = 1;
  // A float parameter that multiplies `speed` while the state plays ("" = none).
  std::string speed_parameter;
  std::vector<AnimationEvent> events;
  static const FieldTable<AnimatorState> fields;
};

enum class AnimatorConditionMode : int { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };
ENGINE_ENUM(AnimatorConditionMode, If, IfNot, Greater, Less, Equals, NotEqual);

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
  static const FieldTable<AnimatorCondition> fields;
};

struct AnimatorTransition {
  std::string from;  // a state name, or "Any" for an any-state transition
  std::string to;
  std::vector<AnimatorCondition> conditions;  // all must hold
  bool has_exit_time = false;
  float exit_time = 1;  // normalised time the source state must reach
  bool can_transition_to_self = true;  // any-state transitions only
  static const FieldTable<AnimatorTransition> fields;
};

struct AnimatorControllerLayer {
  std::string name;
  float default_weight = 1;
  std::string default_state;  // the first state when empty
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // checked in order; any-state ones first
  static const FieldTable<AnimatorControllerLayer> fields;
};

// What `animation_clips()` lists: one entry per distinct clip.
struct AnimationClipInfo {
  std::string name;
  float length = 0;
};

// Engine-internal: a controller's transitions with their names resolved to indices (a state's
// place among its layer's states, a parameter's among the parameters) and what a step tests of
// them, in compact arrays: every animator playing the controller reads them at each step.
struct ResolvedAnimatorController {
  static constexpr int kNone = -1;      // no state or parameter of that name (or, for a speed, none named)
  static constexpr int kUnknown = -2;   // a speed parameter named that does not exist
  // Transition::from of an any-state transition: apart from kNone, as a transition from a state
  // the layer does not have never fires.
  static constexpr int kAnyState = -3;
  struct Transition {
    int from = kNone;  // the first state of the source's name, or kAnyState
    int to = kNone;    // the first state of the target's name
    // This transition's entries in `conditions` and `trigger_params`.
    int conditions_begin = 0, conditions_end = 0;
    int triggers_begin = 0, triggers_end = 0;
    float exit_time = 1;
    bool has_exit_time = false;
    bool can_transition_to_self = true;
  };
  struct Condition {
    int param = kNone;  // the last parameter of its name
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
  };
  struct Layer {
    std::vector<int> first_of_name;  // by state: the first state with the same name
    std::vector<int> speed_param;    // by state: its speed parameter, kNone or kUnknown
    std::vector<Transition> transitions;
  };
  std::vector<Layer> layers;
  std::vector<Condition> conditions;
  std::vector<int> trigger_params;  // the trigger parameters each transition resets when taken

  // The shape it was resolved for: a controller edited into another shape is resolved again.
  size_t parameter_count = 0;
  std::vector<size_t> shape;  // states and transitions per layer, then conditions per transition
};

class RuntimeAnimatorController : public Object, public ISerializationCallbackReceiver {
 public:
  std::vector<AnimationClipInfo> animation_clips() const;

  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimatorControllerLayer> layers;
  static const FieldTable<RuntimeAnimatorController> fields;

  // Engine-internal: the transitions resolved, from content at load, else at an animator's first
  // bind. Resolved again at a bind when the controller's shape changed, or after Forget (an
  // animator's Rebind): a controller edited by code is read afresh by the animators bound after.
  const ResolvedAnimatorController& Resolved() const;
  // As last resolved, for the steps of bound animators.
  const ResolvedAnimatorController& LastResolved() const { return resolved_valid_ ? resolved_ : Resolved(); }
  void ForgetResolved() const { resolved_valid_ = false; }
  void OnAfterDeserialize() override { Resolve(); }
  void OnBeforeSerialize() override {}

 private:
  void Resolve() const;
  bool ShapeMatches() const;
  mutable ResolvedAnimatorController resolved_;
  mutable bool resolved_valid_ = false;
};

}  // namespace engine
