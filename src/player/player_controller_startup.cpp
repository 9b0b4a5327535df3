// The player's start-up: publishing itself when it wakes, and the whole preparation of a run
// (or of a further stage of a run) before its first frame.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/app/screen.h"
#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"
#include "src/arena/game_manager.h"
#include "src/arena/level_points.h"
#include "src/core/carried_entries.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/localization.h"
#include "src/core/mixer_sound_player.h"
#include "src/core/other_tables.h"
#include "src/core/platform_service.h"
#include "src/core/run_item_table.h"
#include "src/core/sound_player.h"
#include "src/core/weapon_tables.h"
#include "src/enemies/enemy_manager.h"
#include "src/hud/game_hud.h"
#include "src/hud/hud_gauge_bar.h"
#include "src/hud/options_menu.h"
#include "src/hud/ui_tween_player.h"
#include "src/player/carried_run_values.h"
#include "src/player/input_binding_store.h"
#include "src/player/player_attachments.h"
#include "src/player/player_content_names.h"
#include "src/player/player_controller.h"
#include "src/player/player_run_host.h"
#include "src/profile/unlock_registry.h"
#include "src/run/character_stats.h"
#include "src/run/item_effects.h"
#include "src/run/item_pool.h"
#include "src/run/run_modifiers.h"
#include "src/run/upgrade_levels.h"
#include "src/run_ui/run_shop.h"
#include "src/scene/debug_switches.h"
#include "src/scene/inventory_screen.h"
#include "src/scene/pooled_spawner.h"
#include "src/weapons/owned_item.h"
#include "src/weapons/weapon_base.h"
#include "src/weapons/weapon_model_pool.h"
#include "src/weapons/weapon_recoil.h"

namespace game {

namespace {

constexpr int kVariantAVisualSet = 6;
constexpr int kRandomLoadoutKind1Picks = 9;
constexpr int kRandomLoadoutOtherPicks = 2;
constexpr int kRandomLoadoutKind2Picks = 2;
constexpr const char* kScorePrefix = "";
constexpr int kInventoryListLength = 29;
constexpr int kWindWallModeKind = 12;
constexpr int kWindWallCount = 6;  // the length of PlayerController::timed_effects

// The prefab the scene's pooled spawner registers under the name, from the live spawner or from
// the one the game manager would create.
engine::Ref<engine::GameObject> PooledPrefab(const std::string& name) {
  const PooledSpawner* spawner = PooledSpawner::instance.get();
  engine::Ref<PooledSpawner> from_manager;
  if (spawner == nullptr) {
    if (const GameManager* gm = GameState::game_manager.get(); gm != nullptr && gm->spawner_prefab)
      from_manager = gm->spawner_prefab->GetComponent<PooledSpawner>();
    spawner = from_manager.get();
  }
  FVisualEffectSettings settings;
  if (spawner == nullptr || !spawner->settings.TryGetValue(name, settings)) return {};
  return settings.prefab;
}

void MakeWindWalls(std::array<WindWallData, kWindWallCount>& walls) {
  // A copy stays dormant until the player touches a wind wall.
  const engine::Ref<engine::GameObject> prefab = PooledPrefab(std::string(player_content::kWindWallEffect));
  if (!prefab) return;
  for (WindWallData& wall : walls) {
    wall = WindWallData{};
    engine::Ref<engine::GameObject> copy = engine::Object::Instantiate(prefab);
    if (!copy) continue;
    wall.wind_wall_transform = copy->transform();
    copy->SetActive(false);
    wall.effect = copy->GetComponent<engine::ParticleSystem>();
  }
}

bool Active(int key) { return RunModifiers::FindActiveModifier(key).stat_key != 0; }
float Stat(int key) { return RunModifiers::GetModifiedStat(0.0f, key, true); }

int GameModeKind() {
  const GameManager* gm = GameState::game_manager.get();
  return gm != nullptr ? static_cast<int>(gm->mode) : 0;
}

bool ConstellationFlag(int id) {
  const BoolArray& flags = GameState::constellations_active;
  return id >= 0 && id < static_cast<int>(flags.size()) && flags[static_cast<std::size_t>(id)];
}

// Shows the object at index k of the list (clamped into the list) and hides the others.
void ShowOnly(const std::vector<engine::Ref<engine::GameObject>>& list, int k) {
  if (list.empty()) return;
  const int shown = std::clamp(k, 0, static_cast<int>(list.size()) - 1);
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i]) list[i]->SetActive(static_cast<int>(i) == shown);
}

