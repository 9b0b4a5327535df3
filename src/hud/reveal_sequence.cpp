/*
 * Plays UI animations from a list, each entry blending position, rotation, scale, colour or alpha
 * between a start and a target. A forward play first captures the start values into the entry and
 * copies the entry into `current`; the target look-ups and the drawing read only that copy. Update
 * then moves one shared `progress`, from 0 up to 1 forward or from 1 down to 0 in reverse, and
 * draws through Advance, StepDirection, ApplyTransform and ApplyColor. A reverse play captures
 * nothing, so it returns to the start values stored by an earlier forward play.
 */
#include "src/hud/reveal_sequence.h"

#include <cstddef>

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/ui/text.h"
#include "src/core/game_state.h"
#include "src/scene/player_input_state.h"
#include "src/scene/player_screens.h"

namespace game {

using AnimObject = RevealSequence::AnimObject;

// The start_ values have no key here: PrepareEntry works them out for each forward play.
const engine::FieldTable<AnimObject> AnimObject::fields{
    {"name", &AnimObject::name},
    {"unscaled_time", &AnimObject::unscaled_time},
    {"forward_speed", &AnimObject::forward_speed},
    {"backward_speed", &AnimObject::backward_speed},
    {"target_kind", &AnimObject::target_kind},
    {"image", &AnimObject::image},
    {"scroll_material", &AnimObject::scroll_material},
    {"text_target", &AnimObject::text_target},
    {"canvas_group", &AnimObject::canvas_group},
    {"transform_target", &AnimObject::transform_target},
    {"flags", &AnimObject::flags},
    {"use_fixed_position", &AnimObject::use_fixed_position},
    {"fixed_position", &AnimObject::fixed_position},
    {"target_position", &AnimObject::target_position},
    {"position_curve", &AnimObject::position_curve},
    {"use_fixed_rotation", &AnimObject::use_fixed_rotation},
    {"fixed_rotation", &AnimObject::fixed_rotation},
    {"target_rotation", &AnimObject::target_rotation},
    {"rotation_curve", &AnimObject::rotation_curve},
    {"use_fixed_scale", &AnimObject::use_fixed_scale},
    {"fixed_scale", &AnimObject::fixed_scale},
    {"target_scale", &AnimObject::target_scale},
    {"scale_curve", &AnimObject::scale_curve},
    {"use_fixed_color", &AnimObject::use_fixed_color},
    {"fixed_color", &AnimObject::fixed_color},
    {"target_color", &AnimObject::target_color},
    {"color_curve", &AnimObject::color_curve},
    {"use_fixed_alpha", &AnimObject::use_fixed_alpha},
    {"fixed_alpha", &AnimObject::fixed_alpha},
    {"target_alpha", &AnimObject::target_alpha},
    {"alpha_curve", &AnimObject::alpha_curve},
    {"forward_events", &AnimObject::forward_events},
    {"on_forward_start", &AnimObject::on_forward_start},
    {"on_forward_half", &AnimObject::on_forward_half},
    {"on_forward_end", &AnimObject::on_forward_end},
    {"backward_events", &AnimObject::backward_events},
    {"on_backward_start", &AnimObject::on_backward_start},
    {"on_backward_half", &AnimObject::on_backward_half},
    {"on_backward_end", &AnimObject::on_backward_end},
};

const engine::FieldTable<RevealSequence> RevealSequence::fields{
    {"playOnStartA", &RevealSequence::playOnStartA}, {"playOnStartB", &RevealSequence::playOnStartB},
    {"startIndex", &RevealSequence::startIndex},     {"playAll", &RevealSequence::playAll},
    {"entries", &RevealSequence::entries},
};
const engine::MessageTable<RevealSequence> RevealSequence::messages{
    {"ShowEntry", &RevealSequence::ShowEntry},
    {"ShowEntryByName", &RevealSequence::ShowEntryByName},
    {"PlayAll", &RevealSequence::PlayAll},
    {"ReverseEntry", &RevealSequence::ReverseEntry},
    {"ReverseEntryByName", &RevealSequence::ReverseEntryByName},
    {"ToggleEntry", &RevealSequence::ToggleEntry},
    {"ShowEntryOnGamepad", &RevealSequence::ShowEntryOnGamepad},
    {"SetActiveWhenReversed", &RevealSequence::SetActiveWhenReversedMessage},
};
ENGINE_COMPONENT(RevealSequence);

namespace {

engine::Ref<engine::Graphic> GraphicOn(const engine::Ref<engine::Transform>& t) {
  if (!t) return {};
  return t->game_object()->GetComponent<engine::Graphic>();
}

// Negative values need the check too: IndexOfName answers -1 for an unknown name.
bool ValidIndex(const std::vector<AnimObject>& entries, int index) {
  return index >= 0 && index < static_cast<int>(entries.size());
}

}  // namespace

// --- Targets ---

engine::Ref<engine::Transform> RevealSequence::TargetTransform() const {
  // Depends on `current`, so the entry must be copied there before the call. A missing image, text
  // or group gives an empty transform, which callers have to test.
  switch (current.target_kind) {
    case kImage: return current.image ? current.image->transform() : engine::Ref<engine::Transform>{};
    case kText: return current.text_target ? current.text_target->transform() : engine::Ref<engine::Transform>{};
    case kCanvasGroup:
      return current.canvas_group ? current.canvas_group->transform() : engine::Ref<engine::Transform>{};
    default: return current.transform_target;
  }
}

// Images and texts are graphics themselves. For the other kinds the component is looked up on the
// target's object at each call, and the result may be empty.
engine::Ref<engine::Graphic> RevealSequence::TargetGraphic() const {
  switch (current.target_kind) {
    case kImage: return current.image;
    case kText: return current.text_target;
    default: return GraphicOn(TargetTransform());
  }
}

// --- Start-up ---

void RevealSequence::OnEnable() {
  // Only the upper bound is tested here. A negative startIndex is turned away by ShowEntry, except
  // with playAll, where the index is not used. An empty list starts nothing.
  if (playOnStartA && startIndex < static_cast<int>(entries.size())) ShowEntry(startIndex);
}

void RevealSequence::Start() {
  if (playOnStartB && startIndex < static_cast<int>(entries.size())) ShowEntry(startIndex);
}

// --- Preparing and starting a play ---

void RevealSequence::PrepareEntry() {
  if (!ValidIndex(entries, currentIndex)) return;
  // A reference, so that the start values land in the list itself; ReverseEntry later copies them
  // from there.
  AnimObject& e = entries[static_cast<std::size_t>(currentIndex)];
  current = e;  // the target look-ups below read the entry being prepared
  // White stands in when no graphic is read. A canvas group that animates alpha alone therefore
  // starts from alpha 1 unless it has a fixed alpha.
  engine::Color c = engine::Color::white();
  // A canvas group is read for colour only when the entry animates colour.
  const bool reads_colour = e.target_kind != kCanvasGroup || (e.flags & kColor) != 0;
  if (engine::Ref<engine::Graphic> g = reads_colour ? TargetGraphic() : engine::Ref<engine::Graphic>{}) c = g->color();
  e.start_color = e.use_fixed_color ? e.fixed_color : c;
  e.start_alpha = e.use_fixed_alpha ? e.fixed_alpha : c.a;
  const engine::Ref<engine::Transform> t = TargetTransform();
  e.start_position = e.use_fixed_position ? e.fixed_position : (t ? t->local_position() : engine::Vector3{});
  // Rotation is taken in world space while position and scale are local. ApplyTransform writes
  // each back in the same space, so the two methods must change together.
  e.start_rotation = e.use_fixed_rotation ? e.fixed_rotation : (t ? t->rotation() : engine::Quaternion::identity());
  e.start_scale = e.use_fixed_scale ? e.fixed_scale : (t ? t->local_scale() : engine::Vector3{1, 1, 1});
  // An exact comparison: an entry that combines scrolling with another flag gets no material here,
  // and Advance does not scroll it either.
  if (e.flags == kScroll && e.image && e.scroll_material) {
    // The image gets a material of its own, so that scrolling it moves no other image.
    e.image->set_material(engine::Object::Instantiate(e.scroll_material));
    if (engine::Ref<engine::Material> m = e.image->material())
      m->set_main_texture(e.image->sprite() ? e.image->sprite()->texture() : engine::Ref<engine::Texture2D>{});
  }
  // The second copy brings the start values just written into `current`. Without it the play would
  // blend from those of the previous capture.
  current = e;
}

// The start event fires after the capture, so a handler that moves or recolours the target does
// not alter the values this play starts from.
void RevealSequence::StartForward(int index) {
  currentIndex = index;
  PrepareEntry();
  if (current.forward_events) current.on_forward_start.Invoke();
}

// With playAll the index is ignored: all entries are captured in list order, their start events
// fire, and the last one is left in `current`. Otherwise an index out of range starts no play.
void RevealSequence::ShowEntry(int index) {
  reverse = false;
  if (playAll) {
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) StartForward(i);
  } else {
    if (!ValidIndex(entries, index)) return;
    StartForward(index);
  }
  progress = 0.0f;
  playing = true;
}

