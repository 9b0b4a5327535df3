/*
 * Tracks how long particle effects play and linger, without simulating a particle. Play, Pause,
 * Stop and Clear gather their target systems and change each one's state and timers; a system that
 * starts to play or fade puts itself on a shared list. Once per clock phase ParticleClockPhase
 * advances the listed systems by the scaled delta and drops those that have finished. Collision
 * events do not come from the clock: they are recorded from outside, and then the behaviours on
 * both objects are told.
 */
#include "engine/render/particle_system.h"

#include <algorithm>

#include "engine/app/app.h"
#include "engine/core/frame_hooks.h"
#include "engine/core/prefetch.h"
#include "engine/core/scratch.h"

namespace engine {

namespace {

// Systems whose clock runs: playing, paused, or stopped with particles still alive.
std::vector<Ref<ParticleSystem>>& RunningSystems() {
  // Holds handles rather than raw pointers, so the clock can notice a system that has gone and
  // drop it.
  static std::vector<Ref<ParticleSystem>> list;
  return list;
}

// The constant exists for its initializer, which registers the hooks during static initialization.
// The && chain goes on only while each registration returns true. Clearing the list at both
// runtime events keeps one runtime's systems out of the next one's list.
[[maybe_unused]] const bool kParticleHooks =
    detail::RegisterFrameHook(detail::FramePhase::kClocks, 10, &ParticleClockPhase) &&
    detail::RegisterRuntimeHook(detail::RuntimeEvent::kCreated, 0, [] { RunningSystems().clear(); }) &&
    detail::RegisterRuntimeHook(detail::RuntimeEvent::kDestroyed, 0, [] { RunningSystems().clear(); });

constexpr size_t kClockLookahead = 8;

}  // namespace

void ParticleClockPhase() {
  auto& list = RunningSystems();
  const float dt = Time::delta_time();
  // Survivors are moved down over dropped entries in the same pass, which keeps their order. keep
  // never exceeds i, so no entry is overwritten before it has been read.
  size_t keep = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    // The systems lie all over object memory: the clock fields of the one a few places on are
    // asked for now, so that they are in the cache when the loop gets there, and the handle's slot
    // of the one twice as far, which that request reads first.
    if (i + 2 * kClockLookahead < list.size()) list[i + 2 * kClockLookahead].PrefetchSlot();
    // With 20 entries and i at 0, the slot of entry 16 and the fields of entry 8 are requested.
    // Near the end of the list the bounds checks skip both.
    if (i + kClockLookahead < list.size()) {
      if (const ParticleSystem* ahead = list[i + kClockLookahead].get()) {
        detail::Prefetch(&ahead->state_);
        detail::Prefetch(&ahead->duration_);
        detail::Prefetch(&ahead->alive_left_);
      }
    }
    ParticleSystem* ps = list[i].get();
    if (!ps) continue;
    ps->AdvanceClock(dt);
    // Tested after the advance, so a system that ends in this pass leaves the list at once. A
    // paused one stays, as its state is not Stopped. listed_ must be reset here, or Listen would
    // refuse to add the system when it plays again.
    if (ps->state_ == ParticleSystem::State::Stopped && ps->alive_left_ <= 0) {
      ps->listed_ = false;
      continue;
    }
    list[keep++] = list[i];
  }
  list.resize(keep);
}

// The flag keeps a system from being listed twice, which would advance its clock twice per phase.
void ParticleSystem::Listen() {
  if (listed_) return;
  listed_ = true;
  RunningSystems().push_back(Ref<ParticleSystem>(this));
}

// The module views hold a handle to their system. Once that is empty, getters return defaults and
// setters do nothing.
float ParticleSystem::MainModule::duration() const { return ps_ ? ps_->duration_ : 0.0f; }
void ParticleSystem::MainModule::set_duration(float d) {
  // A negative duration is stored as 0.
  if (ps_) ps_->duration_ = std::max(0.0f, d);
}
MinMaxCurve ParticleSystem::MainModule::start_lifetime() const { return ps_ ? ps_->start_lifetime_ : MinMaxCurve{}; }
void ParticleSystem::MainModule::set_start_lifetime(MinMaxCurve c) {
  if (ps_) ps_->start_lifetime_ = c;
}
bool ParticleSystem::MainModule::loop() const { return ps_ && ps_->loop_; }

