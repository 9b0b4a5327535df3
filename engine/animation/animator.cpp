#include "engine/animation/animator.h"

#include "engine/app/app.h"
#include "engine/core/frame_hooks.h"
#include "engine/core/scratch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace engine {

namespace {

void SendToObject(Ref<GameObject> target, std::string_view message, const MessageArg& arg) {
  // The by-name path of content-wired calls: every component declaring the message, in component
  // order; none declaring it logs an error, as SendMessage with RequireReceiver does.
  detail::SendCall(target, message, arg);
}

// Animators step every frame once awake; legacy animations and directors only while they play.
// Each animator's entry says whether it is active and enabled, kept by its enable and disable
// messages (the engine sends them at every such change, and OnEnable follows Awake whenever the
// animator is still on): the phase reads neither the many that are off (culled, or pooled with
// their objects) nor their objects' flags to learn it.
struct ListedAnimator {
  Ref<Animator> animator;
  bool on = false;
};
struct AnimatorList {
  std::vector<ListedAnimator> entries;
  bool has_destroyed = false;  // an entry's animator is gone: the list is compacted after the phase
};
AnimatorList& Animators() {
  static AnimatorList list;
  return list;
}
std::vector<Ref<Animation>>& PlayingAnimations() {
  static std::vector<Ref<Animation>> list;
  return list;
}
std::vector<Ref<PlayableDirector>>& PlayingDirectors() {
  static std::vector<Ref<PlayableDirector>> list;
  return list;
}

template <class T, class Keep>
void Compact(std::vector<Ref<T>>& list, Keep keep) {
  size_t w = 0;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] && keep(*list[i])) list[w++] = list[i];
  list.resize(w);
}

void ClearLists() {
  Animators() = AnimatorList{};
  PlayingAnimations().clear();
  PlayingDirectors().clear();
}

// A new runtime's lists start with room for a crowded run's animators (each enemy, pooled or not,
// has one; 48 KiB), so that the crowd building up does not grow them step by step.
void StartLists() {
  ClearLists();
  Animators().entries.reserve(4096);
}

[[maybe_unused]] const bool kAnimationHooks =
    detail::RegisterFrameHook(detail::FramePhase::kAnimation, 0, &AnimationPhase) &&
    detail::RegisterRuntimeHook(detail::RuntimeEvent::kCreated, 0, &StartLists) &&
    detail::RegisterRuntimeHook(detail::RuntimeEvent::kDestroyed, 0, &ClearLists);

}  // namespace

void AnimationPhase() {
  const float dt = Time::delta_time();
  // Objects created by an event handler start stepping next frame: only the entries present now run.
  AnimatorList& animators = Animators();
  const size_t n_animators = animators.entries.size();
  for (size_t i = 0; i < n_animators; ++i) {
    // An event handler may add entries (and so move the list): read it afresh at each step.
    if (!animators.entries[i].on) continue;
    if (Animator* a = animators.entries[i].animator.get()) a->Step(dt * a->speed_);
  }
  if (animators.has_destroyed) {
    animators.has_destroyed = false;
    std::vector<ListedAnimator>& list = animators.entries;
    size_t w = 0;
    for (size_t i = 0; i < list.size(); ++i) {
      Animator* a = list[i].animator.get();
      if (!a) continue;
      a->phase_index_ = static_cast<int>(w);
      list[w++] = list[i];
    }
    list.resize(w);
  }

  auto& animations = PlayingAnimations();
  const size_t n_animations = animations.size();
  for (size_t i = 0; i < n_animations; ++i) {
    Ref<Animation> a = animations[i];
    if (a) a->Step(dt);
  }
  Compact(animations, [](Animation& a) {
    if (a.is_playing()) return true;
    a.listed_ = false;
    return false;
  });

  auto& directors = PlayingDirectors();
  const size_t n_directors = directors.size();
  for (size_t i = 0; i < n_directors; ++i) {
    Ref<PlayableDirector> d = directors[i];
    if (d) d->Step(dt);
  }
  Compact(directors, [](PlayableDirector& d) {
    if (d.is_playing()) return true;
    d.listed_ = false;
    return false;
  });
}

