#pragma once
// A console that fires a volley from its muzzles: when the line from the player first meets the
// console's own collider within 8 units and its cooldown is over, holding interact launches the
// named projectile effect from every muzzle along the console's forward at 40 units a second.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "src/arena/console_marker.h"

namespace game {

class LauncherConsole : public engine::Behaviour {
 public:
  static constexpr int kPrompt = 2;  // the HUD's typed prompt
  static constexpr float kReach = 8.0f;
  static constexpr float kLaunchSpeed = 40.0f;

  std::vector<engine::Ref<engine::Transform>> muzzles;
  engine::Ref<engine::Transform> launch_transform;  // runtime: its forward is the launch direction
  engine::Ref<engine::Transform> console;           // the marker's target, and what the line must hit
  engine::Ref<engine::GameObject> marker_prefab;
  float cooldown = 10;
  engine::Ref<engine::AudioSource> audio;
  std::string projectile_effect;  // the pooled effect each muzzle launches
  float cooldown_timer = 0;
  ConsoleMarker marker;
  static inline int uses_total = 0;  // volleys in the session (the runner's summary)

  void Start() override;
  void Update() override;

  static const engine::FieldTable<LauncherConsole> fields;
};

}  // namespace game
