#include "src/weapon_kinds/buff_roll_weapon.h"

#include "engine/core/component_registry.h"
#include "engine/math/random.h"
#include "src/scene/pooled_spawner.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/sound_player.h"
#include "src/hud/game_hud.h"
#include "src/player/player_controller.h"
#include "src/run/run_modifiers.h"

namespace game {

const engine::FieldTable<BuffRollWeapon> BuffRollWeapon::fields{WeaponBase::fields,
                                                                {{"effect_point", &BuffRollWeapon::effect_point}}};
ENGINE_COMPONENT(BuffRollWeapon);
[[maybe_unused]] static const bool kBuffRollWeaponRegistered =
    WeaponBase::RegisterWeaponKind<BuffRollWeapon>("BuffRollWeapon", {BuffRollWeapon::kTypeId});

namespace {
constexpr const char* kBuffEffects[BuffRollWeapon::kBuffCount] = {"BuffExperience", "BuffHeal", "BuffCharge",
                                                                  "BuffStreak", "BuffReload"};
constexpr int kSoundVariants[BuffRollWeapon::kBuffCount] = {0, 2, 3, 4, 5};
}  // namespace

void BuffRollWeapon::RefreshWeaponModel(bool keep_stacks) {
  WeaponBase::RefreshWeaponModel(keep_stacks);
  roll_count = UpgradeCount(kRollUpgrade);
  if (keep_stacks) return;
  reload_timer = kFreshStartDelay;
  // The rolls start with the weapon's fresh start: a held weapon's object waits inactive in the
  // player's storage, where it gets no start message of its own.
  rolling = true;
  slots = {};
  used_count = 0;
}

void BuffRollWeapon::Tick(float dt) {
  // The kind keeps its own timer: the framework's reload and fire decision have nothing to do.
  if (!rolling) return;
  reload_timer -= dt;
  if (reload_timer > 0.0f) return;
  used_count = 0;
  reload_timer += GetCooldown();
  for (BuffSlot& slot : slots) slot.used = false;
  // The weapon is a front weapon itself: the reload buff would end its own cycle's countdown too,
  // and it would then roll again every frame. Its cycle keeps its time.
  const float next_roll = reload_timer;
  for (int i = 0; i < roll_count; ++i) Grant(Roll(engine::Random::Range(1, 6 - used_count)));
  reload_timer = next_roll;
}

int BuffRollWeapon::Roll(int n) {
  int unused = 0;
  for (int i = 0; i < kBuffCount; ++i) {
    if (slots[static_cast<size_t>(i)].used) continue;
    if (++unused < n) continue;
    slots[static_cast<size_t>(i)].used = true;
    ++used_count;
    return i;
  }
  return 0;
}

void BuffRollWeapon::Grant(int buff) {
  auto* player = dynamic_cast<PlayerController*>(GameState::player.get());
  if (player == nullptr) return;
  switch (buff) {
    case 1:
      player->Heal(kHeal, false);
      break;
    case 2:
      if (player->ability_charge <= player->ability_charge_max) player->AddAbilityCharge(kAbilityCharge);
      break;
    case 3:
      // With kills no longer growing the streak, this buff gives nothing, not even its sound.
      if (RunModifiers::FindActiveModifier(kModNoStreakGain).stat_key != 0) return;
      player->no_hit_counter += kStreakStep;
      break;
    case 4:
      player->StopPrimaryWeapons();
      break;
    default:
      player->experience += kExperience;
      if (GameHud* hud = player->hud.get(); hud != nullptr && player->experience_needed > 0)
        hud->SetExperienceBar(player->experience / static_cast<float>(player->experience_needed));
      break;
  }
  if (SoundPlayer* sounds = GameState::sound_player.get())
    sounds->PlaySound(std::string(kBuffSound), kSoundVariants[buff], 1.0f);
  if (effect_point) PooledSpawner::SpawnAt(kBuffEffects[buff], effect_point->position(), effect_point);
}

}  // namespace game