MessageArg AnimationEvent::Argument() const {
  if (!string_parameter.empty()) return MessageArg{string_parameter};
  if (has_float) return MessageArg{float_parameter};
  if (has_int) return MessageArg{int_parameter};
  return MessageArg{};
}

std::vector<AnimationClipInfo> RuntimeAnimatorController::animation_clips() const {
  std::vector<AnimationClipInfo> out;
  for (const auto& layer : layers) {
    for (const auto& st : layer.states) {
      const std::string& clip = st.clip.empty() ? st.name : st.clip;
      bool seen = false;
      for (const auto& c : out) seen = seen || c.name == clip;
      if (!seen) out.push_back({clip, st.length});
    }
  }
  return out;
}

void Animator::Awake() {
  EnsureBound();
  std::vector<ListedAnimator>& list = Animators().entries;
  phase_index_ = static_cast<int>(list.size());
  list.push_back({Ref<Animator>(this), false});  // on at its OnEnable
}

void Animator::MarkListed(bool on) {
  std::vector<ListedAnimator>& list = Animators().entries;
  if (phase_index_ < 0 || static_cast<size_t>(phase_index_) >= list.size()) return;
  ListedAnimator& entry = list[static_cast<size_t>(phase_index_)];
  if (entry.animator.get() == this) entry.on = on;
}

void Animator::OnEnable() { MarkListed(true); }
void Animator::OnDisable() { MarkListed(false); }
void Animator::OnDestroy() {
  MarkListed(false);
  Animators().has_destroyed = true;
}

void Animator::WarnOnce(const std::string& key, const std::string& message) {
  if (warned_.insert(key).second) Debug::LogWarning(message);
}

void Animator::EnsureBound() {
  if (bound_ && bound_to_ == controller_) return;
  bound_ = true;
  bound_to_ = controller_;
  layers_.clear();
  params_.clear();
  param_names_.clear();
  last_id_ = 0;
  last_slot_ = 0;
  if (!controller_) return;
  controller_->Resolved();
  params_.reserve(controller_->parameters.size());
  param_names_.reserve(controller_->parameters.size());
  layers_.reserve(controller_->layers.size());
  for (const auto& p : controller_->parameters) {
    ParamValue v{p.type, p.default_float, p.default_int, p.default_bool, StringToHash(p.name)};
    if (p.type == AnimatorControllerParameterType::Trigger) v.b = false;
    params_.push_back(v);
    param_names_.push_back(p.name);
  }
  for (size_t i = 0; i < controller_->layers.size(); ++i) {
    const auto& layer = controller_->layers[i];
    LayerRuntime lr;
    lr.weight = i == 0 ? 1.0f : layer.default_weight;
    if (!layer.states.empty()) {
      lr.state = 0;
      if (!layer.default_state.empty()) {
        const int s = FindState(static_cast<int>(i), layer.default_state);
        if (s >= 0) lr.state = s;
      }
    }
    layers_.push_back(lr);
  }
}

const ResolvedAnimatorController::Layer& Animator::ResolvedLayer(int layer) const {
  const ResolvedAnimatorController& last = controller_->LastResolved();
  const AnimatorControllerLayer& content = controller_->layers[static_cast<size_t>(layer)];
  if (static_cast<size_t>(layer) < last.layers.size()) {
    const ResolvedAnimatorController::Layer& l = last.layers[static_cast<size_t>(layer)];
    if (l.first_of_name.size() == content.states.size() && l.transitions.size() == content.transitions.size()) return l;
  }
  // Edited into another shape since: resolved again.
  return controller_->Resolved().layers[static_cast<size_t>(layer)];
}

void Animator::Rebind() {
  bound_ = false;
  if (controller_) controller_->ForgetResolved();
  EnsureBound();
}

Animator::ParamValue* Animator::FindParam(std::string_view name, AnimatorControllerParameterType want,
                                          bool for_set) {
  EnsureBound();
  if (const int k = ParamIndex(name); k >= 0) return OfType(static_cast<size_t>(k), want);
  // A missing parameter may be asked for at every call (a kind whose controller lacks one that its
  // behaviour sets at each death): the key is built in a string kept for its storage, the message
  // only the first time.
  static std::string key;
  key.assign("param:").append(name);
  if (warned_.count(key) == 0)
    WarnOnce(key, "Animator on '" + game_object()->name() + "': parameter '" + std::string(name) + "' does not exist");
  (void)for_set;
  return nullptr;
}

