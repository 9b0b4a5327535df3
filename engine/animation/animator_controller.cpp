#include "engine/animation/animator_controller.h"

namespace engine {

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

const FieldTable<RuntimeAnimatorController> RuntimeAnimatorController::fields{
    {"parameters", &RuntimeAnimatorController::parameters}, {"layers", &RuntimeAnimatorController::layers}};

}  // namespace engine
