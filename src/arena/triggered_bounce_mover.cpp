/*
 * Runs a one-way, one-shot move in three states. Start sets the objects' visibility for the
 * waiting state, Trigger only raises a flag, and Update reads that flag, advances the progress t
 * and hides an object at the end. Nothing leads back from finished, so later triggers have no
 * effect.
 */
#include "src/arena/triggered_bounce_mover.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "src/core/game_utils.h"

namespace game {

const engine::FieldTable<TriggeredBounceMover> TriggeredBounceMover::fields{
    {"from_point", &TriggeredBounceMover::from_point},       {"to_point", &TriggeredBounceMover::to_point},
    {"moved", &TriggeredBounceMover::moved},                 {"hide_at_end", &TriggeredBounceMover::hide_at_end},
    {"show_at_start", &TriggeredBounceMover::show_at_start}, {"show_on_trigger", &TriggeredBounceMover::show_on_trigger},
    {"hide_on_trigger", &TriggeredBounceMover::hide_on_trigger}, {"sound_a", &TriggeredBounceMover::sound_a},
    {"sound_b", &TriggeredBounceMover::sound_b}};
const engine::MessageTable<TriggeredBounceMover> TriggeredBounceMover::messages{
    {"Trigger", &TriggeredBounceMover::Trigger}};
ENGINE_COMPONENT(TriggeredBounceMover);

namespace {

void Show(const engine::Ref<engine::Component>& c, bool shown) {
  if (c) c->game_object()->SetActive(shown);
}

}  // namespace

// Leaves the triggered flag alone, so a Trigger that came before Start still counts.
void TriggeredBounceMover::Start() {
  state = kWaiting;
  if (to_point) end_position = to_point->position();
  Show(hide_at_end, true);
  Show(show_at_start, true);
  Show(hide_on_trigger, true);
  Show(show_on_trigger, false);
}

void TriggeredBounceMover::Update() {
  if (state == kWaiting) {
    if (!triggered) return;
    state = kMoving;
    t = 0;
    if (sound_a) sound_a->Play();
    if (sound_b) sound_b->Play();
    Show(show_on_trigger, true);
    Show(hide_on_trigger, false);
    // The motion itself begins on the next frame, with t still 0.
    return;
  }
  if (state != kMoving) return;
  // A fifth of the way per second: 2.5 s gives t = 0.5. The cap at exactly 1 makes the equality
  // test below reliable.
  t = std::min(t + engine::Time::delta_time() * 0.2f, 1.0f);
  if (moved && from_point && to_point) {
    moved->set_position(engine::Vector3::Lerp(from_point->position(), to_point->position(),
                                              engine::Mathf::Clamp01(GameUtils::EaseOutBounce(t))));
  }
  // Reached even when the moved object or a point is unset, since t advances regardless.
  if (t == 1.0f) {
    state = kFinished;
    Show(hide_at_end, false);
  }
}

}  // namespace game