MinMaxCurve ParticleSystem::EmissionModule::rate_over_time() const {
  return ps_ ? ps_->rate_over_time_ : MinMaxCurve{};
}
void ParticleSystem::EmissionModule::set_rate_over_time(MinMaxCurve c) {
  if (ps_) ps_->rate_over_time_ = c;
}

MinMaxGradient ParticleSystem::ColorOverLifetimeModule::color() const { return ps_ ? ps_->color_ : MinMaxGradient{}; }
void ParticleSystem::ColorOverLifetimeModule::set_color(MinMaxGradient g) {
  if (ps_) ps_->color_ = g;
}

namespace {

// The target lists of the calls below, kept per nesting level: pooled effects are played and
// stopped on every frame.
using TargetList = std::vector<Ref<ParticleSystem>>;
detail::Scratch<TargetList> g_targets;
using TargetLease = detail::Scratch<TargetList>::Lease;

}  // namespace

void ParticleSystem::Targets(bool with_children, std::vector<Ref<ParticleSystem>>& out) {
  if (!with_children) {
    out.assign(1, Ref<ParticleSystem>(this));
    return;
  }
  // Children of inactive objects are included, as the engine's hierarchy calls do.
  game_object()->GetComponentsInChildren<ParticleSystem>(true, out);
}

// Playing again while playing changes nothing, so the clock is not restarted. alive_left_ is
// zeroed because it counts only after a stop; particles left from an earlier stop are forgotten.
void ParticleSystem::PlaySelf() {
  if (state_ == State::Playing) return;
  if (state_ == State::Stopped) time_ = 0;  // a paused system resumes where it was
  state_ = State::Playing;
  alive_left_ = 0;
  Listen();
}

// A plain stop on a stopped system returns early, so repeated calls cannot prolong the fade. With
// StopEmittingAndClear the call goes on even then, to cut short a fade under way.
void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
  if (state_ == State::Stopped && behavior == ParticleSystemStopBehavior::StopEmitting) return;
  const bool was_running = state_ != State::Stopped;
  state_ = State::Stopped;
  time_ = 0;
  if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
    alive_left_ = 0;
  } else if (was_running) {
    // Nothing knows when the last particle was emitted, so the longest lifetime is assumed: a
    // range of 1 to 3 seconds leaves 3.
    alive_left_ = start_lifetime_.Max();
    Listen();
  }
}

// The state is set to Stopped before PlaySelf because that returns at once for a playing system
// and resumes a paused one. A system still on the clock's list is not added again, as listed_ is
// left alone.
void ParticleSystem::OnEnable() {
  if (!play_on_awake_) return;
  // Each system plays itself (children have their own setting), from the start, as on a fresh object.
  state_ = State::Stopped;
  time_ = 0;
  alive_left_ = 0;
  PlaySelf();
}

void ParticleSystem::Play(bool with_children) {
  TargetLease targets(g_targets);
  Targets(with_children, *targets);
  for (auto& ps : *targets) ps->PlaySelf();
}

void ParticleSystem::Pause(bool with_children) {
  TargetLease targets(g_targets);
  Targets(with_children, *targets);
  // Only playing systems can be paused; a stopped one keeps fading.
  for (auto& ps : *targets)
    if (ps->state_ == State::Playing) ps->state_ = State::Paused;
}

void ParticleSystem::Clear(bool with_children) {
  TargetLease targets(g_targets);
  Targets(with_children, *targets);
  for (auto& ps : *targets) ps->alive_left_ = 0;
}

void ParticleSystem::Stop(bool with_children, ParticleSystemStopBehavior behavior) {
  TargetLease targets(g_targets);
  Targets(with_children, *targets);
  for (auto& ps : *targets) ps->StopSelf(behavior);
}

// A paused system counts as alive too, and one live target is enough.
bool ParticleSystem::IsAlive(bool with_children) {
  TargetLease targets(g_targets);
  Targets(with_children, *targets);
  for (auto& ps : *targets)
    if (ps->state_ != State::Stopped || ps->alive_left_ > 0) return true;
  return false;
}