void Animator::SetFloat(std::string_view name, float v) {
  if (auto* p = FindParam(name, AnimatorControllerParameterType::Float, true)) p->f = v;
}
Animator::ParamValue* Animator::FindParam(int id, AnimatorControllerParameterType want) {
  EnsureBound();
  // Code sets the same parameter every frame: the last id found is tried first (its slot is the
  // first of that id, as the scan below would find).
  if (id == last_id_ && id != 0 && last_slot_ < params_.size()) return OfType(last_slot_, want);
  for (size_t k = 0; k < params_.size(); ++k)
    if (params_[k].id == id) {
      last_id_ = id;
      last_slot_ = k;
      return OfType(k, want);
    }
  WarnOnce("id:" + std::to_string(id), "Animator on '" + game_object()->name() + "': parameter id " +
                                           std::to_string(id) + " does not exist");
  return nullptr;
}

Animator::ParamValue* Animator::OfType(size_t k, AnimatorControllerParameterType want) {
  if (params_[k].type == want) return &params_[k];
  const std::string& name = param_names_[k];
  WarnOnce("type:" + name, "Animator on '" + game_object()->name() + "': parameter '" + name + "' has another type");
  return nullptr;
}

int Animator::ParamIndex(std::string_view name, bool last) const {
  const int id = StringToHash(name);
  int found = -1;
  for (size_t k = 0; k < params_.size(); ++k) {
    if (params_[k].id != id || param_names_[k] != name) continue;
    found = static_cast<int>(k);
    if (!last) break;
  }
  return found;
}

void Animator::SetFloat(int id, float v) {
  if (auto* p = FindParam(id, AnimatorControllerParameterType::Float)) p->f = v;
}
void Animator::SetInteger(std::string_view name, int v) {
  if (auto* p = FindParam(name, AnimatorControllerParameterType::Int, true)) p->i = v;
}
void Animator::SetBool(std::string_view name, bool v) {
  if (auto* p = FindParam(name, AnimatorControllerParameterType::Bool, true)) p->b = v;
}
void Animator::SetTrigger(std::string_view name) {
  if (auto* p = FindParam(name, AnimatorControllerParameterType::Trigger, true)) p->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (auto* p = FindParam(name, AnimatorControllerParameterType::Trigger, true)) p->b = false;
}
float Animator::GetFloat(std::string_view name) {
  auto* p = FindParam(name, AnimatorControllerParameterType::Float, false);
  return p ? p->f : 0.0f;
}
int Animator::GetInteger(std::string_view name) {
  auto* p = FindParam(name, AnimatorControllerParameterType::Int, false);
  return p ? p->i : 0;
}
bool Animator::GetBool(std::string_view name) {
  auto* p = FindParam(name, AnimatorControllerParameterType::Bool, false);
  return p ? p->b : false;
}

int Animator::GetLayerIndex(std::string_view name) {
  EnsureBound();
  if (!controller_) return -1;
  for (size_t i = 0; i < controller_->layers.size(); ++i)
    if (controller_->layers[i].name == name) return static_cast<int>(i);
  return -1;
}

bool Animator::CheckLayer(int layer, std::string_view what) {
  EnsureBound();
  if (layer >= 0 && layer < static_cast<int>(layers_.size())) return true;
  WarnOnce("layer:" + std::to_string(layer), "Animator on '" + game_object()->name() + "': " + std::string(what) +
                                                 ": invalid layer index " + std::to_string(layer));
  return false;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (!CheckLayer(layer, "SetLayerWeight")) return;
  layers_[layer].weight = weight;
}

