/*
 * Runs the developer panel and carries out its commands. Awake publishes the panel and its
 * switches, Start generates the button rows, and Update opens and closes the panel by key. Fixed
 * buttons can reach the commands by name through the message table, generated ones through lambdas
 * that hold this. Commands that change the profile destructively pass from Ask through
 * ConfirmPending to RunPending, and levels queued by AddLevel reach the player as experience in
 * Close.
 */
#include "src/player/debug_menu.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>
#include <cstddef>
#include <vector>

#include "engine/app/screen.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/input/legacy_input.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "src/arena/arena_enemy_spawner.h"
#include "src/arena/level_points.h"
#include "src/arena/game_manager.h"
#include "src/arena/ordered_child_list.h"
#include "src/arena/player_sequence_object.h"
#include "src/arena/pool_manager.h"
#include "src/core/game_state.h"
#include "src/core/character_tables.h"
#include "src/core/game_utils.h"
#include "src/core/ids.h"
#include "src/core/localization.h"
#include "src/core/other_tables.h"
#include "src/core/run_item_table.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/hud/game_hud.h"
#include "src/run/character_stats.h"
#include "src/scene/inventory_screen.h"
#include "src/player/player_controller.h"
#include "src/profile/achievement_registry.h"
#include "src/profile/collection_book.h"
#include "src/profile/meta_upgrades.h"
#include "src/profile/steam_integration.h"
#include "src/profile/unlock_registry.h"
#include "src/run_ui/run_shop.h"
#include "src/run_ui/ui_selector.h"
#include "src/weapons/owned_item.h"
#include "src/weapons/weapon_base.h"

namespace game {

using engine::Ref;

// The first nine entries are inherited from DebugSwitches. The pending levels, experience and
// command are left out, as they belong to the running session and start from their defaults.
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
// The strings are the names by which a command is called, so renaming a method here must leave its
// string alone or the callers lose it. Some entries take an int argument, such as GiveWeapon and
// SpawnEnemy.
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
    {"AffectAllEnemiesTimed", &DebugMenu::AffectAllEnemiesTimed},
    {"RestartAsCharacter", &DebugMenu::RestartAsCharacter},
    {"LevelUpAllWeapons", &DebugMenu::LevelUpAllWeapons},
    {"ToggleAbility", &DebugMenu::ToggleAbility},
    {"TogglePursuit", &DebugMenu::TogglePursuit},
    {"ShowFirstOrderedEntry", &DebugMenu::ShowFirstOrderedEntry},
    {"SkipToEnding", &DebugMenu::SkipToEnding},
    {"SpawnPoolKind0Ahead", &DebugMenu::SpawnPoolKind0Ahead},
    {"SpawnPoolKind1Ahead", &DebugMenu::SpawnPoolKind1Ahead},
    {"SpawnPoolKind0AndPrefabAhead", &DebugMenu::SpawnPoolKind0AndPrefabAhead},
    {"RaiseUpgrade", &DebugMenu::RaiseUpgrade},
    {"FillInventory", &DebugMenu::FillInventory},
    {"CompleteAllAchievements", &DebugMenu::CompleteAllAchievements},
    {"UnlockAllCharacters", &DebugMenu::UnlockAllCharacters},
    {"AddProfileResources", &DebugMenu::AddProfileResources},
    {"ClearInventory", &DebugMenu::ClearInventory},
    {"ResetStageRecords", &DebugMenu::ResetStageRecords},
    {"ConfirmPending", &DebugMenu::ConfirmPending},
    {"RefusePending", &DebugMenu::RefusePending},
};
ENGINE_COMPONENT(DebugMenu);