void ParticleSystem::AdvanceClock(float scaled_dt) {
  if (state_ == State::Playing) {
    time_ += scaled_dt;
    // A one-shot system plays out its duration and then its last particles' lifetime.
    if (!loop_ && time_ >= duration_ + start_lifetime_.Max()) {
      state_ = State::Stopped;
      time_ = 0;
      alive_left_ = 0;
    }
  } else if (state_ == State::Stopped && alive_left_ > 0) {
    // Held at 0, so a step longer than the time left ends the fade exactly: 0.01 left and a step
    // of 0.02 give 0.
    alive_left_ = std::max(0.0f, alive_left_ - scaled_dt);
  }
}

// `out` is emptied first, so a result of 0 always comes with an empty list. The events are copied
// and stay stored, so asking again gives the same answer.
int ParticleSystem::GetCollisionEvents(Ref<GameObject> other, std::vector<ParticleCollisionEvent>& out) {
  out.clear();
  if (!other) return 0;
  auto it = collisions_.find(other.key());
  if (it == collisions_.end()) return 0;
  out = it->second;
  return static_cast<int>(out.size());
}

// Replaces the events stored for that object instead of adding to them. Neither handle is checked
// here, so callers must pass live ones, as RaiseParticleCollision does.
void RecordParticleCollision(Ref<ParticleSystem> ps, Ref<GameObject> other, std::vector<ParticleCollisionEvent> events) {
  ps->collisions_[other.key()] = std::move(events);
}

void VisualEffect::SetFloat(std::string_view name, float v) { SetFloat(Shader::PropertyToID(name), v); }

// Effect properties use the same ids as material properties. Looking up with find avoids adding an
// entry for a name that was never set.
float VisualEffect::GetFloat(std::string_view name) const {
  auto it = floats_.find(Shader::PropertyToID(name));
  return it == floats_.end() ? 0.0f : it->second;
}

ENGINE_COMPONENT(ParticleSystem);
ENGINE_COMPONENT(VisualEffect);

}  // namespace engine

namespace engine::testing {

namespace {

void SendParticleCollision(Ref<GameObject> receiver, Ref<GameObject> other) {
  if (!receiver || !receiver->active_in_hierarchy()) return;
  // The search also returns behaviours on children, so the loop keeps those on the receiver itself
  // that are active and enabled. Each handle is tested when its turn comes, since an earlier
  // callback may have destroyed that behaviour.
  for (auto& b : receiver->GetComponentsInChildren<Behaviour>(true)) {
    if (b && b->game_object() == receiver && b->is_active_and_enabled()) b->OnParticleCollision(other);
  }
}

}  // namespace

void RaiseParticleCollision(Ref<ParticleSystem> ps, Ref<GameObject> other, std::vector<ParticleCollisionEvent> events) {
  if (!ps || !other) return;
  // Stored before anything is sent, so a script can call GetCollisionEvents from within
  // OnParticleCollision.
  RecordParticleCollision(ps, other, std::move(events));
  // The system's own scripts hear of the object hit; the object hit hears of the system.
  Ref<GameObject> self = ps->game_object();
  SendParticleCollision(self, other);
  SendParticleCollision(other, self);
}

}  // namespace engine::testing

namespace engine {

const FieldTable<MinMaxCurve> MinMaxCurve::fields{{"mode", &MinMaxCurve::mode},
                                                  {"constant", &MinMaxCurve::constant},
                                                  {"constant_min", &MinMaxCurve::constant_min},
                                                  {"constant_max", &MinMaxCurve::constant_max}};

const FieldTable<MinMaxGradient> MinMaxGradient::fields{{"color", &MinMaxGradient::color}};

// Only the settings are listed; the play state, the timers and the recorded collisions belong to
// the running object.
const FieldTable<ParticleSystem> ParticleSystem::fields{{"duration", &ParticleSystem::duration_},
                                                        {"loop", &ParticleSystem::loop_},
                                                        {"start_lifetime", &ParticleSystem::start_lifetime_},
                                                        {"rate_over_time", &ParticleSystem::rate_over_time_},
                                                        {"color_over_lifetime", &ParticleSystem::color_},
                                                        {"play_on_awake", &ParticleSystem::play_on_awake_}};

}  // namespace engine