std::string ScoreText(float score) { return kScorePrefix + Localization::FormatInt(static_cast<int>(score)); }

}  // namespace

void PlayerController::Awake() {
  GameState::player = engine::Ref<PlayerController>(this);
  instance = GameState::player;
  body = transform();
  run_host = std::make_shared<PlayerRunHost>(engine::Ref<PlayerController>(this));
  RunModifiers::host = run_host.get();
  ListenToWeaponRuleButtons();
}

void PlayerController::OnDestroy() {
  if (RunModifiers::host == run_host.get()) RunModifiers::host = nullptr;
  PlayerController* live = PlayerController::Current();
  if (live == nullptr) return;
  if (PlayerAttachments* a = live->attachments.get(); a != nullptr && a->flash_material)
    a->flash_material->SetFloat(std::string(player_content::kFlashProperty), 0.0f);
}

void PlayerController::Start() {
  StartCleanRun();
  ArmHazardPoints();
  StartUnlocksSoundAndCamera();
  ArrangeViewModelsAndPool();
  PrepareWeaponGroups();
  PrepareModeObjects();
  LoadCharacterAndLevel();
  const bool continued = OpenRunRegistry();
  ShowCharacter();
  PrepareShopOwnership();
  StartShowcaseSwitches();
  CarriedEntries* carried = GameState::run_stats.carried_entries.get();
  if (continued) {
    RestoreCarriedRun(carried);
  } else {
    GiveStartingWeapon();
  }
  ShowScoreTexts();
  GiveRandomLoadout();
  ApplyStartLevelsAndSecondWeapon(continued);
  // The last stage writes its carry-over even when the run ends there: only a run that goes on
  // takes the gold, which a new run would otherwise be paid again.
  if (carried && !continued) carried->gold = 0;
  FillVitals(carried);
  FillAbilities();
  PlayIntro();
  CountInventory();
  MeasureMover();
  PrepareZones();
  ShowLevelCountdown();
  ReadModifierSwitches();
  ShowWeaponHints();
  if (!GameState::unlock33_armed && GameModeKind() == 10 && GameState::IsConstellationActive(kConstellationNoRegeneration)) GameState::unlock33_armed = true;
}

void PlayerController::StartCleanRun() {
  const bool variant_b = GameState::IsVariantB();
  // A run starts: the skill in use is the first one, nothing is paused.
  ++GameState::process_run_count;
  GameState::current_skill_entry = 0;
  // The bullets still counted flew for the weapons of the last scene, which went with it.
  WeaponBase::live_bullets = 0;
  Resume();
  // The saved key bindings of the variant reach the run's actions before anything reads them.
  if (InputBindingStore* store = (variant_b ? input_actions_b : input_actions_a).get()) store->LoadBindings();
  // The HUD's settings menu applies the HUD information and the visual preset the options hold.
  if (OptionsMenu* options = hud ? hud->optionsMenu.get() : nullptr) {
    options->ApplyHudInfoOption();
    options->ApplyVisualPreset(GameState::options.option_value_35);
  }
  // The intro animator plays its opening; no boost look is left from an earlier run.
  if (intro_animator) intro_animator->SetBool("intro", true);
  if (PlayerAttachments* a = attachments.get()) a->SetBoostLook(false);
  if (variant_b) {
    ability_charge_max = 200.0f;
    ability_radius = 10.0f;
  }
  move_drag = 1.0f;
  shield_layers = {};
  shield_layer_count = 0;
}

void PlayerController::ArmHazardPoints() {
  // One idle hazard entry per level point (the first spawn-position buffer), ready to be armed.
  if (const LevelPoints* points = GameState::level_points.get()) {
    const FixedBuffer<engine::Vector3>& positions = points->spawn_positions_a;
    hazard_points.clear();
    expired_hazard_points.clear();
    hazard_points.reserve(static_cast<std::size_t>(positions.count));
    expired_hazard_points.reserve(static_cast<std::size_t>(positions.count));
    for (int i = 0; i < positions.count; ++i) expired_hazard_points.push_back(Vec3W{positions[i], 0.0f});
  }
}

