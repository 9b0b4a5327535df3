#pragma once
// A scripted animator: a controller's layers of states advance in the animator phase, follow
// their transitions and send the events their states carry as messages to the object.
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/core/core.h"
#include "engine/core/object_memory.h"
#include "engine/core/prefetch.h"

namespace engine {

struct AnimatorStateInfo {
  float normalized_time = 0;  // integer part = completed loops
  float length = 0;           // seconds per loop at the current speeds
  bool loop = false;
  bool IsName(std::string_view name) const { return name == state_name; }
  std::string state_name;  // the state's name
};

class Animator : public Behaviour {
 public:
  // A name's id, for the parameter setter that code calls every frame (no string compare there).
  // FNV-1a: the same in every run and build; 0 is never an id (Play(0) means the current state).
  static constexpr int StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (const char c : name) {
      h ^= static_cast<unsigned char>(c);
      h *= 16777619u;
    }
    return static_cast<int>(h == 0 ? 1 : h);
  }

  void SetFloat(std::string_view name, float v);
  void SetFloat(int id, float v);
  void SetInteger(std::string_view name, int v);
  void SetBool(std::string_view name, bool v);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  float GetFloat(std::string_view name);
  int GetInteger(std::string_view name);
  bool GetBool(std::string_view name);

  int GetLayerIndex(std::string_view name);  // -1 when absent
  void SetLayerWeight(int layer, float weight);  // weights are kept only: nothing blends

  // Switches to a state; the default time keeps a playing state's time and starts others at 0.
  void Play(std::string_view state, int layer = -1, float normalized_time = -std::numeric_limits<float>::infinity());
  // By name hash; 0 means the layer's current state (so a given time seeks it).
  void Play(int state_hash, int layer = -1, float normalized_time = -std::numeric_limits<float>::infinity());
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer);

  // A hint for loops over many animators: asks the cache for the parameters' values, which the
  // setters read (the first two lines: a controller's few parameters). Changes nothing.
  void PrefetchParams() const { detail::PrefetchLines(params_.data(), 2 * 64); }

  float speed() const { return speed_; }
  void set_speed(float s) { speed_ = s; }

  void Update(float dt);  // manual step by dt (times speed), also while disabled
  void Rebind();          // back to the default states and parameter values

  Ref<RuntimeAnimatorController> runtime_animator_controller() const { return controller_; }
  // Swaps the controller: layers and parameters restart from its defaults.
  void set_runtime_animator_controller(Ref<RuntimeAnimatorController> c) {
    controller_ = c;
    EnsureBound();
  }

  // Raises an event as a clip would: SendMessage on this object, so an undeclared function logs an error.
  void FireEvent(std::string_view function, MessageArg arg = {});

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Advances by the frame's scaled delta when enabled; called from the animator phase.
  void StepFromPhase(float scaled_dt);

 private:
  friend void AnimationPhase();
  // This animator's place in the animator phase's list (-1: not listed).
  int phase_index_ = -1;
  void MarkListed(bool on);
  struct LayerRuntime {
    int state = -1;  // index into the controller layer's states; -1 when the layer has none
    float normalized_time = 0;
    float weight = 1;
    bool fresh = true;   // entered or seeked since the last advance: events at the start point fire
    int generation = 0;  // bumped on every state change, so an event handler's Play ends the pass
  };
  struct ParamValue {
    AnimatorControllerParameterType type;
    float f = 0;
    int i = 0;
    bool b = false;  // bool value or trigger set
    int id = 0;      // StringToHash of the name
  };

  void EnsureBound();
  ParamValue* FindParam(std::string_view name, AnimatorControllerParameterType want, bool for_set);
  ParamValue* FindParam(int id, AnimatorControllerParameterType want);
  // The entry when it has the wanted type; otherwise a warning (once) and null.
  ParamValue* OfType(size_t k, AnimatorControllerParameterType want);
  // The first (or, with `last`, the last) parameter of that name; -1 when none. Compares the
  // compact ids first and a name only where its id matches.
  int ParamIndex(std::string_view name, bool last = false) const;
  const AnimatorState* CurrentState(int layer) const;
  // The state's speed times its speed parameter, when it names one.
  float StateSpeed(int layer, int state_index);
  void Step(float dt);
  void AdvanceLayer(int layer, float dt);
  // The transition's conditions as resolved, from `begin` to `end`.
  bool ConditionsHold(const AnimatorTransition& t, const ResolvedAnimatorController::Condition* begin,
                      const ResolvedAnimatorController::Condition* end);
  // The controller's layer as resolved, resolved again when the layer changed shape since.
  const ResolvedAnimatorController::Layer& ResolvedLayer(int layer) const;
  // Resets the trigger parameters listed from `begin` to `end`.
  void ConsumeTriggers(const int* begin, const int* end);
  int FindState(int layer, std::string_view name) const;
  bool CheckLayer(int layer, std::string_view what);
  void WarnOnce(const std::string& key, const std::string& message);

  Ref<RuntimeAnimatorController> controller_;
  float speed_ = 1;
  bool bound_ = false;
  Ref<RuntimeAnimatorController> bound_to_;
  // Recycled with the animators themselves (object_memory.h): each clone binds its own at its Awake.
  template <class T>
  using List = std::vector<T, detail::ObjectAllocator<T>>;
  List<LayerRuntime> layers_;
  // The controller's parameters in its order: the values, which every step reads, apart from the
  // names, which only a look-up by name confirms.
  List<ParamValue> params_;
  List<std::string> param_names_;
  // The last id FindParam found and its slot; 0 (never an id, so a caller passing 0 still gets
  // its warning) until then and after each rebuild.
  int last_id_ = 0;
  size_t last_slot_ = 0;
  std::set<std::string> warned_;

 public:
  static const FieldTable<Animator> fields;
};

