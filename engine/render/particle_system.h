#pragma once
// Particle systems and visual effects as clocks and flags: nothing is simulated.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/render/material.h"

namespace engine {

class ParticleSystem;

enum class ParticleSystemStopBehavior : int { StopEmittingAndClear = 0, StopEmitting = 1 };
enum class ParticleSystemCurveMode : int { Constant = 0, TwoConstants = 3 };
ENGINE_ENUM(ParticleSystemCurveMode, Constant, TwoConstants);

// A value that is either one constant or a range between two.
struct MinMaxCurve {
  ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
  float constant = 0, constant_min = 0, constant_max = 0;
  MinMaxCurve() = default;
  MinMaxCurve(float c) : constant(c), constant_min(c), constant_max(c) {}  // NOLINT: implicit, as in the engine
  MinMaxCurve(float lo, float hi)
      : mode(ParticleSystemCurveMode::TwoConstants), constant(hi), constant_min(lo), constant_max(hi) {}
  float Max() const { return mode == ParticleSystemCurveMode::TwoConstants ? constant_max : constant; }
  static const FieldTable<MinMaxCurve> fields;
};

struct MinMaxGradient {
  Color color{1, 1, 1, 1};
  MinMaxGradient() = default;
  MinMaxGradient(Color c) : color(c) {}  // NOLINT: implicit, as in the engine
  static const FieldTable<MinMaxGradient> fields;
};

struct ParticleCollisionEvent {
  Vector3 intersection, normal, velocity;
  Ref<Component> collider_component;
};

// A Behaviour only to hear of its object's activation (play on awake); nothing reads `enabled`.
class ParticleSystem : public Behaviour {
 public:
  // Module views: copies that read and write the system they came from.
  class MainModule {
   public:
    float duration() const;
    void set_duration(float d);
    MinMaxCurve start_lifetime() const;
    void set_start_lifetime(MinMaxCurve c);
    bool loop() const;

   private:
    friend class ParticleSystem;
    explicit MainModule(Ref<ParticleSystem> ps) : ps_(ps) {}
    Ref<ParticleSystem> ps_;
  };
  class EmissionModule {
   public:
    MinMaxCurve rate_over_time() const;
    void set_rate_over_time(MinMaxCurve c);

   private:
    friend class ParticleSystem;
    explicit EmissionModule(Ref<ParticleSystem> ps) : ps_(ps) {}
    Ref<ParticleSystem> ps_;
  };
  class ColorOverLifetimeModule {
   public:
    MinMaxGradient color() const;
    void set_color(MinMaxGradient g);

   private:
    friend class ParticleSystem;
    explicit ColorOverLifetimeModule(Ref<ParticleSystem> ps) : ps_(ps) {}
    Ref<ParticleSystem> ps_;
  };

  void Play(bool with_children = true);
  void Pause(bool with_children = true);
  void Clear(bool with_children = true);  // alive particles gone; a playing system keeps playing
  void Stop(bool with_children = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);

  bool is_playing() const { return state_ == State::Playing; }
  bool IsAlive(bool with_children = true);  // playing, or stopped less than one lifetime ago

  MainModule main() { return MainModule(Ref<ParticleSystem>(this)); }
  EmissionModule emission() { return EmissionModule(Ref<ParticleSystem>(this)); }
  ColorOverLifetimeModule color_over_lifetime() { return ColorOverLifetimeModule(Ref<ParticleSystem>(this)); }

  // Fills `out` with the events of the last collision raised against `other`; returns their count.
  int GetCollisionEvents(Ref<GameObject> other, std::vector<ParticleCollisionEvent>& out);

  // On (the engine's default): the system starts over each time its object becomes active.
  bool play_on_awake() const { return play_on_awake_; }
  void set_play_on_awake(bool p) { play_on_awake_ = p; }

  // Advances the system's scaled clock; called from the particle clock phase.
  void AdvanceClock(float scaled_dt);

  void OnEnable() override;

 private:
  friend void RecordParticleCollision(Ref<ParticleSystem>, Ref<GameObject>, std::vector<ParticleCollisionEvent>);
  enum class State { Stopped, Playing, Paused };
  // The systems a call reaches: this one, or it and those below it, into `out`.
  void Targets(bool with_children, std::vector<Ref<ParticleSystem>>& out);
  void PlaySelf();
  void StopSelf(ParticleSystemStopBehavior behavior);

  float duration_ = 5;
  bool loop_ = true;
  MinMaxCurve start_lifetime_{5.0f};
  MinMaxCurve rate_over_time_{10.0f};
  MinMaxGradient color_;
  bool play_on_awake_ = true;

  State state_ = State::Stopped;
  float time_ = 0;        // since Play, while playing
  float alive_left_ = 0;  // after a stop: how long the last particles live on
  std::map<uint64_t, std::vector<ParticleCollisionEvent>> collisions_;  // by the other object's handle
  bool listed_ = false;  // in the particle clock's list

  void Listen();
  friend void ParticleClockPhase();

 public:
  static const FieldTable<ParticleSystem> fields;
};

// Exposed-property effects; the properties are kept, nothing is simulated.
class VisualEffect : public Behaviour {
 public:
  void SetFloat(int id, float v) { floats_[id] = v; }
  void SetFloat(std::string_view name, float v);
  float GetFloat(std::string_view name) const;  // 0 when never set
  void Play() { playing_ = true; }
  void Stop() { playing_ = false; }
  bool is_playing() const { return playing_; }

 private:
  std::map<int, float> floats_;
  bool playing_ = false;
};

// Engine-internal: the particle clock phase, advancing running systems by the scaled delta.
void ParticleClockPhase();

// Stores the events GetCollisionEvents hands out for `other` (the test hook's first half).
void RecordParticleCollision(Ref<ParticleSystem> ps, Ref<GameObject> other, std::vector<ParticleCollisionEvent> events);

}  // namespace engine

namespace engine::testing {

// Feeds `events` to ps.GetCollisionEvents(other) and sends OnParticleCollision to the behaviours of both
// objects, as a particle hitting `other` would.
void RaiseParticleCollision(Ref<ParticleSystem> ps, Ref<GameObject> other, std::vector<ParticleCollisionEvent> events);

}  // namespace engine::testing