void PlayerController::StartUnlocksSoundAndCamera() {
  UnlockRegistry::InitDefinitions();
  upgrade_levels = std::make_shared<UpgradeLevels>();
  if (GameState::sound_player) GameState::sound_player->PlaySound("run_start");
  if (fade_object) fade_object->SetActive(true);
  if (camera_transform) {
    camera_base_position = camera_transform->local_position();
    camera_base_euler = camera_transform->local_euler_angles();
  }
  start_position = transform()->position();
  const float fov = static_cast<float>(GameState::options.field_of_view);
  if (camera) camera->set_field_of_view(fov);
  base_fov = fov;
  target_fov = fov;
  ability_fov = ability_fov_change + fov;
  boost_fov_target = boost_fov + fov;
}

void PlayerController::ArrangeViewModelsAndPool() {
  // The view-model slots where the stored view options put them, and the camera bob as the
  // options say.
  ArrangeWeaponModelsC();
  ArrangeWeaponModelsA();
  ArrangeWeaponModelsB();
  ApplyQualityOption();
  weapon_pool = WeaponModelPool{};
  if (GameState::game_manager) WeaponModelPool::Build(weapon_pool);
}

void PlayerController::PrepareWeaponGroups() {
  constexpr std::array<LevelLimit, kGroupLimitTableLength> limits{{{0, 1}, {2, 2}, {5, 3}, {9, 4}, {15, 5}}};
  group0_limit_table = limits;
  group1_limit_table = limits;
  meta_levels = {};
  for (std::size_t i = 0; i < meta_levels.size() && i < GameState::meta_upgrade_levels.size(); ++i)
    meta_levels[i] = GameState::meta_upgrade_levels[i];
  engine::Cursor::set_visible(false);
  engine::Cursor::set_lock_state(engine::CursorLockMode::Locked);
  // Lists the run fills mid-run, sized now so that a pause or a chest does not grow them.
  pause_sources_.reserve(kPauseSourcesReserved);
  if (const RunItemDataTable* table = GameState::run_item_table.get()) chest_item_ids_.reserve(table->GetIdList().size());
  for (int g = 0; g < kGroupCount; ++g)
    weapons[static_cast<std::size_t>(g)].assign(static_cast<std::size_t>(std::max(0, group_capacity[static_cast<std::size_t>(g)])), {});
  group_count = {};
  // The recoils take their rest poses (after the view models are arranged); the hand rigs kick
  // with the run character's profile, the other two keep the one set on them.
  for (std::size_t k = 0; k < recoils.size(); ++k) {
    WeaponRecoil* recoil = recoils[k].get();
    if (recoil == nullptr) continue;
    recoil->Init(static_cast<int>(k));
    if (k < 2) recoil->LoadProfile();
  }
}

void PlayerController::PrepareModeObjects() {
  // The wind walls of game-mode kind 12: six dormant copies of the pooled wind-wall effect.
  if (GameModeKind() == kWindWallModeKind) MakeWindWalls(timed_effects);
  // The two post-processing components the end sequence drives.
  if (post_volume && post_volume->profile()) {
    const auto& components = post_volume->profile()->components;
    if (components.size() > 0) post_fx_a = components[0];
    if (components.size() > 1) post_fx_b = components[1];
  }
}

void PlayerController::LoadCharacterAndLevel() {
  if (weapon_item_table) WeaponItemTable::BuildLevelMap(*weapon_item_table, weapon_level_map);
  weapon_copies = {};
  CharacterStats::LoadCharacterStats(GameState::selected_character_id);
  // The level's self damage and the follower's limit.
  if (const GameManager* gm = GameState::game_manager.get()) {
    self_damage_amount = gm->self_damage_amount;
    if (gm->follower_anchor) follower_limit = gm->follower_anchor->position();
  }
  rearm_flag = true;
  item_pool = std::make_shared<ItemPool>();
  // The stage's numbering follows the constellations in force, with or without the platform.
  GameState::current_stage =
      PlatformService::LeaderboardForMode(GameState::current_stage, ConstellationFlag(kConstellationLoopingStages) || ConstellationFlag(kConstellationNoRegeneration) ? 1 : 2);
}

