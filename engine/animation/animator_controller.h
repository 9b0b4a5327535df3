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

class RuntimeAnimatorController : public Object {
 public:
  std::vector<AnimationClipInfo> animation_clips() const;

  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimatorControllerLayer> layers;
  static const FieldTable<RuntimeAnimatorController> fields;
};

}  // namespace engine
