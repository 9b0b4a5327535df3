#pragma once
// A recharging disc: a discharge starts the throw, whose release (LaunchDisc) sends the disc out
// 20 m in front of the view on a short sideways hook and back to the hand, where its catch starts
// the charge again. The disc carries the hit zone, which may strike an enemy once on the way out
// and once on the way back. Each model refresh draws one of seven elements, which tints the disc
// and gives the weapon that element's upgrade. At the highest level each kill by the disc takes a
// second off its charge.
#include <array>
#include <vector>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "src/weapon_kinds/recharging_weapon.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace game {

class DiscThrowWeapon : public RechargingWeapon {
 public:
  static constexpr int kElementCount = 7;
  // The upgrade each element gives, by element.
  static constexpr std::array<int, kElementCount> kElementUpgrades{36, 13, 31, 12, 42, 43, 44};
  static constexpr float kStartAngle = 270.0f;
  static constexpr float kCatchDistanceSq = 0.6f;

  engine::Ref<engine::Transform> disc;  // set in the scene: the thrown disc; its child 0 spins
  engine::Ref<engine::Transform> held_model;  // set in the scene
  engine::Ref<engine::GameObject> element_extra_a;  // set in the scene: shown for element 6
  engine::Ref<engine::GameObject> element_extra_b;
  engine::Ref<engine::Transform> return_point;  // set in the scene
  engine::Ref<engine::Material> base_material;  // set in the scene: tinted per element
  engine::Ref<engine::Renderer> glow_renderer;  // set in the scene
  engine::Ref<engine::Renderer> second_tint_renderer;  // set in the scene
  engine::Ref<engine::Renderer> state_renderer;  // set in the scene
  std::vector<engine::Color> element_colours;  // set in the scene: one tint per element
  float arc_angle = kStartAngle;
  engine::Vector3 start_position{0, 0, 0};
  engine::Quaternion launch_rotation = engine::Quaternion::identity();
  bool launched = false;
  float spin = 0.0f;
  int element = 0;
  bool hits_cleared = false;

  void Fire(bool automatic) override;
  void Tick(float dt) override;
  void RefreshWeaponModel(bool keep) override;
  void OnEquipLevel(int level) override;
  void OnKill(engine::Ref<WeaponBase> killing_weapon, engine::Ref<Enemy> killed) override;
  void OnReady() override;

  void LaunchDisc();

  static const engine::FieldTable<DiscThrowWeapon> fields;
  static const engine::MessageTable<DiscThrowWeapon> messages;

 private:
  void Fly(float dt, float s);
  void Catch();
};

}  // namespace game