bool PlayerController::OpenRunRegistry() {
  // The registry is kept when the run continues into a further stage, else a new one opens.
  const bool continued = RunCarriesAcrossStages() && GameState::run_stats.stages_cleared > 0;
  if (!continued) {
    GrantItemEffect::item_93_granted = false;
    RunModifiers::InitRun(RunModifiers::CreateForRun(), GameState::selected_constellation);
  }
  return continued;
}

void PlayerController::ShowCharacter() {
  const bool variant_b = GameState::IsVariantB();
  if (GameState::selected_constellation == kConstellationAltFireLayout && hud && hud->constellationNotice) hud->constellationNotice->SetActive(true);
  starting_weapon = static_cast<int>(CharacterStats::GetStartingWeaponId(GameState::selected_character_id));
  if (variant_b) experience_needed = 3;
  const int visual = variant_b ? GameState::selected_character : kVariantAVisualSet;
  for (const auto* list : {&visual_set_a, &visual_set_b, &visual_set_d, &visual_set_c}) ShowOnly(*list, visual);
}

// The developer showcase plays under its constellations, protected and fast, from the start.
void PlayerController::StartShowcaseSwitches() {
  if (showcase_switch == 0) return;
  for (const ConstellationId c : kShowcaseConstellations) {
    const auto i = static_cast<std::size_t>(c);
    if (i < GameState::constellations_active.size()) GameState::constellations_active[i] = true;
  }
  DebugSwitches* debug = GameState::debug_switches;
  if (debug == nullptr) return;
  debug->playerInvulnerable = true;
  debug->fastTime = true;
  ApplyTimeScaleSwitches();
}

void PlayerController::PrepareShopOwnership() {
  if (shop) {
    shop->InitOwnedArrays();
    if (shop->shopKind >= 1 && shop->shopKind <= 3) RunModifiers::AddModifier(ModifierRecord(kModFullWeaponGroups, 0.0f, 0.0f));
  }
}

void PlayerController::GiveStartingWeapon() {
  if (Active(kModNoStartingWeapons)) return;
  if (Active(kModNoCooldownCategory2)) starting_weapon = 16;
  if (SpawnWeapon(starting_weapon, 0, true) && shop && starting_weapon >= 0 && starting_weapon < kWeaponCount)
    ++shop->owned_counts[static_cast<std::size_t>(starting_weapon)];
}

void PlayerController::RestoreCarriedRun(CarriedEntries* carried) {
  ReadCarriedValues(*this, GameState::run_stats.carried_values);
  run_score = static_cast<float>(GameState::run_stats.carried_score);
  extra_enemy_tick_granted = GameState::run_stats.carried_flag;
  if (carried) {
    if (hud && hud->gaugeBar)
      for (const CarriedGauge& g : carried->gauges) hud->gaugeBar->SetGauge(g.key, g.icon, g.mode, g.value, g.maximum);
    if (carried->item_pool) {
      item_pool = carried->item_pool;
      if (shop) shop->Refresh(false);
    }
    if (shop)
      for (int id : carried->exclusions) shop->exclusions.push_back(ExclusionEntry{RunShop::kNoWeapon, id});
  }
  if (EnemyManager* em = GameState::enemy_manager.get())
    for (int i = 0; i < GameState::run_stats.stages_cleared; ++i) em->StartNextLoop();
  // The carried weapon set comes back through the weapon set's restore.
  if (carried)
    RestoreWeaponSet(carried->weapon_ids, carried->weapon_levels, carried->weapon_refreshes, carried->weapon_forms);
}

void PlayerController::ShowScoreTexts() {
  if (hud) {
    Localization::SetText(hud->scoreText, "hud_run_score", {ScoreText(run_score)});
    Localization::SetText(hud->runCounterText, "hud_run_counter", {std::string(kScorePrefix) + "0"});
  }
}

