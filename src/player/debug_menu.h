#pragma once
// The developer debug panel of a test scene, published in GameState.debug_menu; its switches are
// published in GameState.debug_switches, where gameplay reads them at every decision. A scene
// without a panel leaves both slots empty and the game plays by the defaults. The panel's behaviour
// (src/player/dev_tools) is compiled only into a developer build (PROJECT_DEV_TOOLS): a player's
// build cannot load a panel, so every switch keeps its default there. Destructive commands wait for
// a confirmation.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "src/scene/debug_switches.h"

namespace engine {
class TMP_InputField;
class TMP_Text;
class TMP_Dropdown;
}  // namespace engine

namespace game {

class UISelector;

// Its switches (DebugSwitches) are the fields gameplay reads.
class DebugMenu : public engine::Behaviour, public DebugSwitches {
 public:
  // The key codes that open and close the panel, and the one that shows the selector.
  static constexpr int kBackQuoteKey = 96;
  static constexpr int kQuoteKey = 39;
  static constexpr int kTabKey = 9;
  static constexpr int kBatchKind = 47;   // what SpawnEnemyBatch calls up
  static constexpr float kSkipLookYaw = -120.0f;  // the view SkipToEnding gives the track modes' player
  static constexpr int kLastRunItem = 134;  // typed run-item ids are 1 to this
  static constexpr float kRunClockStep = 100.0f;
  static constexpr int kCharacterButtons = 6;  // variant B's roster
  static constexpr float kAheadOfPlayer = 15.0f;  // where the pooled objects are put

  // The commands that change the profile or the platform's statistics: each waits for ConfirmPending.
  enum class Pending : int {
    None,
    ResetSaveAndStats,
    CompleteAllAchievements,
    UnlockAllCharacters,
    AddProfileResources,
    ClearInventory,
    ResetStageRecords,
  };

  // --- The panel ---
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::GameObject> buttonPrefab;  // a button whose child 0 carries its label
  std::vector<engine::Ref<engine::GameObject>> toggleObjects;
  engine::Ref<engine::Transform> weaponButtonParent;
  engine::Ref<engine::Transform> enemyButtonParent;
  engine::Ref<engine::Transform> characterButtonParent;
  engine::Ref<engine::Transform> upgradeButtonParent;
  engine::Ref<engine::GameObject> skipTarget;
  engine::Ref<UISelector> selector;
  engine::Ref<engine::TMP_InputField> itemIdInput;
  engine::Ref<engine::TMP_Dropdown> itemDropdown;
  engine::Ref<engine::GameObject> confirmPanel;  // shown while a destructive command waits
  bool extraFlag = false;
  int pendingLevels = 0;
  int pendingExperience = 0;
  Pending pendingCommand = Pending::None;

  void Awake() override;
  // Builds the generated button rows and the run-item list (the scene binds no other start-up call).
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Open();
  void Close();
  // Destroys the panel's object and leaves the slot empty, so no reader sees a destroyed panel.
  void RemoveSelf();

  // --- The generated areas: one button per value, each calling its area's command with it ---
  void BuildEnemyButtons();
  void BuildWeaponButtons();
  void BuildUpgradeButtons();
  void BuildCharacterButtons();
  void BuildExtraToggleButton();
  void BuildItemDropdown();

  // --- Switches and factors ---
  void ToggleGodMode();
  void ToggleOneHitKills();
  void TogglePlayerInvulnerable();
  void ToggleNoWeaponCooldown();
  void ToggleSlowTime();
  void ToggleFastTime();
  void ToggleRapidFire();
  void ToggleExtraFlag();
  void RunClockFaster();
  void RunClockSlower();
  void ResetRunClock();
  void SpawnRateUp();
  void SpawnRateDown();
  void ResetSpawnRate();

  // --- The run ---
  // Queues one level: the next requirement plus what the queued levels add (2 per level).
  void AddLevel();
  void GiveWeapon(int weapon_id);
  void GiveItemFromDropdown(int option);
  void GiveTypedItem();
  // A run-item id, 1 to kLastRunItem, by number or by the item's name (its text key or its text in
  // the language in use, in any letter case); 0 for anything else.
  static int ParseRunItemId(std::string_view text);
  // Grants a run item as the shop's external grant does; false when the id is not 1..kLastRunItem.
  static bool GrantRunItem(int id);
  void FillAbilityCharge();
  void Heal();
  void SetGold();
  void KillPlayer();
  void EndRun();
  void RemoveAllWeapons();
  void ToggleHud();
  void ToggleObjectGroup();
  void SpawnEnemy(int kind);
  void SpawnEnemyBatch(int count);
  void AffectAllEnemies();
  void AffectAllEnemiesTimed();
  void ImmobiliseAllEnemies();
  void KillAllEnemies();
  void DespawnListedEnemies();
  void RestartAsCharacter(int character);
  void LevelUpAllWeapons();
  void ToggleAbility();
  void TogglePursuit();
  void ShowFirstOrderedEntry();
  // Straight to the level's end: the corridor's exit sequence starts where the player stands; in
  // the track modes (4, 7) the player is put at the skip target and the pursuer goes.
  void SkipToEnding();
  void SpawnPoolKind0Ahead();
  void SpawnPoolKind1Ahead();
  // A pooled object of kind 0 ahead of the player, and the game manager's debug prefab beside it.
  void SpawnPoolKind0AndPrefabAhead();

  // --- The profile: asks for a confirmation first ---
  // Deletes the slot-0 save file and resets the platform's statistics.
  void ResetSaveAndStats();
  // One level of a permanent upgrade, for the profile and the running player; saved.
  void RaiseUpgrade(int type);
  void FillInventory();
  void CompleteAllAchievements();
  void UnlockAllCharacters();
  void AddProfileResources();
  void ClearInventory();
  void ResetStageRecords();
  // Runs the waiting command; refusing drops it. Both hide the confirmation panel.
  void ConfirmPending();
  void RefusePending();

  // Marks the run as played with developer help: no leaderboard upload follows.
  static void MarkUsed();

  static const engine::FieldTable<DebugMenu> fields;
  static const engine::MessageTable<DebugMenu> messages;

 private:
  // A button of the prefab under `parent`, labelled, whose click calls `command`; its label's text.
  engine::Ref<engine::TMP_Text> AddButton(const engine::Ref<engine::Transform>& parent, const std::string& label,
                 std::function<void()> command);
  // The pooled object of `kind` ahead of the player; false without a player.
  bool SpawnPooledAhead(int kind, engine::Vector3& at);
  void Ask(Pending command);
  void RunPending(Pending command);
};

}  // namespace game