int Animator::FindState(int layer, std::string_view name) const {
  const auto& states = controller_->layers[layer].states;
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

const AnimatorState* Animator::CurrentState(int layer) const {
  const int s = layers_[layer].state;
  return s < 0 ? nullptr : &controller_->layers[layer].states[s];
}

void Animator::Play(std::string_view state, int layer, float normalized_time) {
  EnsureBound();
  int found_layer = -1, found_state = -1;
  if (layer >= 0) {
    if (!CheckLayer(layer, "Play")) return;
    found_layer = layer;
    found_state = FindState(layer, state);
  } else {
    for (int l = 0; l < static_cast<int>(layers_.size()) && found_state < 0; ++l) {
      found_state = FindState(l, state);
      found_layer = l;
    }
  }
  if (found_state < 0) {
    WarnOnce("state:" + std::string(state), "Animator on '" + game_object()->name() + "': state '" +
                                                std::string(state) + "' could not be found");
    return;
  }
  auto& lr = layers_[found_layer];
  const bool same = lr.state == found_state;
  lr.state = found_state;
  if (std::isinf(normalized_time) && normalized_time < 0) {
    if (!same) lr.normalized_time = 0;
  } else {
    lr.normalized_time = normalized_time;
  }
  lr.fresh = true;
  ++lr.generation;
}

void Animator::Play(int state_hash, int layer, float normalized_time) {
  EnsureBound();
  if (state_hash == 0) {
    const int l = layer < 0 ? 0 : layer;
    if (!CheckLayer(l, "Play")) return;
    auto& lr = layers_[l];
    if (lr.state < 0) return;
    if (!(std::isinf(normalized_time) && normalized_time < 0)) {
      lr.normalized_time = normalized_time;
      lr.fresh = true;
      ++lr.generation;
    }
    return;
  }
  const int first = layer < 0 ? 0 : layer;
  const int last = layer < 0 ? static_cast<int>(layers_.size()) - 1 : layer;
  if (layer >= 0 && !CheckLayer(layer, "Play")) return;
  for (int l = first; l <= last; ++l) {
    for (const auto& st : controller_->layers[l].states) {
      if (StringToHash(st.name) == state_hash) {
        Play(st.name, l, normalized_time);
        return;
      }
    }
  }
  WarnOnce("hash:" + std::to_string(state_hash), "Animator on '" + game_object()->name() + "': state hash " +
                                                     std::to_string(state_hash) + " could not be found");
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) {
  AnimatorStateInfo info;
  if (!CheckLayer(layer, "GetCurrentAnimatorStateInfo")) return info;
  const AnimatorState* st = CurrentState(layer);
  if (!st) return info;
  info.normalized_time = layers_[layer].normalized_time;
  const float rate = std::fabs(StateSpeed(layer, layers_[layer].state) * speed_);
  info.length = rate > 0 ? st->length / rate : st->length;
  info.loop = st->loop;
  info.state_name = st->name;
  return info;
}

float Animator::StateSpeed(int layer, int state_index) {
  const AnimatorState& state = controller_->layers[layer].states[state_index];
  if (state.speed_parameter.empty()) return state.speed;
  const int k = ResolvedLayer(layer).speed_param[state_index];
  if (k >= 0 && static_cast<size_t>(k) < params_.size()) {
    const ParamValue& v = params_[static_cast<size_t>(k)];
    if (v.type == AnimatorControllerParameterType::Float) return state.speed * v.f;
  }
  WarnOnce("speed:" + state.speed_parameter, "Animator on '" + game_object()->name() + "': state '" + state.name +
                                                 "' speed parameter '" + state.speed_parameter +
                                                 "' is not a float parameter");
  return state.speed;
}

void Animator::Update(float dt) { Step(dt * speed_); }

void Animator::StepFromPhase(float scaled_dt) {
  if (!is_active_and_enabled()) return;
  Step(scaled_dt * speed_);
}

void Animator::Step(float dt) {
  EnsureBound();
  // A zero step (time scale 0) evaluates nothing: no time, no events, no transitions.
  if (!controller_ || dt == 0) return;
  for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
    // An event may destroy the controller binding (Rebind) or the layer list; re-check each time.
    if (l >= static_cast<int>(layers_.size())) break;
    AdvanceLayer(l, dt);
  }
}