// The first match wins, so a later entry with a duplicate name can be reached only by index.
int RevealSequence::IndexOfName(std::string_view name) const {
  for (int i = 0; i < static_cast<int>(entries.size()); ++i)
    if (entries[static_cast<std::size_t>(i)].name == name) return i;
  return -1;
}

// An unknown name plays the entry at currentIndex, unlike ReverseEntryByName, which then does
// nothing.
void RevealSequence::ShowEntryByName(const std::string& name) {
  if (const int i = IndexOfName(name); i >= 0) currentIndex = i;
  ShowEntry(currentIndex);
}

// The flag stays set after the call, so a later ShowEntry with a single index plays the whole list
// as well.
void RevealSequence::PlayAll() {
  playAll = true;
  ShowEntry(currentIndex);
}

void RevealSequence::ReverseEntry(int index) {
  if (!ValidIndex(entries, index)) return;
  reverse = true;
  currentIndex = index;
  // Copied without PrepareEntry: capturing now would take the already animated look as the start
  // and leave nothing to go back to.
  current = entries[static_cast<std::size_t>(index)];
  if (current.backward_events) current.on_backward_start.Invoke();
  progress = 1.0f;
  playing = true;
}

void RevealSequence::ReverseEntryByName(const std::string& name) {
  if (const int i = IndexOfName(name); i >= 0) ReverseEntry(i);
}