namespace {

constexpr float kHealAmount = 20.0f;
constexpr int kGold = 100000;
constexpr float kDamageOverTimeTick = 3.0f;
constexpr float kStatusSeconds = 15.0f;
constexpr float kLingeringSeconds = 10.0f;
constexpr int kHighestLevelRaised = 3;  // LevelUpAllWeapons raises weapons of this level and below
constexpr int kLastCharacter = kCharacterIdCount - 1;
constexpr int kOwnedState = 2;
constexpr int kConstellationRecords = 36;
constexpr int kFirstInventoryKey = 1;
constexpr int kLastInventoryKey = 28;
constexpr int kProfileCurrency = 10;
constexpr int kUpgradePoints = 10;
constexpr float kCharacterExperience = 50000000.0f;
constexpr int kCharacterCurrency = 50;
// The button labels: a fixed text, then the button's value.
constexpr const char* kEnemyLabel = "Enemy ";
constexpr const char* kWeaponLabel = "Weapon ";
constexpr const char* kUpgradeLabel = "Upgrade ";
constexpr const char* kExtraLabel = "Extra: ";
constexpr const char* kItemLabel = "Item ";

// Every live enemy of a kind other than 0 (the scene's standing targets are of no kind).
template <class F>
void ForEachLiveEnemy(F&& f) {
  EnemyManager* manager = GameState::enemy_manager.get();
  if (manager == nullptr) return;
  // A copy, so the loop stays valid when the callback takes enemies off the manager's list, as
  // killing them may do. Each reference is tested in its turn because an earlier callback can have
  // ended a later enemy.
  const std::vector<Ref<Enemy>> live = manager->live_enemies;
  for (const Ref<Enemy>& e : live) {
    if (e && e->kind_id != kEnemyNoKind) f(*e);
  }
}

// Marks the run in both directions: switching a help off again does not undo the mark.
void Flip(bool& b) {
  b = !b;
  DebugMenu::MarkUsed();
}

}  // namespace

// The mark lives on the player's HUD, so a call without a player or a HUD leaves no trace. Nothing
// here ever clears it.
void DebugMenu::MarkUsed() {
  PlayerController* player = PlayerController::Current();
  if (player != nullptr && player->hud) player->hud->debugSwitchesUsed = true;
}

// Fills two slots with the same object: one for code that calls the panel's commands, one for
// gameplay that reads only the DebugSwitches part. They have to be set and cleared together, or
// gameplay would go on reading the switches of a panel that is gone.
void DebugMenu::Awake() {
  GameState::debug_menu = Ref<DebugMenu>(this);
  GameState::debug_switches = this;
}

void DebugMenu::OnDestroy() {
  // Another panel may have published itself before this one is destroyed; the test keeps its
  // entries from being wiped.
  if (GameState::debug_menu.get() == this) {
    GameState::debug_menu = {};
    GameState::debug_switches = nullptr;
  }
}

// Meant to run once: a second call would add every generated button again and give the dropdown a
// second listener, which would grant each chosen item twice.
void DebugMenu::Start() {
  BuildEnemyButtons();
  BuildWeaponButtons();
  BuildUpgradeButtons();
  BuildCharacterButtons();
  BuildExtraToggleButton();
  BuildItemDropdown();
}