void PlayerController::GiveRandomLoadout() {
  if (!Active(kModRandomLoadout) || Active(kModUpgradeOffers)) return;
  std::vector<int> kind1, kind2, others;
  if (shop) {
    const WeaponaryTable* weaponary = GameState::weaponary_table.get();
    for (int k = 0; k <= shop->weaponPoolTop && k < static_cast<int>(shop->weaponPool.size()); ++k) {
      const int id = shop->weaponPool[static_cast<std::size_t>(k)];
      const int category = weaponary != nullptr ? weaponary->GetByWeaponId(id).category : 0;
      (category == 1 ? kind1 : category == 2 ? kind2 : others).push_back(id);
    }
  }
  auto add_random = [this](const std::vector<int>& list) {
    if (list.empty()) return;
    SpawnWeapon(list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))], 4, false);
    UpdateLevelScaledLimits();
  };
  if (!Active(kModNoStartingWeapons)) {
    for (int i = 0; i < kRandomLoadoutKind1Picks; ++i) {
      if (Active(kModOneWeaponPerKind)) {
        const auto& row = weapons[1];
        if (!row.empty() && row[0]) {
          SpawnWeapon(row[0]->type_id, 4, false);
          UpdateLevelScaledLimits();
        }
      } else {
        add_random(kind1);
      }
    }
    for (int i = 0; i < kRandomLoadoutOtherPicks; ++i) add_random(others);
  }
  for (int i = 0; i < kRandomLoadoutKind2Picks; ++i) add_random(kind2);
}

void PlayerController::ApplyStartLevelsAndSecondWeapon(bool continued) {
  if (Active(kModStartAtTopLevel))
    for (const auto& row : weapons)
      for (const auto& w : row)
        if (w) OwnedItem::SetLevel(*w, 4, false);
  if ((CharacterStats::GetSecondStartingWeapon() || Active(kModSecondStartingWeapon)) && !Active(kModRandomLoadout) && !continued) GiveStartingWeapon();
}

void PlayerController::FillVitals(CarriedEntries* carried) {
  const float price_bonus = CharacterStats::GetItemPriceBonus();
  if (std::fabs(price_bonus) > 0.00001f)
    RunModifiers::AddModifier(ModifierRecord(kModShopPrice, 0.0f, static_cast<float>(engine::Mathf::RoundToInt(price_bonus * 100.0f))));
  if (hud && hud->crosshairAnimator) hud->crosshairAnimator->ShowSlotItem(UiTweenPlayer::kRunStartWeapon);
  if (health == 0.0f) health = GetMaxHealth();
  if (hud) {
    hud->SetHealth(health);
    hud->SetExperienceBar(experience_needed > 0 ? experience / static_cast<float>(experience_needed) : 0.0f);
  }
  if (carried) {
    gold += carried->gold;
    carried->gold = 0;
  }
  // The gold the menu exchanged profile points for is paid once, to the run that starts next.
  gold += GameState::stats.stat_37;
  GameState::stats.stat_37 = 0;
}

void PlayerController::FillAbilities() {
  ability_charge_max = GetAbilityChargeMax();
  ability_charge = ability_charge_max;
  if (hud) {
    hud->SetAbilityChargeFill(1.0f);
    hud->ShowAbilityReady();
  }
  if (GameState::run_modifier_list) {
    const int max_charges = std::max(1, static_cast<int>(Stat(kModDashSkill)));
    for (SpecialAbilityData& entry : GameState::run_modifier_list->entries) {
      entry.max_charges = max_charges;
      entry.charges = max_charges;
    }
  }
  trail_points.clear();
  trail_points.reserve(10);
  dash_trail_on = Active(kModDashTrail);
  if (GameState::IsVariantB()) {
    ApplyAbilityKindValues();
  } else if (hud && hud->abilityPanel) {
    hud->abilityPanel->SetActive(false);
  }
  target_points = {};
  if (GameState::options.option_flag_42) autoskip_frames = 2;
}

void PlayerController::PlayIntro() {
  const bool variant_b = GameState::IsVariantB();
  // The player is carried by the intro, paused, with the HUD group hidden.
  cinematic = true;
  intro_is_timeline = GameModeKind() == 15 && intro_director;
  if (variant_b && camera) camera->game_object()->SetActive(false);
  if (hud) {
    if (hud->startPanel) hud->startPanel->SetActive(true);  // the intro overlay
    hud->DisableHudGroup();
  }
  paused = true;
  if (variant_b && intro_is_timeline) {
    if (intro_animator_b) {
      intro_animator_b->set_enabled(false);
      intro_animator_b->game_object()->SetActive(false);
    }
    intro_director->set_enabled(true);
    intro_director->game_object()->SetActive(true);
    if (GameState::mixer_sound_player) GameState::mixer_sound_player->StopSound("run_start");
    intro_director->Play();
  } else if (variant_b) {
    if (intro_animator_b) {
      intro_animator_b->set_enabled(true);
      const auto controller = intro_animator_b->runtime_animator_controller();
      const int clips = controller ? static_cast<int>(controller->animation_clips().size()) : 0;
      intro_animator_b->SetInteger("intro_index", engine::Random::Range(0, clips));
    }
  } else {
    if (intro_animator) intro_animator->set_enabled(true);
    if (intro_animator_b) intro_animator_b->game_object()->SetActive(false);
  }
  if (camera) camera->set_field_of_view(kIntroFieldOfView);
  if (intro_audio) intro_audio->set_volume(GameState::options.volume_category1 * 0.2f * GameState::options.master_volume);
}