bool Animator::ConditionsHold(const AnimatorTransition& t, const ResolvedAnimatorController::Condition* begin,
                              const ResolvedAnimatorController::Condition* end) {
  for (const ResolvedAnimatorController::Condition* rc = begin; rc != end; ++rc) {
    const ResolvedAnimatorController::Condition& c = *rc;
    const int k = c.param;
    const ParamValue* p = k >= 0 && static_cast<size_t>(k) < params_.size() ? &params_[static_cast<size_t>(k)] : nullptr;
    if (!p) {
      const size_t i = static_cast<size_t>(rc - begin);
      const std::string& name = i < t.conditions.size() ? t.conditions[i].parameter : std::string();
      WarnOnce("param:" + name, "Animator controller '" + controller_->name() + "': transition uses " +
                                    "unknown parameter '" + name + "'");
      return false;
    }
    const float value = p->type == AnimatorControllerParameterType::Float ? p->f
                        : p->type == AnimatorControllerParameterType::Int ? static_cast<float>(p->i)
                                                                           : (p->b ? 1.0f : 0.0f);
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = p->b; break;
      case AnimatorConditionMode::IfNot: ok = !p->b; break;
      case AnimatorConditionMode::Greater: ok = value > c.threshold; break;
      case AnimatorConditionMode::Less: ok = value < c.threshold; break;
      case AnimatorConditionMode::Equals: ok = value == c.threshold; break;
      case AnimatorConditionMode::NotEqual: ok = value != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::ConsumeTriggers(const int* begin, const int* end) {
  for (const int* k = begin; k != end; ++k)
    if (static_cast<size_t>(*k) < params_.size()) params_[static_cast<size_t>(*k)].b = false;
}

namespace {
// Event names are short: the kept name buffer takes any up to this size from its first use on.
constexpr size_t kEventNameRoom = 48;
}  // namespace

void Animator::AdvanceLayer(int layer, float dt) {
  auto& lr = layers_[layer];
  if (lr.state < 0) return;
  const AnimatorState& st = controller_->layers[layer].states[lr.state];
  const int generation = lr.generation;
  const float prev = lr.normalized_time;
  const float rate = dt * StateSpeed(layer, lr.state);
  // A zero-length clip completes one pass per update.
  const float step = st.length > 0 ? rate / st.length : (rate > 0 ? 1.0f : 0.0f);
  const float next = std::max(0.0f, prev + step);
  const bool include_start = lr.fresh;
  lr.normalized_time = next;
  lr.fresh = false;

  if (next > prev) {
    // Events whose time lies in (prev, next], each loop once; a non-looping state passes each once.
    // The list is read in place: a handler that rebinds the animator or switches its state ends
    // the pass below, and controllers are content that nothing edits while they play. The name is
    // copied, into kept storage for each level of calls (a handler may advance another animator),
    // so that the call never reads a string the handler could have reached.
    static detail::Scratch<std::string> names;
    const std::vector<AnimationEvent>& events = st.events;
    const float first_loop = std::floor(prev);
    const float last_loop = std::floor(next);
    for (float k = std::max(0.0f, first_loop); k <= last_loop; k += 1) {
      if (!st.loop && k > 0) break;
      for (size_t j = 0; j < events.size(); ++j) {
        const AnimationEvent& e = events[j];
        const float at = k + e.time;
        const bool passed = (at > prev || (include_start && at == prev)) && at <= next;
        if (!passed) continue;
        const detail::Scratch<std::string>::Lease name(names);
        if (name->capacity() < kEventNameRoom) name->reserve(kEventNameRoom);
        name->assign(e.function);
        FireEvent(*name, e.Argument());
        // A handler that switched state or rebound the animator ends this pass.
        if (!bound_ || bound_to_ != controller_ || layer >= static_cast<int>(layers_.size()) ||
            layers_[layer].generation != generation)
          return;
      }
    }
  }

  // Transitions: any-state ones first, then the current state's, in content order. States are
  // compared by the first state of their name and parameters read by index, as the controller's
  // resolution gives them: the same answers as comparing the names.
  // Only the resolved arrays are read until a transition's conditions hold.
  const ResolvedAnimatorController::Layer& rl = ResolvedLayer(layer);
  const ResolvedAnimatorController& r = controller_->LastResolved();
  const int current = rl.first_of_name[layers_[layer].state];
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < rl.transitions.size(); ++i) {
      const ResolvedAnimatorController::Transition& rt = rl.transitions[i];
      const bool any = rt.from == ResolvedAnimatorController::kAnyState;
      if (pass == 0 ? !any : (any || rt.from != current)) continue;
      if (any && !rt.can_transition_to_self && rt.to == current) continue;
      if (rt.has_exit_time && layers_[layer].normalized_time < rt.exit_time) continue;
      if (!rt.has_exit_time && rt.conditions_begin == rt.conditions_end) continue;  // would fire every update
      const AnimatorTransition& t = controller_->layers[layer].transitions[i];
      if (!ConditionsHold(t, r.conditions.data() + rt.conditions_begin, r.conditions.data() + rt.conditions_end)) continue;
      const int target = rt.to;
      if (target < 0) {
        WarnOnce("state:" + t.to, "Animator controller '" + controller_->name() + "': transition to unknown state '" +
                                      t.to + "'");
        continue;
      }
      ConsumeTriggers(r.trigger_params.data() + rt.triggers_begin, r.trigger_params.data() + rt.triggers_end);
      auto& l = layers_[layer];
      l.state = target;
      l.normalized_time = 0;
      l.fresh = true;
      ++l.generation;
      return;
    }
  }
}