void DebugMenu::Update() {
  if (engine::Input::GetKeyDown(static_cast<engine::KeyCode>(kBackQuoteKey)) ||
      engine::Input::GetKeyDown(static_cast<engine::KeyCode>(kQuoteKey))) {
    // The panel object's active flag is the record of open or closed, so there is no separate
    // state to keep in step.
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
  // Scaled time stands still while the panel is open, so timers that count delta_time wait until
  // Close sets the scale to 1.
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
  // The queued levels are paid out as one sum, and clearing both counters afterwards keeps a
  // second Close from paying them again.
  if (player != nullptr) player->experience += static_cast<float>(pendingExperience);
  pendingLevels = 0;
  pendingExperience = 0;
}

void DebugMenu::RemoveSelf() {
  if (GameState::debug_menu.get() == this) {
    GameState::debug_menu = {};
    GameState::debug_switches = nullptr;
  }
  // The object's OnDestroy makes the same slot test; after the clearing above it finds nothing of
  // its own left to clear.
  engine::Object::Destroy(game_object());
}

// --- The generated areas ---

Ref<engine::TMP_Text> DebugMenu::AddButton(const Ref<engine::Transform>& parent, const std::string& label,
                                            std::function<void()> command) {
  // Returns an empty reference when the scene leaves out the prefab or this area, so the builders
  // need no test of their own.
  if (!buttonPrefab || !parent) return {};
  // The last argument keeps the prefab's local placement under the parent instead of its world
  // position, as a layout in a UI needs.
  Ref<engine::GameObject> button = engine::Object::Instantiate(buttonPrefab, parent, false);
  if (!button) return {};
  // Attached before the label is looked for, so a prefab without a child still gives a working
  // button, only with an empty reference returned.
  if (Ref<engine::Button> b = button->GetComponent<engine::Button>()) b->on_click().AddListener(std::move(command));
  if (button->transform()->child_count() == 0) return {};
  Ref<engine::TMP_Text> text = button->transform()->GetChild(0)->GetComponent<engine::TMP_Text>();
  if (text) text->set_text(label);
  return text;
}

void DebugMenu::BuildEnemyButtons() {
  const EnemyManager* manager = GameState::enemy_manager.get();
  if (!GameState::IsVariantB() || manager == nullptr) return;
  for (const EnemyPool& pool : manager->enemy_pools) {
    // Copied out of the pool entry, because the click handler outlives this loop and its
    // reference.
    const int kind = pool.kind;
    AddButton(enemyButtonParent, kEnemyLabel + std::to_string(kind), [this, kind] { SpawnEnemy(kind); });
  }
}

void DebugMenu::BuildWeaponButtons() {
  for (int id = 0; id < kWeaponCount; ++id)
    AddButton(weaponButtonParent, kWeaponLabel + std::to_string(id), [this, id] { GiveWeapon(id); });
}

void DebugMenu::BuildUpgradeButtons() {
  for (int type = 0; type < kMetaUpgradeCount; ++type)
    AddButton(upgradeButtonParent, kUpgradeLabel + std::to_string(type), [this, type] { RaiseUpgrade(type); });
}

void DebugMenu::BuildCharacterButtons() {
  const CharacterDataTable* characters = GameState::character_data_table.get();
  if (!GameState::IsVariantB()) return;
  for (int c = 0; c < kCharacterButtons; ++c) {
    // The character's own name, in the language in use.
    const std::string key = characters != nullptr ? characters->Get(CharacterKind{c}).name : std::string{};
    // The number follows the name, so the buttons can be told apart even when no table supplies a
    // name.
    AddButton(characterButtonParent, Localization::Translate({}, key) + " " + std::to_string(c),
              [this, c] { RestartAsCharacter(c); });
  }
}

void DebugMenu::BuildExtraToggleButton() {
  const auto label = [this] { return std::string(kExtraLabel) + (extraFlag ? "True" : "False"); };
  // The click handler needs the label text, but AddButton returns it only after the handler has
  // been handed over. Both therefore share this holder, which is filled by the assignment below
  // and read at the click.
  auto text = std::make_shared<Ref<engine::TMP_Text>>();
  *text = AddButton(characterButtonParent, label(), [this, text, label] {
    ToggleExtraFlag();
    // Built again after the flip, so the label shows the new state.
    if (*text) (*text)->set_text(label());
  });
}

void DebugMenu::BuildItemDropdown() {
  if (!itemDropdown) return;
  const RunItemDataTable* items = GameState::run_item_table.get();
  std::vector<engine::TMP_Dropdown::OptionData> options;
  // An option's index is the item's id, which GiveItemFromDropdown relies on. Option 0 is there to
  // keep the two equal and stands for no choice; leaving it out would shift every item by one.
  for (int id = 0; id <= kLastRunItem; ++id)
    options.push_back({kItemLabel + std::to_string(id), items != nullptr ? items->Get(RunItemId{id}).sprite : Ref<engine::Sprite>{}});
  itemDropdown->ClearOptions();
  itemDropdown->AddOptions(options);
  itemDropdown->on_value_changed().AddListener([this](int option) { GiveItemFromDropdown(option); });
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
  // The step is added, not multiplied: from the reset value of 1, two presses give 201.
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
  // With whole factors this ends at 0: from 2, two presses reach 0 and a third changes nothing. A
  // factor of 0 is also what DebugHotkeys::StopWaves sets.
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
  // The sum of the n + 1 queued requirements p, p + 2, p + 4 and so on, worked out afresh at each
  // press. With p = 10 the presses give 10, then 22 (10 + 12), then 36 (10 + 12 + 14). The
  // player's experience is untouched until Close, so p stays the same while levels are queued.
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
  // Counted as a purchase only if a weapon really came, and the range test keeps a group outside
  // the shop's array from being used as an index.
  if (weapon && player->shop && weapon->group >= 0 && weapon->group < PlayerController::kGroupCount)
    ++player->shop->weaponsBoughtPerGroup[static_cast<std::size_t>(weapon->group)];
}

int DebugMenu::ParseRunItemId(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  int id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  // The number must use up the whole text: "12" gives 12, "135" and "-3" give 0, while "12a" goes
  // on to the name search. A number too large for an int reports an error and is searched for as a
  // name too. Spaces had to be trimmed first, since from_chars does not skip them.
  if (error == std::errc{} && end == text.data() + text.size()) return id >= 1 && id <= kLastRunItem ? id : 0;
  // Not a number: an item's name, as its text key or as the player reads it, in any letter case.
  const RunItemDataTable* items = GameState::run_item_table.get();
  // Empty text ends here, because it could otherwise match an item whose translated name is empty.
  if (items == nullptr || text.empty()) return 0;
  const auto same = [text](std::string_view name) {
    // The lengths are compared first, since std::equal reads as many characters from text as name
    // has.
    return name.size() == text.size() && std::equal(name.begin(), name.end(), text.begin(), [](char a, char b) {
             // The casts are needed because tolower is undefined for negative char values. Folding
             // works byte by byte, so a letter stored in several UTF-8 bytes generally has to be
             // typed in the case the name uses.
             return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
  };
  // Runs upwards from 1, so the lowest id wins when two items share a name.
  for (int item = 1; item <= kLastRunItem; ++item) {
    const std::string key = items->Get(RunItemId{item}).name;
    if (!key.empty() && (same(key) || same(Localization::Translate({}, key)))) return item;
  }
  return 0;
}

bool DebugMenu::GrantRunItem(int id) {
  const PlayerController* player = PlayerController::Current();
  RunShop* shop = player != nullptr ? player->shop.get() : nullptr;
  if (shop == nullptr) return false;
  MarkUsed();
  // Ids outside the range are refused before the shop sees them, so callers can pass on the 0 of
  // ParseRunItemId unchecked. The icons are refreshed whatever the result.
  const bool granted = id >= 1 && id <= kLastRunItem && shop->GrantItem(id, -1, true, false);
  shop->RefreshRunItemIcons();
  return granted;
}

void DebugMenu::GiveItemFromDropdown(int option) {
  if (option != 0) GrantRunItem(option);
  // Back to option 0, so that choosing the same item again counts as a change. If this raises the
  // change event, the nested call arrives with 0 and grants nothing.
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
  // Close comes after Die because it tests run_ending: once the run is ending, it leaves the time
  // scale and the pause state alone. EndRun keeps the same order.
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
    // Runs from the last slot down, so a removal that closes the gap in the row cannot move a
    // weapon past the loop. Slots at or beyond the group's capacity are passed over.
    for (int s = static_cast<int>(row.size()) - 1; s >= 0; --s) {
      // Through the player's own checks, so the run keeps its last main-group weapon.
      if (s < player->group_capacity[static_cast<std::size_t>(g)] && row[static_cast<std::size_t>(s)])
        player->RemoveWeapon(g, s, true, false, true);
    }
  }
}

void DebugMenu::ToggleHud() {
  PlayerController* player = PlayerController::Current();
  GameHud* hud = player != nullptr ? player->hud.get() : nullptr;
  if (hud == nullptr) return;
  const bool on = !hud->game_object()->active_self();
  hud->game_object()->SetActive(on);
  // The widgets take the HUD object's new state instead of flipping their own, so one that was out
  // of step falls into line.
  for (const Ref<engine::Behaviour>& w : hud->hudWidgets)
    if (w) w->game_object()->SetActive(on);
  MarkUsed();
}

void DebugMenu::ToggleObjectGroup() {
  if (toggleObjects.empty() || !toggleObjects.front()) return;
  // The first object decides for the whole group; with an empty list or an empty first entry the
  // command does nothing.
  const bool on = !toggleObjects.front()->active_self();
  for (const Ref<engine::GameObject>& o : toggleObjects)
    if (o) o->SetActive(on);
  MarkUsed();
}

void DebugMenu::SpawnEnemy(int kind) {
  const LevelPoints* points = GameState::level_points.get();
  // Needs a level with an arena spawner; elsewhere the command returns without marking the run.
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

void DebugMenu::AffectAllEnemiesTimed() {
  MarkUsed();
  ForEachLiveEnemy([](Enemy& e) { e.ApplyLingeringDamage(kLingeringSeconds); });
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

void DebugMenu::RestartAsCharacter(int character) {
  PlayerController* player = PlayerController::Current();
  GameHud* hud = player != nullptr ? player->hud.get() : nullptr;
  if (hud == nullptr) return;
  MarkUsed();
  // Set before RestartRun, so that the choice is already in place when the run begins again.
  GameState::selected_character = character;
  GameHud::ClearScreenEffects();
  hud->RestartRun();
}

void DebugMenu::LevelUpAllWeapons() {
  PlayerController* player = PlayerController::Current();
  if (player == nullptr) return;
  MarkUsed();
  for (int g = 0; g < PlayerController::kGroupCount; ++g) {
    // A copy of the row, so that a level change which alters the player's row does not disturb the
    // loop.
    const auto row = player->weapons[static_cast<std::size_t>(g)];
    // A weapon of level 3 still rises to 4, and one of level 4 or more is left as it is, so
    // repeated presses stop having an effect.
    for (const Ref<WeaponBase>& w : row)
      if (w && w->level <= kHighestLevelRaised) OwnedItem::SetLevel(*w, w->level + 1, true);
  }
}

void DebugMenu::ToggleAbility() {
  PlayerController* player = PlayerController::Current();
  if (player == nullptr) return;
  MarkUsed();
  if (player->ability_active) {
    player->ability_active = false;
    player->StopAbilityEffect(false);
  } else {
    player->ActivateAbilityVariant(true);
  }
}

void DebugMenu::TogglePursuit() {
  PlayerController* player = PlayerController::Current();
  if (player == nullptr) return;
  MarkUsed();
  player->on_mover = !player->on_mover;
}

void DebugMenu::ShowFirstOrderedEntry() {
  OrderedChildList* list = GameState::spawn_point_list.get();
  if (list == nullptr) return;
  MarkUsed();
  list->ShowFirstEntry();
}

void DebugMenu::SkipToEnding() {
  PlayerController* player = PlayerController::Current();
  GameManager* gm = GameState::game_manager.get();
  if (player == nullptr || gm == nullptr) return;
  MarkUsed();
  if (!gm->IsModeFourOrSeven()) {
    // The slot holds a more general type and the cast is not checked at run time, so a scene must
    // put a PlayerSequenceObject there outside modes 4 and 7.
    PlayerSequenceObject* exit = static_cast<PlayerSequenceObject*>(GameState::sequence_object.get());
    if (exit == nullptr) return;
    exit->game_object()->SetActive(true);
    const engine::Vector3 at = exit->transform()->position();
    // Only z comes from the player: the exit moves along the corridor to him and keeps its own x
    // and height.
    exit->transform()->set_position(engine::Vector3{at.x, at.y, player->transform()->position().z});
    exit->RunSequenceStep();
    return;
  }
  if (!skipTarget) return;
  skipTarget->SetActive(true);
  const engine::Vector3 target = skipTarget->transform()->position();
  // Takes the target's x and z but puts the player at height 0, whatever the target's own height.
  player->transform()->set_position(engine::Vector3{target.x, 0, target.z});
  if (player->camera_transform) {
    player->camera_transform->set_local_rotation(engine::Quaternion::Euler(0, kSkipLookYaw, 0));
    // The stored look angles are read back from the turned camera, so that looking around goes on
    // from the new view instead of the old one.
    player->look_angles = player->camera_transform->local_euler_angles();
  }
  if (gm->mover) gm->mover->game_object()->SetActive(false);
}

bool DebugMenu::SpawnPooledAhead(int kind, engine::Vector3& at) {
  PlayerController* player = PlayerController::Current();
  if (player == nullptr) return false;
  MarkUsed();
  const engine::Transform& t = *player->transform();
  at = t.position() + t.forward() * kAheadOfPlayer;
  // The point is already set by now, so a scene without a pool manager still returns true with a
  // usable position, which SpawnPoolKind0AndPrefabAhead needs for its prefab.
  if (PoolManager* pools = GameState::pool_manager.get()) pools->GetPooled(kind, at, engine::Quaternion::identity());
  return true;
}

void DebugMenu::SpawnPoolKind0Ahead() {
  engine::Vector3 at;
  SpawnPooledAhead(0, at);
}
void DebugMenu::SpawnPoolKind1Ahead() {
  engine::Vector3 at;
  SpawnPooledAhead(1, at);
}

void DebugMenu::SpawnPoolKind0AndPrefabAhead() {
  engine::Vector3 at;
  if (!SpawnPooledAhead(0, at)) return;
  const GameManager* gm = GameState::game_manager.get();
  if (gm != nullptr && gm->debug_spawn_prefab)
    engine::Object::Instantiate(gm->debug_spawn_prefab, at, engine::Quaternion::identity());
}

// --- The profile ---

void DebugMenu::RaiseUpgrade(int type) {
  // An unknown type or a finished upgrade ends here, before the run is marked or anything is
  // saved.
  if (type < 0 || type >= kMetaUpgradeCount || MetaUpgrades::IsMaxed(type)) return;
  MarkUsed();
  auto& levels = GameState::meta_upgrade_levels;
  // The profile's list can be shorter than the number of upgrades: with 3 entries, raising type 5
  // grows it to 6 and fills the new places with 0.
  if (static_cast<int>(levels.size()) <= type) levels.resize(static_cast<std::size_t>(type) + 1, 0);
  ++levels[static_cast<std::size_t>(type)];
  if (PlayerController* player = PlayerController::Current()) {
    int& copy = player->meta_levels[static_cast<std::size_t>(type)];
    // The running player holds its own copy of the levels, which can differ from the profile's, so
    // it is raised separately and held to the same maximum.
    if (copy < MetaUpgrades::GetMaxLevel(type)) ++copy;
  }
  GameState::SaveGame(-1);
}

void DebugMenu::FillInventory() {
  MarkUsed();
  for (int key = kFirstInventoryKey; key <= kLastInventoryKey; ++key) InventoryScreen::AddItem(key);
}

void DebugMenu::CompleteAllAchievements() { Ask(Pending::CompleteAllAchievements); }
void DebugMenu::UnlockAllCharacters() { Ask(Pending::UnlockAllCharacters); }
void DebugMenu::AddProfileResources() { Ask(Pending::AddProfileResources); }
void DebugMenu::ClearInventory() { Ask(Pending::ClearInventory); }
void DebugMenu::ResetStageRecords() { Ask(Pending::ResetStageRecords); }

// There is one waiting slot, so asking for a second command replaces the first. Nothing runs until
// ConfirmPending, even in a scene without a confirmation panel.
void DebugMenu::Ask(Pending command) {
  pendingCommand = command;
  if (confirmPanel) confirmPanel->SetActive(true);
}

void DebugMenu::ResetSaveAndStats() { Ask(Pending::ResetSaveAndStats); }

void DebugMenu::ConfirmPending() {
  const Pending command = pendingCommand;
  // Emptied before the command runs, so a second confirmation finds None and cannot repeat it.
  pendingCommand = Pending::None;
  if (confirmPanel) confirmPanel->SetActive(false);
  RunPending(command);
}

void DebugMenu::RefusePending() {
  pendingCommand = Pending::None;
  if (confirmPanel) confirmPanel->SetActive(false);
}

namespace {

Constelation_Data ConstellationRecord(int i) {
  const ConstellationTable* table = GameState::constellation_table.get();
  // Without the table every index gives a default record, so the caller needs no test of its own.
  return table != nullptr ? table->Get(ConstellationId{i}) : Constelation_Data{};
}

void DoCompleteAllAchievements() {
  const bool variant_b = GameState::IsVariantB();
  for (int i = 0; i < kConstellationRecords; ++i) {
    const Constelation_Data record = ConstellationRecord(i);
    // The same record carries two ids: variant B uses the one for its unlock registry, the other
    // variant the one for achievements. The collection entry below is discovered in both.
    if (variant_b) UnlockRegistry::Unlock(UnlockId{record.unlock_id});
    else AchievementRegistry::Unlock(AchievementId{record.achievement_id});
    CollectionBook::Discover(CollectionBook::EntryIndexOfConstellation(ConstellationId{i}));
  }
  if (variant_b) return;
  // Every character's record at the larger progress target.
  GameState::character_counts.assign(kCharacterIdCount, GameState::GetModeTarget(true));
}

void DoUnlockAllCharacters() {
  auto& states = GameState::character_states;
  // Only ever grows the list, so entries beyond the known characters survive.
  if (static_cast<int>(states.size()) < kCharacterIdCount) states.resize(kCharacterIdCount, 0);
  for (int k = 0; k <= kLastCharacter; ++k) {
    states[static_cast<std::size_t>(k)] = kOwnedState;
    CollectionBook::Discover(CollectionBook::EntryIndexOfWeapon(CharacterStats::GetStartingWeaponId(k)));
  }
  const CharacterDataTable* characters = GameState::character_data_table.get();
  if (GameState::IsVariantB() && characters != nullptr) {
    for (int k = 0; k < DebugMenu::kCharacterButtons; ++k) {
      const int unlock = characters->Get(CharacterKind{k}).unlock_id;
      // An unlock id of 0 means the character has none, so it is not passed to the registry.
      if (unlock != 0) UnlockRegistry::Unlock(UnlockId{unlock});
    }
  }
  GameState::SaveGame(-1);
}

void DoAddProfileResources() {
  GameState::stats.level_points += kProfileCurrency;
  auto& rows = GameState::stats.arena.character_rows;
  const int row = GameState::selected_character;
  // The selected character is used as an index, so it has to lie inside the rows; otherwise only
  // the shared points below and above are added.
  if (GameState::IsVariantB() && row >= 0 && row < static_cast<int>(rows.size())) {
    rows[static_cast<std::size_t>(row)].experience += kCharacterExperience;
    // Follows the experience directly and comes before the save, so the levels it brings are
    // stored along with it.
    GameState::ApplyLevelUps(false);
    rows[static_cast<std::size_t>(row)].currency += kCharacterCurrency;
  }
  GameState::stats.upgrade_points += kUpgradePoints;
  GameState::SaveGame(-1);
}

void DoClearInventory() {
  // The inventory is set to exactly kInventorySlots entries, while the two lists below keep their
  // length. They differ in what they are filled with: -1 for equipped items, id 0 for the run's
  // items.
  GameState::inventory_entries.assign(kInventorySlots, InventoryEntry{});
  GameState::equipped_items.assign(GameState::equipped_items.size(), -1);
  GameState::run_inventory_items.assign(GameState::run_inventory_items.size(), InventoryItemId{0});
  // The screen keeps these counts apart from the list, so they have to be zeroed with it or they
  // would still count the removed entries.
  InventoryScreen::used_slots = 0;
  InventoryScreen::droppable_count = 0;
  GameState::SaveGame(-1);
}

}  // namespace

void DebugMenu::RunPending(Pending command) {
  // Confirming with nothing waiting returns here, before the run is marked.
  if (command == Pending::None) return;
  MarkUsed();
  switch (command) {
    case Pending::ResetSaveAndStats:
      // No SaveGame call follows in this case, as it would write the profile still in memory out
      // again.
      GameState::DeleteDefaultSlotFile();
      SteamIntegration::ResetAllStats();
      break;
    case Pending::CompleteAllAchievements: DoCompleteAllAchievements(); break;
    case Pending::UnlockAllCharacters: DoUnlockAllCharacters(); break;
    case Pending::AddProfileResources: DoAddProfileResources(); break;
    case Pending::ClearInventory: DoClearInventory(); break;
    case Pending::ResetStageRecords:
      // The per-character records the achievement progress reads.
      GameState::character_counts.assign(kCharacterIdCount, 0);
      GameState::SaveGame(-1);
      break;
    case Pending::None:
      break;
  }
}

}  // namespace game
