// The default survival arena's stat rows, contact hazard and orbiter ring, in play: the pause page
// lists the player's stats and shows a purchase in them; the ember patch burns a player standing in
// it once per cooldown and throws him off; the swap skill's item brings its ring of orbiters.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "src/hud/game_hud.h"
#include "src/hud/options_menu.h"
#include "src/player/contact_damage.h"
#include "src/player/orbiting_objects.h"
#include "src/player/player_attachments.h"
#include "src/run/special_ability_data.h"
#include "src/run/stat_reader.h"
#include "src/run/stats_panel.h"
#include "src/run_ui/run_shop.h"
#include "tests/src/arena/arena_fixture.h"
#include "tests/support/default_texts.h"

namespace game {
namespace {

using engine::Vector3;

class ArenaStatsHazardTest : public testing::ArenaTest {
 protected:
  // Stage 1 with its timed spawns off, in variant B as a new profile plays it.
  void LoadQuietArena(int seed) {
    ASSERT_TRUE(LoadArena("stage_01", seed));
    GameState::stats.game_variant = 1;
    testing::LoadDefaultTexts();
    spawner->spawn_timer = -1e9f;
    Step();
  }
  // The pause menu as the player's pause key opens it.
  StatsPanel& OpenPause() {
    player->hud->OpenPauseMenu();
    player->SetPausedFlags();
    Step();
    return *player->hud->statsPanel;
  }
  static std::string RowOf(const StatsPanel& panel, DisplayStatId id) {
    const std::string name = Localization::Translate({}, StatsPanel::GetStatNameKey(id)) + " <b>";
    for (const auto& row : panel.rows)
      if (row->label->text().rfind(name, 0) == 0) return row->label->text();
    return {};
  }
  static std::string Shown(const std::string& value) { return " <b>" + value + "</b>"; }
};

// The pause page lists the stats of the run: maximum health and damage as the player's getters
// give them; a purchase that raises the armour shows in the armour row when the page opens again.
TEST_F(ArenaStatsHazardTest, ThePausePageListsThePlayersStatsAndShowsAPurchaseInThem) {
  LoadQuietArena(3);
  StatsPanel& panel = OpenPause();
  ASSERT_EQ(panel.rows.size(), panel.variant_b_ids.size());
  for (std::size_t i = 0; i < panel.rows.size(); ++i) {
    const DisplayStatId id = panel.variant_b_ids[i];
    std::string value;
    StatReader::BuildStatValueText(id, value);
    EXPECT_EQ(panel.rows[i]->label->text(), Localization::Translate({}, StatsPanel::GetStatNameKey(id)) + value) << i;
  }
  const int max_health = static_cast<int>(std::floor(player->GetMaxHealth()));
  EXPECT_EQ(RowOf(panel, DisplayStatId::MaxHealth), "Max health" + Shown(std::to_string(max_health)));
  const float damage = player->GetDamageMultiplier() + RunModifiers::GetModifiedStat(1, ModifierKey::Damage, true) - 1;
  char percent[32];
  std::snprintf(percent, sizeof percent, "+%.1f", damage * 100);
  EXPECT_EQ(RowOf(panel, DisplayStatId::Damage), "Damage %" + Shown(percent));
  EXPECT_EQ(RowOf(panel, DisplayStatId::Armor), "Armour %" + Shown("0.0"));
  player->Resume();
  Step();

  // Run item 63 adds 2 points of armour.
  constexpr int kArmourItem = 63;
  ASSERT_TRUE(player->shop->GrantItem(kArmourItem, -1, true, false));
  OpenPause();
  EXPECT_EQ(RowOf(panel, DisplayStatId::Armor), "Armour %" + Shown("2.0"));
  EXPECT_NEAR(player->GetArmor(false), 0.02f, 1e-6f);
}

// A language change on the pause page's options puts every text back to its key's words; the stat
// rows then show their values again, in the new language.
TEST_F(ArenaStatsHazardTest, ALanguageChangeKeepsThePausePagesValues) {
  LoadQuietArena(3);
  StatsPanel& panel = OpenPause();
  player->hud->ShowVariantPauseOptions();
  Step();
  OptionsMenu& options = *player->hud->optionsMenu;
  ASSERT_TRUE(options.language_dropdown);
  ASSERT_GE(options.language_ids.size(), 2u);
  const int max_health = static_cast<int>(std::floor(player->GetMaxHealth()));
  for (int choice : {1, 0}) {
    SCOPED_TRACE(choice);
    options.language_dropdown->set_value(choice);
    ASSERT_EQ(GameState::options.language, options.language_ids[static_cast<std::size_t>(choice)]);
    EXPECT_EQ(RowOf(panel, DisplayStatId::MaxHealth),
              Localization::Translate({}, StatsPanel::GetStatNameKey(DisplayStatId::MaxHealth)) + Shown(std::to_string(max_health)));
  }
}

// A player standing in the ember patch, with no enemies about, loses its damage once per cooldown
// and is thrown off it; the run's damage taken grows by exactly that.
TEST_F(ArenaStatsHazardTest, TheEmberPatchBurnsAPlayerStandingInItOncePerCooldownAndThrowsHimOff) {
  LoadQuietArena(4);
  const auto hazards = engine::Object::FindObjectsOfType<ContactDamage>();
  ASSERT_EQ(hazards.size(), 1u);
  const ContactDamage& patch = *hazards[0];
  const Vector3 middle = patch.transform()->position();
  const Vector3 spot{middle.x + 1, kStandHeight, middle.z + 0.5f};
  player->health = player->GetMaxHealth();
  const double taken_before = PlayerController::damage_taken_total;

  // The first touch: the damage and a push away from the patch's middle.
  player->transform()->set_position(spot);
  ASSERT_TRUE(StepUntil(30, [&] { return PlayerController::damage_taken_total > taken_before; }));
  EXPECT_DOUBLE_EQ(PlayerController::damage_taken_total - taken_before, patch.damage);
  EXPECT_GT(player->push_timer, 0.0f);
  EXPECT_GT(player->push_velocity.x, 0.0f);
  EXPECT_GT(player->push_velocity.z, 0.0f);
  EXPECT_EQ(player->push_velocity.y, 0.0f);
  Step(30);
  const Vector3 after = player->transform()->position();
  EXPECT_GT(std::hypot(after.x - middle.x, after.z - middle.z), std::hypot(spot.x - middle.x, spot.z - middle.z) + 0.5f)
      << "thrown off the patch";

  // Held on the patch for three and a half seconds: one burn per cooldown.
  const double taken = PlayerController::damage_taken_total;
  std::vector<int> burns;
  for (int frame = 0; frame < 210; ++frame) {
    player->transform()->set_position(spot);
    const double was = PlayerController::damage_taken_total;
    Step();
    if (PlayerController::damage_taken_total > was) burns.push_back(frame);
  }
  ASSERT_GE(burns.size(), 3u);
  EXPECT_LE(burns.size(), 4u);
  for (std::size_t i = 1; i < burns.size(); ++i) {
    const float gap = static_cast<float>(burns[i] - burns[i - 1]) / 60.0f;
    EXPECT_GE(gap, patch.cooldown);
    EXPECT_LT(gap, patch.cooldown + 0.1f);
  }
  EXPECT_DOUBLE_EQ(PlayerController::damage_taken_total - taken, patch.damage * static_cast<double>(burns.size()));
}

// The swap skill's item (run item 23) brings stat 164: when the skill places its marker, its zone
// shows three orbiters that circle the zone at the ring's radius.
TEST_F(ArenaStatsHazardTest, TheSwapSkillsItemBringsItsOrbitersCirclingTheZone) {
  LoadQuietArena(5);
  constexpr int kSwapItem = 23;
  ASSERT_TRUE(player->shop->GrantItem(kSwapItem, -1, true, false));
  ASSERT_EQ(static_cast<int>(RunModifiers::GetModifiedStat(0, OrbitingObjects::kCountKey, true)), 3);
  GameState::run_modifier_list = std::make_shared<SpecialAbilityTable>();
  GameState::run_modifier_list->entries.resize(1);
  GameState::run_modifier_list->entries[0].charges = GameState::run_modifier_list->entries[0].max_charges = 1;
  GameState::current_skill_entry = 0;
  player->look_angles.x = 60.0f;
  player->camera_transform->set_rotation(engine::Quaternion::Euler(60.0f, player->look_angles.y, 0));
  player->PlaceSwapMarker();
  PlayerAttachments& a = *player->attachments;
  ASSERT_TRUE(a.timed_object->game_object()->active_self());
  Step();
  auto ring = a.timed_object->game_object()->GetComponent<OrbitingObjects>();
  ASSERT_TRUE(ring);
  int shown = 0;
  for (const auto& o : ring->orbiters) shown += o->game_object()->active_self() ? 1 : 0;
  EXPECT_EQ(shown, 3);
  const Vector3 centre = ring->centre->position();
  const Vector3 first = ring->orbiters[0]->position();
  for (int i = 0; i < 3; ++i) {
    const Vector3 at = ring->orbiters[static_cast<std::size_t>(i)]->position();
    EXPECT_NEAR(std::hypot(at.x - centre.x, at.z - centre.z), ring->radius, 1e-3f) << i;
  }
  Step(10);
  const Vector3 later = ring->orbiters[0]->position();
  EXPECT_GT(std::hypot(later.x - first.x, later.z - first.z), 1.0f) << "circling";
  EXPECT_NEAR(std::hypot(later.x - ring->centre->position().x, later.z - ring->centre->position().z), ring->radius, 1e-3f);
}

}  // namespace
}  // namespace game