void Animator::FireEvent(std::string_view function, MessageArg arg) { SendToObject(game_object(), function, arg); }

// ---- legacy Animation ----

bool Animation::Play() {
  if (clips.empty()) {
    Debug::Log("Animation on '" + game_object()->name() + "': no clip to play");
    return false;
  }
  return Play(clip.empty() ? std::string_view(clips.front().name) : std::string_view(clip));
}

bool Animation::Play(std::string_view name) {
  for (size_t i = 0; i < clips.size(); ++i) {
    if (clips[i].name == name) {
      playing_ = static_cast<int>(i);
      time_ = 0;
      if (!listed_) {
        listed_ = true;
        PlayingAnimations().push_back(Ref<Animation>(this));
      }
      return true;
    }
  }
  Debug::Log("Animation on '" + game_object()->name() + "': no clip named '" + std::string(name) + "'");
  return false;
}

void Animation::Step(float dt) {
  if (playing_ < 0 || !is_active_and_enabled()) return;
  time_ += dt;
  if (time_ >= clips[playing_].length) {
    playing_ = -1;
    time_ = 0;
  }
}

void Animation::OnDisable() {
  playing_ = -1;
  time_ = 0;
}

// ---- PlayableDirector ----

void PlayableDirector::Play() {
  if (!is_active_and_enabled()) return;
  time_ = 0;
  playing_ = true;
  fired_ = 0;
  if (!listed_) {
    listed_ = true;
    PlayingDirectors().push_back(Ref<PlayableDirector>(this));
  }
  std::stable_sort(signals_.begin(), signals_.end(),
                   [](const TimelineSignal& a, const TimelineSignal& b) { return a.time < b.time; });
}

void PlayableDirector::Stop() {
  if (!playing_) return;
  playing_ = false;
  time_ = 0;
  stopped_.Invoke(Ref<PlayableDirector>(this));
}

void PlayableDirector::OnEnable() {
  if (play_on_awake_) Play();
}

void PlayableDirector::OnDisable() { Stop(); }

void PlayableDirector::Step(float dt) {
  if (!playing_ || !is_active_and_enabled()) return;
  time_ += dt;
  while (fired_ < signals_.size() && signals_[fired_].time <= time_) {
    const std::string message = signals_[fired_++].message;
    SendToObject(game_object(), message, MessageArg{});
    if (!playing_) return;  // a receiver stopped the director
  }
  if (time_ >= duration_) {
    time_ = duration_;
    Stop();
  }
}

ENGINE_COMPONENT(RuntimeAnimatorController);
ENGINE_COMPONENT(Animator);
ENGINE_COMPONENT(Animation);
ENGINE_COMPONENT(PlayableDirector);

const FieldTable<Animator> Animator::fields{{"controller", &Animator::controller_}, {"speed", &Animator::speed_}};

const FieldTable<LegacyClip> LegacyClip::fields{{"name", &LegacyClip::name}, {"length", &LegacyClip::length}};

const FieldTable<Animation> Animation::fields{{"clips", &Animation::clips}, {"clip", &Animation::clip}};

const FieldTable<TimelineSignal> TimelineSignal::fields{{"time", &TimelineSignal::time},
                                                        {"message", &TimelineSignal::message}};

const FieldTable<PlayableDirector> PlayableDirector::fields{{"duration", &PlayableDirector::duration_},
                                                            {"signals", &PlayableDirector::signals_},
                                                            {"play_on_awake", &PlayableDirector::play_on_awake_}};

}  // namespace engine
