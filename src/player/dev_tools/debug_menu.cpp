#include "src/player/debug_menu.h"

#include <charconv>
#include <cstddef>
#include <vector>

#include "engine/app/screen.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/input/legacy_input.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "src/arena/arena_enemy_spawner.h"
#include "src/arena/level_points.h"
#include "src/core/game_state.h"
#include "src/core/game_utils.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/hud/game_hud.h"
#include "src/player/player_controller.h"
#include "src/profile/steam_integration.h"
#include "src/run_ui/run_shop.h"
#include "src/run_ui/ui_selector.h"
#include "src/weapons/weapon_base.h"

namespace game {

using engine::Ref;

const engine::FieldTable<DebugMenu> DebugMenu::fields{
    {"godMode", &DebugMenu::godMode},
    {"oneHitKills", &DebugMenu::oneHitKills},
    {"playerInvulnerable", &DebugMenu::playerInvulnerable},
    {"noWeaponCooldown", &DebugMenu::noWeaponCooldown},
    {"slowTime", &DebugMenu::slowTime},
    {"fastTime", &DebugMenu::fastTime},
    {"runClockScale", &DebugMenu::runClockScale},
    {"spawnRateScale", &DebugMenu::spawnRateScale},
    {"rapidFire", &DebugMenu::rapidFire},
    {"panel", &DebugMenu::panel},
    {"buttonPrefab", &DebugMenu::buttonPrefab},
    {"toggleObjects", &DebugMenu::toggleObjects},
    {"weaponButtonParent", &DebugMenu::weaponButtonParent},
    {"enemyButtonParent", &DebugMenu::enemyButtonParent},
    {"characterButtonParent", &DebugMenu::characterButtonParent},
    {"upgradeButtonParent", &DebugMenu::upgradeButtonParent},
    {"skipTarget", &DebugMenu::skipTarget},
    {"selector", &DebugMenu::selector},
    {"itemIdInput", &DebugMenu::itemIdInput},
    {"itemDropdown", &DebugMenu::itemDropdown},
    {"confirmPanel", &DebugMenu::confirmPanel},
    {"extraFlag", &DebugMenu::extraFlag},
};
const engine::MessageTable<DebugMenu> DebugMenu::messages{
    {"Open", &DebugMenu::Open},
    {"Close", &DebugMenu::Close},
    {"RemoveSelf", &DebugMenu::RemoveSelf},
    {"ToggleGodMode", &DebugMenu::ToggleGodMode},
    {"ToggleOneHitKills", &DebugMenu::ToggleOneHitKills},
    {"TogglePlayerInvulnerable", &DebugMenu::TogglePlayerInvulnerable},
    {"ToggleNoWeaponCooldown", &DebugMenu::ToggleNoWeaponCooldown},
    {"ToggleSlowTime", &DebugMenu::ToggleSlowTime},
    {"ToggleFastTime", &DebugMenu::ToggleFastTime},
    {"ToggleRapidFire", &DebugMenu::ToggleRapidFire},
    {"ToggleExtraFlag", &DebugMenu::ToggleExtraFlag},
    {"RunClockFaster", &DebugMenu::RunClockFaster},
    {"RunClockSlower", &DebugMenu::RunClockSlower},
    {"ResetRunClock", &DebugMenu::ResetRunClock},
    {"SpawnRateUp", &DebugMenu::SpawnRateUp},
    {"SpawnRateDown", &DebugMenu::SpawnRateDown},
    {"ResetSpawnRate", &DebugMenu::ResetSpawnRate},
    {"AddLevel", &DebugMenu::AddLevel},
    {"GiveWeapon", &DebugMenu::GiveWeapon},
    {"GiveItemFromDropdown", &DebugMenu::GiveItemFromDropdown},
    {"GiveTypedItem", &DebugMenu::GiveTypedItem},
    {"FillAbilityCharge", &DebugMenu::FillAbilityCharge},
    {"Heal", &DebugMenu::Heal},
    {"SetGold", &DebugMenu::SetGold},
    {"KillPlayer", &DebugMenu::KillPlayer},
    {"EndRun", &DebugMenu::EndRun},
    {"RemoveAllWeapons", &DebugMenu::RemoveAllWeapons},
    {"ToggleHud", &DebugMenu::ToggleHud},
    {"ToggleObjectGroup", &DebugMenu::ToggleObjectGroup},
    {"SpawnEnemy", &DebugMenu::SpawnEnemy},
    {"SpawnEnemyBatch", &DebugMenu::SpawnEnemyBatch},
    {"AffectAllEnemies", &DebugMenu::AffectAllEnemies},
    {"ImmobiliseAllEnemies", &DebugMenu::ImmobiliseAllEnemies},
    {"KillAllEnemies", &DebugMenu::KillAllEnemies},
    {"DespawnListedEnemies", &DebugMenu::DespawnListedEnemies},
    {"ResetSaveAndStats", &DebugMenu::ResetSaveAndStats},
    {"ConfirmPending", &DebugMenu::ConfirmPending},
    {"RefusePending", &DebugMenu::RefusePending},
};
ENGINE_COMPONENT(DebugMenu);

namespace {

constexpr float kHealAmount = 20.0f;
constexpr int kGold = 100000;
constexpr float kDamageOverTimeTick = 3.0f;
constexpr float kStatusSeconds = 15.0f;

// Every live enemy of a kind other than 0 (the scene's standing targets are of no kind).
template <class F>
void ForEachLiveEnemy(F&& f) {
  EnemyManager* manager = GameState::enemy_manager.get();
  if (manager == nullptr) return;
  const std::vector<Ref<Enemy>> live = manager->live_enemies;
  for (const Ref<Enemy>& e : live) {
    if (e && e->kind_id != 0) f(*e);
  }
}

void Flip(bool& b) {
  b = !b;
  DebugMenu::MarkUsed();
}

}  // namespace

void DebugMenu::MarkUsed() {
  PlayerController* player = PlayerController::Current();
  if (player != nullptr && player->hud) player->hud->debugSwitchesUsed = true;
}

void DebugMenu::Awake() {
  GameState::debug_menu = Ref<DebugMenu>(this);
  GameState::debug_switches = this;
}

void DebugMenu::OnDestroy() {
  if (GameState::debug_menu.get() == this) {
    GameState::debug_menu = {};
    GameState::debug_switches = nullptr;
  }
}

void DebugMenu::Update() {
  if (engine::Input::GetKeyDown(static_cast<engine::KeyCode>(kBackQuoteKey)) ||
      engine::Input::GetKeyDown(static_cast<engine::KeyCode>(kQuoteKey))) {
    if (panel && panel->active_self()) {
      Close();
    } else {
      Open();
    }
  }
  if (engine::Input::GetKeyDown(static_cast<engine::KeyCode>(kTabKey)) && selector) {
    if (selector->game_object()->active_self()) {
      selector->Hide();
    } else {
      selector->Show();
    }
  }
}

void DebugMenu::Open() {
  if (PlayerController* player = PlayerController::Current()) player->SetPausedFlags();
  engine::Time::set_time_scale(0.0f);
  if (panel) panel->SetActive(true);
  engine::Cursor::set_visible(true);
  engine::Cursor::set_lock_state(GameUtils::GetMenuCursorLockMode());
}

void DebugMenu::Close() {
  PlayerController* player = PlayerController::Current();
  // After the run's end the end screens own the time scale and the pause state.
  if (player != nullptr && !player->run_ending) {
    engine::Time::set_time_scale(1.0f);
    player->Resume();
  }
  if (panel) panel->SetActive(false);
  engine::Cursor::set_visible(false);
  engine::Cursor::set_lock_state(engine::CursorLockMode::Locked);
  if (player != nullptr) player->experience += static_cast<float>(pendingExperience);
  pendingLevels = 0;
  pendingExperience = 0;
}

void DebugMenu::RemoveSelf() {
  if (GameState::debug_menu.get() == this) {
    GameState::debug_menu = {};
    GameState::debug_switches = nullptr;
  }
  engine::Object::Destroy(game_object());
}

// --- Switches and factors ---

void DebugMenu::ToggleGodMode() { Flip(godMode); }
void DebugMenu::ToggleOneHitKills() { Flip(oneHitKills); }
void DebugMenu::TogglePlayerInvulnerable() { Flip(playerInvulnerable); }
void DebugMenu::ToggleNoWeaponCooldown() { Flip(noWeaponCooldown); }
void DebugMenu::ToggleSlowTime() { Flip(slowTime); }
void DebugMenu::ToggleFastTime() { Flip(fastTime); }
void DebugMenu::ToggleRapidFire() { Flip(rapidFire); }
void DebugMenu::ToggleExtraFlag() { Flip(extraFlag); }

void DebugMenu::RunClockFaster() {
  runClockScale += kRunClockStep;
  MarkUsed();
}
void DebugMenu::RunClockSlower() {
  runClockScale -= kRunClockStep;
  MarkUsed();
}
void DebugMenu::ResetRunClock() {
  runClockScale = 1.0f;
  MarkUsed();
}
void DebugMenu::SpawnRateUp() {
  spawnRateScale += 1.0f;
  MarkUsed();
}
void DebugMenu::SpawnRateDown() {
  if (spawnRateScale > 0.0f) spawnRateScale -= 1.0f;
  MarkUsed();
}
void DebugMenu::ResetSpawnRate() {
  spawnRateScale = 1.0f;
  MarkUsed();
}

// --- The run ---

void DebugMenu::AddLevel() {
  const PlayerController* player = PlayerController::Current();
  if (player == nullptr) return;
  const int p = player->experience_needed;
  const int n = pendingLevels;
  pendingExperience = (n + 1) * p + n * (n + 1);
  pendingLevels = n + 1;
  MarkUsed();
}

void DebugMenu::GiveWeapon(int weapon_id) {
  PlayerController* player = PlayerController::Current();
  if (player == nullptr) return;
  MarkUsed();
  player->UpdateLevelScaledLimits();
  Ref<WeaponBase> weapon = player->SpawnWeapon(weapon_id, 0, true);
  if (weapon && player->shop && weapon->group >= 0 && weapon->group < PlayerController::kGroupCount)
    ++player->shop->weaponsBoughtPerGroup[static_cast<std::size_t>(weapon->group)];
}

int DebugMenu::ParseRunItemId(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // The run items have no member names of their own in this code base; a name names nothing.
  int id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (error != std::errc{} || end != text.data() + text.size()) return 0;
  return id >= 1 && id <= kLastRunItem ? id : 0;
}

bool DebugMenu::GrantRunItem(int id) {
  const PlayerController* player = PlayerController::Current();
  RunShop* shop = player != nullptr ? player->shop.get() : nullptr;
  if (shop == nullptr) return false;
  MarkUsed();
  const bool granted = id >= 1 && id <= kLastRunItem && shop->GrantItem(id, -1, true, false);
  shop->RefreshRunItemIcons();
  return granted;
}

void DebugMenu::GiveItemFromDropdown(int option) {
  if (option != 0) GrantRunItem(option);
  if (itemDropdown) itemDropdown->set_value(0);
}

void DebugMenu::GiveTypedItem() {
  GrantRunItem(itemIdInput ? ParseRunItemId(itemIdInput->text()) : 0);
}

void DebugMenu::FillAbilityCharge() {
  if (PlayerController* player = PlayerController::Current()) player->ability_charge = player->ability_charge_max;
  MarkUsed();
}

void DebugMenu::Heal() {
  if (PlayerController* player = PlayerController::Current()) player->Heal(kHealAmount, false);
  MarkUsed();
}

void DebugMenu::SetGold() {
  if (PlayerController* player = PlayerController::Current()) player->gold = kGold;
  MarkUsed();
}

void DebugMenu::KillPlayer() {
  MarkUsed();
  if (PlayerController* player = PlayerController::Current()) player->Die(-1);
  Close();
}

void DebugMenu::EndRun() {
  MarkUsed();
  if (PlayerController* player = PlayerController::Current()) player->EndRunWithScreen();
  Close();
}

void DebugMenu::RemoveAllWeapons() {
  PlayerController* player = PlayerController::Current();
  if (player == nullptr) return;
  MarkUsed();
  for (int g = 0; g < PlayerController::kGroupCount; ++g) {
    const auto& row = player->weapons[static_cast<std::size_t>(g)];
    for (int s = static_cast<int>(row.size()) - 1; s >= 0; --s) {
      if (s < player->group_capacity[static_cast<std::size_t>(g)] && row[static_cast<std::size_t>(s)])
        player->RemoveWeapon(g, s, true, true, true);
    }
  }
}

void DebugMenu::ToggleHud() {
  PlayerController* player = PlayerController::Current();
  GameHud* hud = player != nullptr ? player->hud.get() : nullptr;
  if (hud == nullptr) return;
  const bool on = !hud->game_object()->active_self();
  hud->game_object()->SetActive(on);
  for (const Ref<engine::Behaviour>& w : hud->hudWidgets)
    if (w) w->game_object()->SetActive(on);
  MarkUsed();
}

void DebugMenu::ToggleObjectGroup() {
  if (toggleObjects.empty() || !toggleObjects.front()) return;
  const bool on = !toggleObjects.front()->active_self();
  for (const Ref<engine::GameObject>& o : toggleObjects)
    if (o) o->SetActive(on);
}

void DebugMenu::SpawnEnemy(int kind) {
  const LevelPoints* points = GameState::level_points.get();
  if (points == nullptr || !points->arena_spawner) return;
  MarkUsed();
  points->arena_spawner->SpawnAtRandomPoint(kind);
}

void DebugMenu::SpawnEnemyBatch(int count) {
  for (int i = 0; i < count; ++i) SpawnEnemy(kBatchKind);
}

void DebugMenu::AffectAllEnemies() {
  MarkUsed();
  ForEachLiveEnemy([](Enemy& e) { e.ApplyDamageOverTime(kDamageOverTimeTick, kStatusSeconds, 0.0f); });
}

void DebugMenu::ImmobiliseAllEnemies() {
  MarkUsed();
  ForEachLiveEnemy([](Enemy& e) { e.ApplyImmobilize(kStatusSeconds, kStatusSeconds); });
}

void DebugMenu::KillAllEnemies() {
  MarkUsed();
  ForEachLiveEnemy([](Enemy& e) { e.Die({}, 0.0f, {}, false, false); });
}

void DebugMenu::DespawnListedEnemies() {
  MarkUsed();
  EnemyManager::DismissAllEnemies();
}

// --- The profile ---

void DebugMenu::Ask(Pending command) {
  pendingCommand = command;
  if (confirmPanel) confirmPanel->SetActive(true);
}

void DebugMenu::ResetSaveAndStats() { Ask(Pending::ResetSaveAndStats); }

void DebugMenu::ConfirmPending() {
  const Pending command = pendingCommand;
  pendingCommand = Pending::None;
  if (confirmPanel) confirmPanel->SetActive(false);
  RunPending(command);
}

void DebugMenu::RefusePending() {
  pendingCommand = Pending::None;
  if (confirmPanel) confirmPanel->SetActive(false);
}

void DebugMenu::RunPending(Pending command) {
  switch (command) {
    case Pending::ResetSaveAndStats:
      MarkUsed();
      GameState::DeleteDefaultSlotFile();
      SteamIntegration::ResetAllStats();
      break;
    case Pending::None:
      break;
  }
}

}  // namespace game
