/*
 * Carries out the one action chosen by the effect's type, mostly by forwarding to the run's host
 * and otherwise by changing modifier records or GameState directly. After the action, Trigger
 * counts a limited use and switches the owner off on the last one. Undo reverses the mover-speed
 * change alone, from the amounts that Trigger stacked up. Copies and the field table carry the
 * four configured values but not that stack.
 */
#include "src/run/stat_effect.h"

#include "engine/core/polymorphic.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/run_item_table.h"
#include "src/core/modifier_record.h"
#include "src/run/special_ability_data.h"
#include "src/run/item_pool.h"
#include "src/run/run_modifiers.h"

namespace game {

// Without a host most cases do nothing, yet they still reach the use count at the end, so such a
// trigger consumes a use.
void StatEffect::Trigger() {
  RunModifierHost* host = RunModifiers::host;
  switch (type) {
    case StatEffectType::HealPlayer:
      // Percent and flat part add up: with 200 maximum health, percent 10 and value 5, the heal is
      // 200 * 10 * 0.01 + 5 = 25.
      if (host != nullptr) host->Heal(host->GetMaxHealth() * percent * 0.01f + value, false);
      break;
    case StatEffectType::GrantGold:
      if (host != nullptr) host->AddGold(static_cast<int>(value), 0.0f);
      break;
    case StatEffectType::FreeRerolls:
      if (host != nullptr) host->SetShopFreeRerolls(static_cast<int>(value));
      break;
    case StatEffectType::MoverSpeed: {
      // The change is kept so that the removal takes back exactly this amount, whatever other
      // changes happened in between.
      const float change = GameState::player_tuning_value * percent * 0.01f;
      // The change is taken from the current value, so triggers compound: 4 with percent 50 grows
      // by 2, then by 3. Undo must therefore run latest first, taking back 3 and then 2.
      GameState::player_tuning_value += change;
      mover_changes_.push_back(change);
      break;
    }
    case StatEffectType::ChargeMarker:
      RunModifiers::AddModifier(ModifierRecord(kModPulseAbility, 0.0f, 0.0f));
      if (host != nullptr) host->RefreshAbilityChargeDisplay();
      break;
    case StatEffectType::DisableCountedItems: {
      ItemPool* pool = host != nullptr ? host->GetItemPool() : nullptr;
      const RunItemDataTable* table = GameState::run_item_table.get();
      if (pool == nullptr || table == nullptr) break;
      for (const OwnedItemEntry& entry : pool->owned) {
        // Read in place: a copy would take the record's texts and lists for each owned item.
        const RunItemData* item = table->map.Get(RunItemId{entry.item_id});
        // Owned ids without a table record and items of another kind keep their modifiers and
        // effects.
        if (item == nullptr || item->kind != 1) continue;
        for (const ModifierRecord& r : item->modifiers) RunModifiers::RemoveModifier(RunModifiers::DoubleIfAmplified(r), false);
        // An item without effects gives null here, so the list is tested before it is walked.
        if (const auto* effects = item->effects.effects())
          for (const auto& e : *effects) RunModifiers::RemoveOwnedCopy(*e, e->weapon_key);
      }
      break;
    }
    case StatEffectType::AddMaxHealth:
      RunModifiers::AddModifier(ModifierRecord(kModMaxHealth, value, percent));
      break;
    case StatEffectType::ChargeMaximum:
      RunModifiers::AddModifier(ModifierRecord(kModNovaAbility, 0.0f, 0.0f));
      if (host != nullptr) {
        host->SetAbilityChargeMax(value);
        host->RefreshAbilityChargeDisplay();
      }
      break;
    case StatEffectType::LevelUpRandomItems:
      if (host != nullptr) host->LevelUpRandomOwnedItems(static_cast<int>(value));
      break;
    case StatEffectType::AdvanceSkills: {
      const auto& list = GameState::run_modifier_list;
      if (list == nullptr) break;
      // Entries are advanced in list order until a full one is met: with timers 3, 0 and 5 the
      // first is advanced, the second returns, and the third is left alone.
      for (std::size_t i = 0; i < list->entries.size(); ++i) {
        // A full skill stops the whole trigger, and this trigger is not counted as a use.
        if (list->entries[i].recharge_timer <= 0.0f) return;
        if (host != nullptr) host->AdvanceSkillRecharge(static_cast<int>(i), value);
      }
      break;
    }
    case StatEffectType::GrantShield:
      if (host != nullptr) host->AddShieldAmount(value);
      break;
    case StatEffectType::GrantAbilityCharge:
      if (host != nullptr) host->AddAbilityCharge(value);
      break;
    case StatEffectType::ResetWeapons:
      if (host != nullptr) host->ResetWeapons();
      break;
    case StatEffectType::ConvertSlowZones:
      if (host != nullptr) host->ConvertSlowZones();
      break;
    case StatEffectType::ReleaseKills:
      if (host != nullptr) host->ReleaseKills();
      break;
    case StatEffectType::LevelUpAllItems:
      if (host != nullptr) host->LevelUpAllOwnedItems();
      break;
    case StatEffectType::FillAbilityCharge:
      // Asks for one more than the missing amount: at 30 of 100 it adds 71.
      if (host != nullptr) host->AddAbilityCharge(host->GetAbilityChargeMax() - host->GetAbilityCharge() + 1.0f);
      break;
    case StatEffectType::SignalSideWeapons:
      if (host != nullptr) host->SignalSideWeapons(static_cast<int>(value));
      break;
    case StatEffectType::ExtraEnemyTick:
      if (host != nullptr) host->GrantExtraEnemyTick();
      break;
    case StatEffectType::EnemyManagerMode:
      if (host != nullptr) host->SetEnemyManagerMode(2);
      break;
    case StatEffectType::None:
      break;
  }
  // A count that starts at 0 or below never enters this block, which makes it unlimited. Starting
  // at 2, the second completed trigger brings it to 0 and deactivates the owner.
  if (uses >= 1) {
    --uses;
    if (uses == 0) RunModifiers::SetOwnerActive(this, false);
  }
}

void StatEffect::Undo() {
  if (type != StatEffectType::MoverSpeed || mover_changes_.empty()) return;
  GameState::player_tuning_value -= mover_changes_.back();
  mover_changes_.pop_back();
}

// The speed changes stay with the source: a copy starts with none, so its Undo can't take back
// what another instance added. The caller receives a newly allocated object.
RunEffect* StatEffect::CreateCopy() {
  auto* copy = new StatEffect();
  copy->type = type;
  copy->value = value;
  copy->percent = percent;
  copy->uses = uses;
  return copy;
}

// No value means there are no arguments to fill in, which differs from an argument that is 0: a
// shield of 0 still returns its value.
std::optional<std::vector<engine::Boxed>> StatEffect::GetDescriptionArgs(const std::string& rarity_tag) const {
  if (type == StatEffectType::HealPlayer) {
    // The flat value wins when both amounts are set; percent is reported only when value is
    // exactly 0.
    if (value != 0.0f) return std::vector<engine::Boxed>{value};
    if (percent != 0.0f) return std::vector<engine::Boxed>{percent};
    return std::nullopt;
  }
  if (type == StatEffectType::GrantShield) {
    if (!rarity_tag.empty()) return std::vector<engine::Boxed>{rarity_tag, value};
    return std::vector<engine::Boxed>{value};
  }
  return std::nullopt;
}

ENGINE_POLYMORPHIC(RunEffect, StatEffect);

const engine::FieldTable<StatEffect> StatEffect::fields{RunEffect::fields,
                                                        {{"type", &StatEffect::type},
                                                         {"value", &StatEffect::value},
                                                         {"percent", &StatEffect::percent},
                                                         {"uses", &StatEffect::uses}}};

}  // namespace game
