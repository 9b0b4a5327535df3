#pragma once
// A shrine the player charges by standing within 7 units of it. Thirty seconds of charge (it drains
// slowly while he is away) grant a 60-second stat bonus with its HUD gauge, or, for kind 3, the
// level's shrine event. It reports to the level's seal objective: which shrine is being charged,
// when one lights and when its bonus ends.
#include <array>
#include <string>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "src/core/modifier_record.h"
#include "src/scene/gauge_key.h"

namespace game {

class SealObjective;

class ChargeShrine : public engine::Behaviour {
 public:
  static constexpr float kChargeSeconds = 30.0f;
  static constexpr float kReachSq = 49.0f;  // 7 units
  static constexpr float kBonusSeconds = 60.0f;
  static constexpr int kTimedGaugeMode = 5;
  static constexpr int kEventKind = 3;  // the reward that fires the level's shrine event
  static constexpr std::string_view kActivationSound = "ShrineActivated";

  // The bonus of each reward kind below kEventKind: its gauge icon and modifier.
  struct Reward {
    int icon = 0;
    int stat_key = 0;
    float flat = 0;
    float percent = 0;
  };
  static constexpr std::array<Reward, 3> kRewards{{{31, 3, 0.0f, 50.0f}, {29, 37, 10.0f, 0.0f}, {53, 135, -0.5f, 0.0f}}};

  engine::Ref<engine::Transform> spinner;  // turns at 15 degrees per second
  engine::Ref<engine::Transform> orb;      // turns the other way at half the speed, and bobs
  engine::Ref<engine::Transform> shrine_transform;  // runtime: the charge zone's centre
  engine::Ref<engine::AudioSource> charge_audio;
  engine::Vector3 orb_base{0, 0, 0};
  engine::Ref<engine::Renderer> fill_renderer;
  engine::Ref<engine::Material> fill_material;  // runtime: the renderer's own copy
  engine::Ref<engine::GameObject> idle_look;
  engine::Ref<engine::GameObject> active_look;
  float decay_rate = 0.1f;  // charge lost per second away
  std::string fill_property = "_Fill";
  int32_t shrine_id = 0;  // the number the seal objective knows it by
  float charge = 0;
  int gauge_icon = -1;  // the bonus's icon on the shrine's own gauge
  float fill = 0;  // charge / 30
  int32_t reward_kind = 0;  // 0 to 2 a bonus, 3 the level event
  ModifierRecord bonus;
  float bonus_time_left = -1;  // -1: none, or held for the rest of the level
  int32_t shrine_state = 0;   // 0 idle or charging, 1 bonus running

  void Start() override;
  void Update() override;
  void GrantReward();
  // The bonus stops counting down and stays in force; the gauge shows full.
  void ResetBonus();

  static const engine::FieldTable<ChargeShrine> fields;

 private:
  void SetLooks(bool active);
  // The key of the shrine's own HUD gauge.
  GaugeKey OwnGauge();
};

}  // namespace game
