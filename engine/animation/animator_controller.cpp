/*
 * Resolves the state and parameter names of an animator controller into indices, and lists the
 * fields of the content types. Resolved() calls Resolve() when nothing valid is cached or when
 * ShapeMatches() finds that the counts of parameters, states, transitions or conditions changed.
 * The cache is mutable, so const callers can fill it, and a later Resolve() overwrites it in place
 * behind references already handed out. Edits that keep the counts, such as a rename, need
 * ForgetResolved() first.
 */
#include "engine/animation/animator_controller.h"

namespace engine {

namespace {

// Duplicate names resolve to the lowest index; a name that no state has gives kNone.
int FirstState(const AnimatorControllerLayer& layer, const std::string& name) {
  for (size_t i = 0; i < layer.states.size(); ++i)
    if (layer.states[i].name == name) return static_cast<int>(i);
  return ResolvedAnimatorController::kNone;
}

// With duplicate names, `last` picks the winner: among Speed, Jump, Speed a lookup of Speed gives
// 0 when it is false and 2 when it is true. Speed parameters use the first, conditions the last.
int Param(const std::vector<AnimatorControllerParameter>& params, const std::string& name, bool last) {
  int found = ResolvedAnimatorController::kNone;
  for (size_t k = 0; k < params.size(); ++k) {
    if (params[k].name != name) continue;
    found = static_cast<int>(k);
    if (!last) break;
  }
  return found;
}

// Flattens the counts in the order ShapeMatches() reads them, so the two must change together. A
// layer of 2 states and 3 transitions with 1, 0 and 2 conditions gives 2, 3, 1, 0, 2.
void ShapeOf(const RuntimeAnimatorController& c, std::vector<size_t>& out) {
  out.clear();
  for (const AnimatorControllerLayer& layer : c.layers) {
    out.push_back(layer.states.size());
    out.push_back(layer.transitions.size());
    for (const AnimatorTransition& t : layer.transitions) out.push_back(t.conditions.size());
  }
}

}  // namespace

bool RuntimeAnimatorController::ShapeMatches() const {
  if (resolved_.parameter_count != parameters.size()) return false;
  size_t i = 0;
  const std::vector<size_t>& shape = resolved_.shape;
  for (const AnimatorControllerLayer& layer : layers) {
    // The bound is tested first, as a layer added since the last resolve would read past the
    // stored counts.
    if (i + 2 > shape.size() || shape[i] != layer.states.size() || shape[i + 1] != layer.transitions.size()) return false;
    i += 2;
    if (i + layer.transitions.size() > shape.size()) return false;
    for (const AnimatorTransition& t : layer.transitions)
      if (shape[i++] != t.conditions.size()) return false;
  }
  // Entries left over mean that layers were removed.
  return i == shape.size();
}

const ResolvedAnimatorController& RuntimeAnimatorController::Resolved() const {
  if (!resolved_valid_ || !ShapeMatches()) Resolve();
  return resolved_;
}

void RuntimeAnimatorController::Resolve() const {
  using R = ResolvedAnimatorController;
  R& r = resolved_;
  r.layers.resize(layers.size());
  r.conditions.clear();
  r.trigger_params.clear();
  for (size_t l = 0; l < layers.size(); ++l) {
    const AnimatorControllerLayer& layer = layers[l];
    R::Layer& out = r.layers[l];
    // resize() keeps existing layers with their old contents, so their arrays are emptied before
    // they are filled again.
    out.first_of_name.clear();
    out.speed_param.clear();
    out.transitions.clear();
    for (const AnimatorState& st : layer.states) {
      out.first_of_name.push_back(FirstState(layer, st.name));
      const int k = st.speed_parameter.empty() ? R::kNone : Param(parameters, st.speed_parameter, false);
      // An empty name stays kNone, while a name without a parameter becomes kUnknown, so the two
      // cases stay distinct.
      out.speed_param.push_back(st.speed_parameter.empty() || k >= 0 ? k : R::kUnknown);
    }
    for (const AnimatorTransition& t : layer.transitions) {
      R::Transition rt;
      // Tested before the lookup, so a state that is itself named Any cannot be a specific source.
      rt.from = t.from == "Any" ? R::kAnyState : FirstState(layer, t.from);
      rt.to = FirstState(layer, t.to);
      rt.exit_time = t.exit_time;
      rt.has_exit_time = t.has_exit_time;
      rt.can_transition_to_self = t.can_transition_to_self;
      // Ranges are half-open, into arrays shared by the layers: after 3 earlier conditions, a
      // transition with 2 gets 3 to 5.
      rt.conditions_begin = static_cast<int>(r.conditions.size());
      rt.triggers_begin = static_cast<int>(r.trigger_params.size());
      for (const AnimatorCondition& c : t.conditions) {
        r.conditions.push_back({Param(parameters, c.parameter, true), c.mode, c.threshold});
        // The condition tests one parameter, but every trigger with its name is listed, duplicates
        // included.
        for (size_t k = 0; k < parameters.size(); ++k) {
          if (parameters[k].type == AnimatorControllerParameterType::Trigger && parameters[k].name == c.parameter)
            r.trigger_params.push_back(static_cast<int>(k));
        }
      }
      rt.conditions_end = static_cast<int>(r.conditions.size());
      rt.triggers_end = static_cast<int>(r.trigger_params.size());
      out.transitions.push_back(rt);
    }
  }
  r.parameter_count = parameters.size();
  ShapeOf(*this, r.shape);
  resolved_valid_ = true;
}

const FieldTable<AnimatorControllerParameter> AnimatorControllerParameter::fields{
    {"name", &AnimatorControllerParameter::name},
    {"type", &AnimatorControllerParameter::type},
    {"default_float", &AnimatorControllerParameter::default_float},
    {"default_int", &AnimatorControllerParameter::default_int},
    {"default_bool", &AnimatorControllerParameter::default_bool}};

const FieldTable<AnimationEvent> AnimationEvent::fields{{"time", &AnimationEvent::time},
                                                        {"function", &AnimationEvent::function},
                                                        {"string_parameter", &AnimationEvent::string_parameter},
                                                        {"float_parameter", &AnimationEvent::float_parameter},
                                                        {"int_parameter", &AnimationEvent::int_parameter},
                                                        {"has_float", &AnimationEvent::has_float},
                                                        {"has_int", &AnimationEvent::has_int}};

const FieldTable<AnimatorState> AnimatorState::fields{
    {"name", &AnimatorState::name}, {"clip", &AnimatorState::clip},   {"length", &AnimatorState::length},
    {"loop", &AnimatorState::loop}, {"speed", &AnimatorState::speed},
    {"speed_parameter", &AnimatorState::speed_parameter}, {"events", &AnimatorState::events}};

const FieldTable<AnimatorCondition> AnimatorCondition::fields{{"parameter", &AnimatorCondition::parameter},
                                                              {"mode", &AnimatorCondition::mode},
                                                              {"threshold", &AnimatorCondition::threshold}};

const FieldTable<AnimatorTransition> AnimatorTransition::fields{
    {"from", &AnimatorTransition::from},
    {"can_transition_to_self", &AnimatorTransition::can_transition_to_self},
    {"to", &AnimatorTransition::to},
    {"conditions", &AnimatorTransition::conditions},
    {"has_exit_time", &AnimatorTransition::has_exit_time},
    {"exit_time", &AnimatorTransition::exit_time}};

const FieldTable<AnimatorControllerLayer> AnimatorControllerLayer::fields{
    {"name", &AnimatorControllerLayer::name},
    {"default_weight", &AnimatorControllerLayer::default_weight},
    {"default_state", &AnimatorControllerLayer::default_state},
    {"states", &AnimatorControllerLayer::states},
    {"transitions", &AnimatorControllerLayer::transitions}};

// The resolved cache is not listed here; OnAfterDeserialize() rebuilds it from these two.
const FieldTable<RuntimeAnimatorController> RuntimeAnimatorController::fields{
    {"parameters", &RuntimeAnimatorController::parameters}, {"layers", &RuntimeAnimatorController::layers}};

}  // namespace engine
