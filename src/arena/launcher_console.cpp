/*
 * Each frame Update first refreshes the target marker, then either passes a running cooldown to
 * the marker or checks for a held interact and fires. A volley takes one pooled shot per muzzle
 * and sends them all in the same direction. The cooldown starts with the volley and blocks the
 * next one while it is above 0.
 */
#include "src/arena/launcher_console.h"

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "src/arena/level_points.h"
#include "src/core/game_state.h"
#include "src/scene/player_input_state.h"
#include "src/scene/player_screens.h"
#include "src/scene/pooled_spawner.h"

namespace game {

using engine::Ref;

const engine::FieldTable<LauncherConsole> LauncherConsole::fields{
    {"muzzles", &LauncherConsole::muzzles},       {"console", &LauncherConsole::console},
    {"marker_prefab", &LauncherConsole::marker_prefab}, {"cooldown", &LauncherConsole::cooldown},
    {"audio", &LauncherConsole::audio},           {"projectile_effect", &LauncherConsole::projectile_effect}};
ENGINE_COMPONENT(LauncherConsole);

void LauncherConsole::Start() {
  launch_transform = transform();
  marker.Create(marker_prefab);
}

void LauncherConsole::Update() {
  LevelPoints* points = GameState::level_points.get();
  const PlayerScreens* player = CurrentPlayerScreens();
  TargetMarkerSettings settings{TargetCheckMode::ClearLineNear, {0, 0}, kReach};
  const bool cooled = cooldown_timer <= 0;
  // The marker call comes first in the condition and before the pause check, so it also runs while
  // cooling or paused. The final test keeps ready false during a cooldown, whatever the call
  // returns.
  const bool ready = points != nullptr && points->UpdateTargetMarker(console, marker.marker, kPrompt, console, settings, cooled) && cooled;
  if (ready) marker.ShowReady();
  if (engine::Time::time_scale() == 0) return;
  // Update does not lower the timer itself but hands it to Refresh. The return means that the
  // frame in which it runs out cannot fire yet.
  if (cooldown_timer > 0) {
    marker.Refresh(cooldown_timer, cooldown);
    return;
  }
  // Tests for held, not pressed: a player who keeps holding interact fires again once the cooldown
  // is over.
  if (!ready || player == nullptr || !player->input || !player->input->interact_held) return;
  cooldown_timer = cooldown;
  ++uses_total;
  if (audio) audio->Play();
  const engine::Vector3 forward = launch_transform->forward();
  for (const Ref<engine::Transform>& muzzle : muzzles) {
    if (!muzzle) continue;
    // A shot the pool cannot show is skipped; the other muzzles still fire.
    const Ref<engine::GameObject> shot = PooledSpawner::SpawnAt(projectile_effect, muzzle->position());
    if (!shot) continue;
    // A shot without a rigidbody gets no velocity, but it is still placed and turned.
    if (const Ref<engine::Rigidbody> body = shot->GetComponent<engine::Rigidbody>()) body->set_velocity(forward * kLaunchSpeed);
    shot->transform()->set_forward(forward);
  }
}

}  // namespace game