void RevealSequence::ToggleEntry(int index) {
  if (!ValidIndex(entries, index)) return;
  // The direction follows from where the last play stopped. After a full forward play progress is
  // 1 or more, so the toggle runs back; after a full reverse it is 0 or less, so it runs forward.
  // Toggled midway at 0.4, progress jumps to 1 and runs back from there.
  reverse = progress > 0.0f;
  currentIndex = index;
  if (reverse) {
    if (current.backward_events) current.on_backward_start.Invoke();
  } else {
    PrepareEntry();
    if (current.forward_events) current.on_forward_start.Invoke();
  }
  progress = reverse ? 1.0f : 0.0f;
  playing = true;
}

// Does nothing without a current player, without that player's input, or under another input
// scheme.
void RevealSequence::ShowEntryOnGamepad(int index) {
  const PlayerScreens* player = CurrentPlayerScreens();
  if (player != nullptr && player->input && player->input->IsGamepadScheme()) ShowEntry(index);
}

// Called from an event of a forward play it hides the target, from one of a reverse play it shows
// it.
void RevealSequence::SetActiveWhenReversed(engine::Ref<engine::GameObject> target) {
  if (target) target->SetActive(reverse);
}

// Adapts the plain object that the message table passes to the typed method, whose own test covers
// an empty result.
void RevealSequence::SetActiveWhenReversedMessage(engine::Ref<engine::Object> target) {
  SetActiveWhenReversed(target.As<engine::GameObject>());
}

// --- Playing ---

void RevealSequence::Update() {
  if (!playing) return;
  // Chosen once per frame from the entry that `current` holds at that moment; with playAll all
  // entries of the frame share this step.
  const float dt = current.unscaled_time ? engine::Time::unscaled_delta_time() : engine::Time::delta_time();
  if (!playAll) {
    Advance(dt);
    return;
  }
  // The progress is shared: it advances once per entry, and each entry is drawn where its own
  // step left it.
  for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
    currentIndex = i;
    current = entries[static_cast<std::size_t>(i)];
    // With three entries at forward_speed 1 and a dt of 0.1, the entries are drawn at 0.1, 0.2 and
    // 0.3 in the first frame, so the list plays through in about a third of the time of one entry.
    Advance(dt);
  }
}

