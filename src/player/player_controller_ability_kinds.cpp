// The special ability's kinds and their charge records: which kind the held ability item gives,
// each kind's recharge times and record count, using a charge and moving to the next record, the
// cooldown after a use, and the item effects that fire with every use.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/physics/rigidbody.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/hud/game_hud.h"
#include "src/player/player_content_names.h"
#include "src/player/player_controller.h"
#include "src/player/player_frame_helpers.h"
#include "src/profile/unlock_registry.h"
#include "src/run/run_modifiers.h"
#include "src/scene/player_input_state.h"
#include "src/scene/player_records.h"
#include "src/scene/pooled_spawner.h"
#include "src/weapons/area_damage.h"
#include "src/weapons/weapon_base.h"

namespace game {

namespace {

// Keeps the special ability's charges in the records of the run modifier list, with
// GameState::current_skill_entry as the index of the one in use. SelectAbilityByItem swaps the
// effect chains, lets ApplyAbilityKindValues set the recharge times and the number of records in
// use, and then fills the charges. A use is booked by ConsumeAbilityCharge, which works on the
// current record, while AdvanceAbilityRecord moves the index and disarms the skill on an empty
// record. SetAbilityCooldown and PlayAbilityItemEffects do not touch the records.
const std::string kShardEffect(player_content::kAbilityShardEffect);
const std::string kGroundRingEffect(player_content::kAbilityGroundRingEffect);
const std::string kGroundWaveEffect(player_content::kAbilityGroundWaveEffect);
const std::string kBurstEffect(player_content::kAbilityBurstEffect);
constexpr std::string_view kBurstSound = player_content::kAbilityBurstSound;
constexpr int kFourRecordCharacter = 4;
const UnlockId kFourRecordUnlock{5};

// Null while there is no run modifier list; callers treat that as having no records.
std::vector<SpecialAbilityData>* Records() {
  return GameState::run_modifier_list ? &GameState::run_modifier_list->entries : nullptr;
}

// Sets a record's recharge time when the record exists.
void SetRecharge(int index, float seconds) {
  std::vector<SpecialAbilityData>* records = Records();
  // An index past the end is ignored, so ApplyAbilityKindValues may name records 1 to 3 without
  // knowing the list's length.
  if (records != nullptr && index >= 0 && index < static_cast<int>(records->size())) {
    (*records)[static_cast<size_t>(index)].base_cooldown = seconds;
  }
}

bool Full(const SpecialAbilityData& r) { return r.charges == r.max_charges; }

}  // namespace

void PlayerController::SelectAbilityByItem() {
  using frame::ModifierActive;
  // The new kind may use fewer records than the old one, so the index goes back to the first.
  GameState::current_skill_entry = 0;
  // The held ability item decides the kind; its own chain is withdrawn before the kind's chain is
  // applied, so that changing the item mid-run leaves one set of the ability's effects.
  struct Choice {
    int item;
    int chain;
    int kind;
    bool skip_first_branch;
    bool extra;
  };
  // The order of the rows is the priority, because the loop stops at the first active item. With
  // 115 and 123 both active, chain 2 is withdrawn and kind 0 applied, and 123 is not looked at.
  static constexpr Choice kChoices[] = {{115, 2, 0, false, false}, {118, 0, 1, false, false}, {123, 1, 3, false, false},
                                        {147, 3, 4, false, false}, {151, 4, 5, false, false}, {173, 5, 5, false, true},
                                        {163, 5, 2, true, false}};
  // Without any of the listed items, kind 2 is applied and nothing is withdrawn.
  int kind = 2;
  bool extra = false;
  for (const Choice& c : kChoices) {
    if (!ModifierActive(c.item)) continue;
    RunModifiers::BuildEffectChains(c.chain, false, c.skip_first_branch);
    kind = c.kind;
    extra = c.extra;
    break;
  }
  RunModifiers::BuildEffectChains(kind, true, extra);
  // Tests which kind's modifier is active, so it has to follow the chain calls above.
  ApplyAbilityKindValues();
  const int n = static_cast<int>(frame::Stat(0.0f, kModDashSkill));
  if (std::vector<SpecialAbilityData>* records = Records()) {
    for (SpecialAbilityData& r : *records) {
      // The stat is cut to a whole number and gives at least one charge: 2.9 gives 2, and 0 gives
      // 1. Every record gets the same maximum and starts full.
      r.max_charges = n <= 0 ? 1 : n;
      r.charges = r.max_charges;
    }
  }
}

// The first active kind in this chain wins. The placed skill alone uses more than record 0; the
// other kinds leave skill_slot_count as it was.
void PlayerController::ApplyAbilityKindValues() {
  using frame::ModifierActive;
  using frame::Stat;
  GameHud* h = hud.get();
  if (ModifierActive(kModChargeSacrificeSkill)) {
    SetRecharge(0, sacrifice_cooldown);
  } else if (ModifierActive(kModDashSkill)) {
    SetRecharge(0, dash_cooldown);
  } else if (ModifierActive(kModGroundSlamSkill)) {
    SetRecharge(0, slam_cooldown);
  } else if (ModifierActive(kModSpeedBoostSkill)) {
    SetRecharge(0, speed_boost_cooldown);
  } else if (ModifierActive(kModPlacedSkill)) {
    SetRecharge(0, Stat(20.0f, kModPlacedSkillCooldown));
    if (h != nullptr) h->ShowSpecialAbility();
    // The records in use are counted afresh, so a second call does not add records that do not exist.
    skill_slot_count = 1;
    // Each slot modifier has a fixed record index, whatever the order of these tests. With all
    // three active the count reaches 4, which ConsumeAbilityCharge asks for before its unlock.
    if (ModifierActive(kModPlacedSkillSlot1)) {
      SetRecharge(1, Stat(15.0f, kModPlacedSkillCooldown));
      ++skill_slot_count;
    }
    if (ModifierActive(kModPlacedSkillSlot3)) {
      SetRecharge(3, Stat(90.0f, kModPlacedSkillCooldown));
      ++skill_slot_count;
    }
    if (ModifierActive(kModPlacedSkillSlot2)) {
      SetRecharge(2, Stat(30.0f, kModPlacedSkillCooldown));
      ++skill_slot_count;
    }
    return;
  } else if (ModifierActive(kModSwapMarkerSkill)) {
    // Each whole unit of the stat takes 5 seconds off: a base of 30 with a stat of 2.7 gives 20.
    SetRecharge(0, swap_cooldown_base - 5.0f * static_cast<float>(static_cast<int>(Stat(0.0f, kModSwapMarkerSkill))));
  } else if (ModifierActive(kModSummonSkill)) {
    SetRecharge(0, 15.0f);
  } else {
    // No kind is active: the panel is hidden and the recharge times stay as they are.
    if (h != nullptr) h->SetAbilityPanelVisible(false);
    return;
  }
  if (h != nullptr) h->ShowSpecialAbility();
}

void PlayerController::ConsumeAbilityCharge(bool keep_timer) {
  // Cleared before the checks, so the press is spent even when no record can be charged for it.
  if (PlayerInputState* in = input.get()) in->skill_pressed = false;
  std::vector<SpecialAbilityData>* records = Records();
  const int current = GameState::current_skill_entry;
  if (records == nullptr || current < 0 || current >= static_cast<int>(records->size())) return;
  SpecialAbilityData& record = (*records)[static_cast<size_t>(current)];
  // Has to be tested before the charge is taken. Only a use from full starts the timer: with 3
  // charges, going from 3 to 2 sets it, and going from 2 to 1 lets the running recharge go on.
  if (!keep_timer && Full(record)) record.recharge_timer = GetSkillCooldown(-1);
  record.charges = record.max_charges == 1 ? 0 : std::max(record.charges - 1, 0);
  RunModifiers::NotifyModifierOwners(24);
  if (GameState::selected_character == kFourRecordCharacter && skill_slot_count == 4) {
    const int in_use = std::min(4, static_cast<int>(records->size()));
    bool any_full = false;
    for (int i = 0; i < in_use; ++i) any_full = any_full || Full((*records)[static_cast<size_t>(i)]);
    // Granted when all the records checked are below their maximum at once; a single full one
    // prevents it.
    if (!any_full) UnlockRegistry::Unlock(kFourRecordUnlock);
  }
}

void PlayerController::AdvanceAbilityRecord() {
  std::vector<SpecialAbilityData>* records = Records();
  const int length = records != nullptr ? static_cast<int>(records->size()) : 0;
  int& current = GameState::current_skill_entry;
  ++current;
  // Wraps at the shorter of the list and skill_slot_count, where a count of 0 sets no limit. With
  // 4 records and a count of 2 the index goes 0, 1, 0.
  if (current >= length || (skill_slot_count > 0 && current >= skill_slot_count)) current = 0;
  if (length == 0 || (*records)[static_cast<size_t>(current)].charges < 1) skill_armed = false;
}

void PlayerController::SetAbilityCooldown(float seconds) {
  RunModifiers::NotifyModifierOwners(14);
  ability_cooldown = seconds + 0.1f;
}

void PlayerController::PlayAbilityItemEffects() {
  const engine::Vector3 at = transform()->position();
  if (frame::ModifierActive(kModSkillShards)) {
    engine::Vector3 forward = camera_transform ? camera_transform->forward() : transform()->forward();
    for (int i = 0; i < 8; ++i) {
      // Eight steps of 45 degrees make a full circle. Turning about the up axis keeps the height
      // of forward, so a view tilted upwards sends all the shards upwards.
      const engine::Vector3 direction = engine::Quaternion::AngleAxis(45.0f * static_cast<float>(i), engine::Vector3::up()) * forward;
      engine::Ref<engine::GameObject> shard = PooledSpawner::SpawnAt(kShardEffect, at + direction);
      if (!shard) continue;
      shard->transform()->set_rotation(engine::Quaternion::LookRotation(direction));
      if (engine::Ref<engine::Rigidbody> body = shard->GetComponent<engine::Rigidbody>()) body->set_velocity(direction * 20.0f);
    }
  }
  if (frame::ModifierActive(kModSkillGroundRing)) PooledSpawner::SpawnAt(kGroundRingEffect, at - engine::Vector3{0, 0.2f, 0});
  if (frame::ModifierActive(kModSkillGroundWave)) PooledSpawner::SpawnAt(kGroundWaveEffect, at - engine::Vector3{0, 0.35f, 0});
  if (frame::ModifierActive(kModSkillBlast)) {
    AreaDamage::DamageInSphere(at, 10.0f, {}, 100.0f, false, true, false, nullptr, 0.0f, false, false, 3, at,
                               AreaDamageCone{}, false);
    // Only the weapon kind that listens for this event acts on it.
    for (int g = 2; g <= 3; ++g) {
      const auto& row = weapons[static_cast<size_t>(g)];
      // The smaller of the two counts keeps the index inside the row.
      const int n = std::min(group_count[static_cast<size_t>(g)], static_cast<int>(row.size()));
      for (int s = 0; s < n; ++s) {
        if (WeaponBase* w = row[static_cast<size_t>(s)].get()) w->OnWeaponEvent(3);
      }
    }
    PooledSpawner::SpawnAt(kBurstEffect, at - engine::Vector3{0, 1.75f, 0}, transform());
    frame::PlaySound(kBurstSound, 0, 1.0f);
  }
  if (frame::ModifierActive(kModSkillReload)) {
    for (int g = 0; g <= 1; ++g) {
      const auto& row = weapons[static_cast<size_t>(g)];
      const int n = std::min(group_count[static_cast<size_t>(g)], static_cast<int>(row.size()));
      for (int s = 0; s < n; ++s) {
        if (WeaponBase* w = row[static_cast<size_t>(s)].get()) w->FinishReload(0.0f, false);
      }
    }
  }
}

}  // namespace game