// Legacy clip player: one named clip at a time, finished after its length.
struct LegacyClip {
  std::string name;
  float length = 0;
  static const FieldTable<LegacyClip> fields;
};

class Animation : public Behaviour {
 public:
  bool Play();                  // the default clip; false when there is none
  bool Play(std::string_view);  // false when the clip is unknown
  bool is_playing() const { return playing_ >= 0; }
  void Step(float dt);          // advances the playing clip; called from the animator phase

  void OnDisable() override;

  std::vector<LegacyClip> clips;
  std::string clip;  // default clip name; the first clip when empty
  static const FieldTable<Animation> fields;

 private:
  int playing_ = -1;
  float time_ = 0;
  bool listed_ = false;
  friend void AnimationPhase();
};

// A timeline signal: `message` is sent to the director's object when playback passes `time`.
struct TimelineSignal {
  double time = 0;
  std::string message;
  static const FieldTable<TimelineSignal> fields;
};

class PlayableDirector : public Behaviour {
 public:
  void Play();  // from the start, or resumes nothing: a playing director restarts
  void Stop();  // raises stopped
  double time() const { return time_; }
  double duration() const { return duration_; }
  Event<Ref<PlayableDirector>>& stopped() { return stopped_; }
  bool is_playing() const { return playing_; }
  void Step(float dt);  // advances a playing director; called from the animator phase
  // On (the engine's default): playback starts each time the director becomes active and enabled.
  bool play_on_awake() const { return play_on_awake_; }
  void set_play_on_awake(bool p) { play_on_awake_ = p; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  double duration_ = 0;
  bool play_on_awake_ = true;
  std::vector<TimelineSignal> signals_;
  double time_ = 0;
  bool playing_ = false;
  size_t fired_ = 0;  // signals already sent this playback
  bool listed_ = false;
  friend void AnimationPhase();
  Event<Ref<PlayableDirector>> stopped_;

 public:
  static const FieldTable<PlayableDirector> fields;
};

// Engine-internal: the animator phase (enabled animators, playing animations and directors, scaled time).
void AnimationPhase();

}  // namespace engine