void PlayerController::CountInventory() {
  // Occupied slots, droppable items held, and how many droppable items could still drop (three of
  // a stackable one).
  int filled = 0;
  int flagged = 0;
  const auto& entries = GameState::inventory_entries;
  for (; filled < static_cast<int>(entries.size()) && filled < kInventoryListLength; ++filled) {
    const int key = static_cast<int>(entries[static_cast<std::size_t>(filled)].item_id);
    if (key == 0) break;
    if (InventoryScreen::ItemOf(key).counted) ++flagged;
  }
  int missing = 0;
  for (int key = 0; key < kInventoryListLength; ++key) {
    const Inventory_item item = InventoryScreen::ItemOf(key);
    if (item.counted && (item.value_b == 0 || !InventoryScreen::HasItem(item.value_b))) missing += item.stackable ? 3 : 1;
  }
  InventoryScreen::used_slots = filled;
  InventoryScreen::droppable_count = flagged;
  InventoryScreen::drop_capacity = missing;
  GameState::listed_inventory_keys.assign(kInventoryListLength, 0);
}

void PlayerController::MeasureMover() {
  // The level mover's body pushes the player along in the runner modes.
  if (mover_carry_off) return;
  const GameManager* gm = GameState::game_manager.get();
  engine::Transform* mover = gm != nullptr ? gm->mover.get() : nullptr;
  engine::Ref<engine::Transform> first = mover != nullptr && mover->child_count() > 0 ? mover->GetChild(0)
                                                                                     : engine::Ref<engine::Transform>{};
  engine::Ref<engine::Transform> body_child = first && first->child_count() > 0 ? first->GetChild(0)
                                                                                : engine::Ref<engine::Transform>{};
  if (const engine::Collider* c = body_child ? body_child->GetComponent<engine::Collider>().get() : nullptr)
    mover_size = c->bounds().extents * 2.0f;
}

void PlayerController::PrepareZones() {
  push_walls.clear();
  push_walls.reserve(static_cast<std::size_t>(std::max(0, push_wall_capacity)));
  box_zones.clear();
  box_zones.reserve(2);
}

void PlayerController::ShowLevelCountdown() {
  // The countdown constellation counts down: its countdown text and the element beside it come on.
  if (GameState::selected_constellation == kConstellationCountdown && hud) {
    if (hud->countdownText) hud->countdownText->set_enabled(true);
    if (hud->countdownCompanion) hud->countdownCompanion->set_enabled(true);
  }
}

void PlayerController::ReadModifierSwitches() {
  health_drain_percent = RunModifiers::FindActiveModifier(kModHealthDrain).percent_value;
  restricted_offers = Active(kModBaseClassesOnly);
  candidate_scratch = {};
  alt_fire_layout = Active(kModAltFireLayout) || CharacterStats::GetAltFireLayout();
  class_bonus_redirect = Active(kModClassBonusRedirect);
  reroll_period = Stat(kModRerollPeriod);
  item_pool->CountFromProgressRow();
}

void PlayerController::ShowWeaponHints() {
  if (!hud) return;
  // The hint objects in order: the main hint, the swap hint, and the two of separate fire buttons.
  const std::array<engine::Ref<engine::GameObject>, 4> hints{hud->weaponHintA, hud->weaponSwapHint, hud->weaponHintB,
                                                             hud->weaponHintC};
  if (CharacterStats::GetNoMainGroupSpecial() && hints[0]) hints[0]->SetActive(false);
  if (alt_fire_layout) {
    for (std::size_t i = 0; i < hints.size(); ++i)
      if (hints[i]) hints[i]->SetActive(i >= 2);
  }
}

}  // namespace game
