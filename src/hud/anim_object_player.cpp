/*
 * Plays a list of tween entries in two phases, where phase 2 waits until the finished count of
 * phase 1 equals its entry count. Update drives a pass: it counts and resets the entries once,
 * then calls StepPhase, which advances each due entry, evaluates its curve and hands the factor to
 * ApplyColor and ApplyTransform. The counters, the phase flags and each entry's done flag must
 * stay in step, so the reset methods clear them together. At the end of a pass the player either
 * rewinds for another or stops.
 */
#include "src/hud/anim_object_player.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"

namespace game {

// The run-time values progress, delay_timer and done are not listed here; ResetEntry sets them
// before a pass.
const engine::FieldTable<AnimObjectPlayer::AnimObject> AnimObjectPlayer::AnimObject::fields{
    {"phase", &AnimObject::phase},
    {"curve", &AnimObject::curve},
    {"duration", &AnimObject::duration},
    {"delay", &AnimObject::delay},
    {"toggle_active", &AnimObject::toggle_active},
    {"target_kind", &AnimObject::target_kind},
    {"channels", &AnimObject::channels},
    {"position_from", &AnimObject::position_from},
    {"position_to", &AnimObject::position_to},
    {"rotation_from", &AnimObject::rotation_from},
    {"rotation_to", &AnimObject::rotation_to},
    {"scale_from", &AnimObject::scale_from},
    {"scale_to", &AnimObject::scale_to},
    {"color_from", &AnimObject::color_from},
    {"color_to", &AnimObject::color_to},
    {"alpha_from", &AnimObject::alpha_from},
    {"alpha_to", &AnimObject::alpha_to},
    {"image", &AnimObject::image},
    {"text", &AnimObject::text},
    {"canvas_group", &AnimObject::canvas_group},
    {"rect_transform", &AnimObject::rect_transform}};

const engine::FieldTable<AnimObjectPlayer> AnimObjectPlayer::fields{{"entries", &AnimObjectPlayer::entries},
                                                                    {"playing", &AnimObjectPlayer::playing},
                                                                    {"useUnscaledTime", &AnimObjectPlayer::useUnscaledTime},
                                                                    {"loop", &AnimObjectPlayer::loop}};

// Gives an empty reference when the chosen target is unset or the kind has none, so callers test
// the result before using it.
engine::Ref<engine::GameObject> AnimObjectPlayer::TargetObject(const AnimObject& entry) {
  switch (entry.target_kind) {
    case AnimTargetKind::ImageTarget: return entry.image ? entry.image->game_object() : engine::Ref<engine::GameObject>{};
    case AnimTargetKind::TextTarget: return entry.text ? entry.text->game_object() : engine::Ref<engine::GameObject>{};
    case AnimTargetKind::CanvasGroupTarget:
      return entry.canvas_group ? entry.canvas_group->game_object() : engine::Ref<engine::GameObject>{};
    case AnimTargetKind::RectTransformTarget:
      return entry.rect_transform ? entry.rect_transform->game_object() : engine::Ref<engine::GameObject>{};
    default: return {};
  }
}

// Rewinds the timing only. Position, colour and the other animated properties keep their last
// values until StepPhase next applies the entry.
void AnimObjectPlayer::ResetEntry(AnimObject& entry) {
  entry.progress = 0.0f;
  entry.delay_timer = 0.0f;
  entry.done = false;
  if (entry.toggle_active) {
    if (auto go = TargetObject(entry)) go->SetActive(true);
  }
}

// Unlike ResetAll, this also recounts the entries of each phase. Entries with another phase number
// enter neither count, so they can't hold up a pass.
void AnimObjectPlayer::CountAndReset() {
  firstPhaseFinished = 0;
  secondPhaseFinished = 0;
  firstPhaseRunning = false;
  firstPhaseComplete = false;
  firstPhaseCount = 0;
  secondPhaseCount = 0;
  for (const AnimObject& e : entries) {
    if (e.phase == 1) ++firstPhaseCount;
    if (e.phase == 2) ++secondPhaseCount;
  }
  for (AnimObject& e : entries) ResetEntry(e);
}

void AnimObjectPlayer::Start() { CountAndReset(); }

// Leaves the phase counts and cycleStarted alone, so entries added in the middle of a pass are not
// counted until the next pass begins.
void AnimObjectPlayer::ResetAll() {
  firstPhaseFinished = 0;
  secondPhaseFinished = 0;
  firstPhaseRunning = false;
  firstPhaseComplete = false;
  for (AnimObject& e : entries) ResetEntry(e);
}

void AnimObjectPlayer::Restart() {
  ResetAll();
  playing = true;
}

void AnimObjectPlayer::ResetAndStop() {
  ResetAll();
  playing = false;
}

// True when the entry has at least one of the bits in the mask, not necessarily all of them.
bool AnimObjectPlayer::HasChannel(int index, int mask) const {
  if (index < 0 || index >= static_cast<int>(entries.size())) return false;
  return (entries[static_cast<std::size_t>(index)].channels & mask) != 0;
}

void AnimObjectPlayer::SetTargetActive(int index, bool active) {
  if (index < 0 || index >= static_cast<int>(entries.size())) return;
  if (auto go = TargetObject(entries[static_cast<std::size_t>(index)])) go->SetActive(active);
}

void AnimObjectPlayer::Update() {
  if (!playing) return;
  // Counting on the first playing frame of each pass picks up changes made to the list since the
  // last one.
  if (!cycleStarted) {
    CountAndReset();
    cycleStarted = true;
  }
  if (!firstPhaseComplete) {
    firstPhaseRunning = true;
    StepPhase(1);
    // With no phase 1 entries this compares 0 with 0, so phase 2 starts at once.
    if (firstPhaseFinished == firstPhaseCount) firstPhaseRunning = false;
  }
  if (firstPhaseRunning) return;
  // Phase 2 starts in the very frame phase 1 ended.
  firstPhaseComplete = true;
  StepPhase(2);
  if (secondPhaseFinished != secondPhaseCount) return;
  firstPhaseComplete = false;
  // Makes the next playing frame count and reset again, so setting playing to true after a
  // finished pass replays it from phase 1.
  cycleStarted = false;
  if (loop) {
    // Rewinding now shows the toggled targets again in this same frame; without looping they stay
    // hidden.
    ResetAll();
  } else {
    playing = false;
  }
}

void AnimObjectPlayer::StepPhase(int phase) {
  const float dt = useUnscaledTime ? engine::Time::unscaled_delta_time() : engine::Time::delta_time();
  for (AnimObject& e : entries) {
    if (e.phase != phase || e.done) continue;
    // With a delay of 0.5 s and frames of 0.2 s the timer reads 0.2, 0.4, 0.6, and the fourth
    // frame is the first to animate. The extra 0.1 s is not carried into the progress.
    if (e.delay > 0.0f && e.delay_timer < e.delay) {
      // The frame in which the delay runs out only adds time.
      e.delay_timer += dt;
      continue;
    }
    if (e.curve.keys().empty()) continue;
    // A zero duration finishes at once instead of dividing zero by zero.
    e.progress = e.duration > 0.0f ? engine::Mathf::Clamp01(e.progress + dt / e.duration) : 1.0f;
    const float v = e.curve.Evaluate(e.progress);
    ApplyColor(e, v);
    ApplyTransform(e, v);
    // The clamp makes the last progress exactly 1, and that step has already been applied, so the
    // target rests on the curve's end value. Setting done keeps the entry from being counted
    // twice.
    if (e.progress >= 1.0f) {
      e.done = true;
      if (phase == 1) {
        ++firstPhaseFinished;
      } else {
        ++secondPhaseFinished;
      }
      if (e.toggle_active) {
        if (auto go = TargetObject(e)) go->SetActive(false);
      }
    }
  }
}

void AnimObjectPlayer::ApplyColor(AnimObject& e, float v) {
  const bool with_color = (e.channels & AnimChannels::Color) != 0;
  const bool with_alpha = (e.channels & AnimChannels::Alpha) != 0;
  if (!with_color && !with_alpha) return;
  engine::Ref<engine::GameObject> owner;
  engine::Ref<engine::Graphic> graphic;  // the graphic whose colour is read and written
  switch (e.target_kind) {
    case AnimTargetKind::ImageTarget:
      if (!e.image) return;
      graphic = e.image.As<engine::Graphic>();
      break;
    case AnimTargetKind::TextTarget:
      if (!e.text) return;
      graphic = e.text.As<engine::Graphic>();
      break;
    case AnimTargetKind::RectTransformTarget:
    // These targets carry no colour of their own here, so an image on the same object is tried
    // first and a text second.
    case AnimTargetKind::CanvasGroupTarget: {
      owner = TargetObject(e);
      if (!owner) return;
      if (auto image = owner->GetComponent<engine::Image>()) {
        graphic = image.As<engine::Graphic>();
      } else if (auto text = owner->GetComponent<engine::TMP_Text>()) {
        graphic = text.As<engine::Graphic>();
      }
      break;
    }
    default: return;
  }
  engine::Color c = engine::Color::white();
  // Starting from the current colour lets an alpha-only fade keep the red, green and blue. A
  // canvas group with alpha only skips the read, since just the alpha of c is used for it.
  if (graphic && (e.target_kind != AnimTargetKind::CanvasGroupTarget || with_color)) c = graphic->color();
  // Colour and alpha don't overshoot: a curve value of 1.2 counts as 1 here, while ApplyTransform
  // uses it as it is.
  const float k = engine::Mathf::Clamp01(v);
  if (with_color) {
    c = engine::Color{e.color_from.r + (e.color_to.r - e.color_from.r) * k,
                      e.color_from.g + (e.color_to.g - e.color_from.g) * k,
                      e.color_from.b + (e.color_to.b - e.color_from.b) * k,
                      e.color_from.a + (e.color_to.a - e.color_from.a) * k};
  }
  // Comes after the colour blend so that the alpha channel wins over the alpha of color_from and
  // color_to: from 0 to 1 at a factor of 0.25 it gives 0.25.
  if (with_alpha) c.a = e.alpha_from + (e.alpha_to - e.alpha_from) * k;
  if (e.target_kind == AnimTargetKind::CanvasGroupTarget) {
    // The reference is set here, because an unset group has no owner and returned above.
    if (with_alpha) e.canvas_group->set_alpha(c.a);
    if (with_color && graphic) graphic->set_color(c);
    return;
  }
  if (graphic) graphic->set_color(c);
}

void AnimObjectPlayer::ApplyTransform(AnimObject& e, float v) {
  const int moves = AnimChannels::Position | AnimChannels::Rotation | AnimChannels::Scale;
  if ((e.channels & moves) == 0) return;
  engine::Ref<engine::RectTransform> rt;
  if (e.target_kind == AnimTargetKind::RectTransformTarget) {
    rt = e.rect_transform;
  } else if (auto go = TargetObject(e)) {
    rt = go->transform().As<engine::RectTransform>();
  }
  // An object without a RectTransform is left unmoved.
  if (!rt) return;
  // The factor is not clamped: a curve may overshoot.
  auto lerp = [v](engine::Vector3 a, engine::Vector3 b) { return a + (b - a) * v; };
  if (e.channels & AnimChannels::Position) rt->set_anchored_position_3d(lerp(e.position_from, e.position_to));
  // The angles are blended as numbers before the conversion, so 0 to 360 passes through 180 and
  // makes a full turn, where blending two equal rotations would not move.
  if (e.channels & AnimChannels::Rotation) rt->set_rotation(engine::Quaternion::Euler(lerp(e.rotation_from, e.rotation_to)));
  if (e.channels & AnimChannels::Scale) rt->set_local_scale(lerp(e.scale_from, e.scale_to));
}

ENGINE_COMPONENT(AnimObjectPlayer);

}  // namespace game