// Returns true only for the step that reaches the end while that direction's events are on. With
// events off it returns false even there, `playing` stays set, and later steps leave at the range
// tests below without drawing.
bool RevealSequence::StepDirection(float dt, bool backward) {
  const float p0 = progress;
  if (backward) {
    if (!(progress > 0.0f)) return false;
    progress -= dt * current.backward_speed;
  } else {
    if (!(progress < 1.0f)) return false;
    progress += dt * current.forward_speed;
  }
  // Progress is not clamped: a step of 0.1 from 0.95 hands 1.05 to the curves.
  ApplyTransform(progress);
  ApplyColor(progress);
  const bool events = backward ? current.backward_events : current.forward_events;
  if (!events) return false;
  const bool ended = backward ? progress <= 0.0f : progress >= 1.0f;
  // The end event comes before the half event when one long step passes both, as from 0.4 to 1.1.
  if (ended) (backward ? current.on_backward_end : current.on_forward_end).Invoke();
  // Comparing the values before and after the step makes the half event fire once per crossing:
  // 0.55 to 0.45 fires, and the next step starts below the middle and does not.
  if (backward && progress <= 0.5f && 0.5f < p0) current.on_backward_half.Invoke();
  if (!backward && p0 < 0.5f && 0.5f <= progress) current.on_forward_half.Invoke();
  return ended;
}

void RevealSequence::Advance(float dt) {
  if (StepDirection(dt, reverse)) playing = false;
  // For a scrolling entry the two speeds serve as the x and y rates of the texture offset: with
  // forward_speed 0.2 and dt 0.5, x gains 0.1. The offset moves even when StepDirection has
  // nothing left to draw, as long as `playing` stays set.
  if (current.flags == kScroll && current.image) {
    if (engine::Ref<engine::Material> m = current.image->material()) {
      const engine::Vector2 o = m->main_texture_offset();
      m->set_main_texture_offset({o.x + dt * current.forward_speed, o.y + dt * current.backward_speed});
    }
  }
}

// The result is dropped here and in StepBackward, so these manual steps never clear `playing`.
void RevealSequence::StepForward(float dt) { StepDirection(dt, false); }

void RevealSequence::StepBackward(float dt) { StepDirection(dt, true); }

void RevealSequence::ApplyTransform(float t) {
  const engine::Ref<engine::Transform> target = TargetTransform();
  if (!target) return;
  if (HasFlags(kPosition))
    target->set_local_position(engine::Vector3::Lerp(current.start_position, current.target_position,
                                                     current.position_curve.Evaluate(t)));
  if (HasFlags(kRotation)) {
    // Both ends are brought to unit length first, since rotations typed in as field data need not
    // be. The unclamped blend lets a curve value outside 0 to 1 swing past either end.
    const engine::Quaternion from = current.start_rotation.normalized();
    const engine::Quaternion to = current.target_rotation.normalized();
    target->set_rotation(engine::Quaternion::LerpUnclamped(from, to, current.rotation_curve.Evaluate(t)));
  }
  if (HasFlags(kScale))
    target->set_local_scale(
        engine::Vector3::Lerp(current.start_scale, current.target_scale, current.scale_curve.Evaluate(t)));
}

void RevealSequence::ApplyColor(float t) {
  if (!HasFlags(kColor | kAlpha)) return;
  const bool group = current.target_kind == kCanvasGroup;
  float a = 0.0f;
  if (HasFlags(kAlpha)) a = engine::Mathf::Lerp(current.start_alpha, current.target_alpha, current.alpha_curve.Evaluate(t));
  if (group && HasFlags(kAlpha) && current.canvas_group) current.canvas_group->set_alpha(a);
  // A canvas group's graphic is touched only when the entry animates colour.
  if (group && !HasFlags(kColor)) return;
  const engine::Ref<engine::Graphic> g = TargetGraphic();
  if (!g) return;
  // Starting from the graphic's present colour keeps red, green and blue when only alpha is
  // animated.
  engine::Color k = g->color();
  if (HasFlags(kColor)) k = engine::Color::Lerp(current.start_color, current.target_color, current.color_curve.Evaluate(t));
  // Must follow the colour blend, which writes an alpha of its own; when both flags are set, the
  // alpha curve decides.
  if (HasFlags(kAlpha)) k.a = a;
  g->set_color(k);
}

}  // namespace game
