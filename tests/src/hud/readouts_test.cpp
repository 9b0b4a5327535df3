// What gameplay code puts on the run's screen, and what the HUD's frame does with it: read-outs in
// both variants, flashes, timed boxes, trails and the objective marker's frames.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "src/arena/game_manager.h"
#include "src/arena/popup_pulse.h"
#include "src/hud/fill_bar_marker.h"
#include "src/player/player_attachments.h"
#include "src/player/player_content_names.h"
#include "src/run/skill_tree.h"
#include "src/scene/hud_notices.h"
#include "src/scene/player_records.h"
#include "tests/src/hud/hud_fixture.h"

namespace game {
namespace {

using engine::Color;
using engine::Ref;

// Tests here attach the widgets they want to read, mostly run a first frame so that the HUD sees
// them, then call a HUD method or change the player and read the result back.
class ReadoutTest : public testing::HudTest {
 protected:
  // The marker component sits on the root and the image it fills is a child. The HUD's setters
  // change that image's fill amount, which is what the tests compare.
  Ref<FillBarMarker> Bar(const std::string& name) {
    auto root = UiObject(name);
    auto bar = root->AddComponent<FillBarMarker>();
    bar->fillImage = ImageOf(name + "_fill", root->transform());
    return bar;
  }
  static float Alpha(const Ref<engine::Graphic>& g) { return g->color().a; }
};

struct HealthCase {
  float health;
  const char* text;
};
class HealthTexts : public ReadoutTest, public ::testing::WithParamInterface<HealthCase> {};

// Text and bar round differently. The text drops the fraction but lifts anything between 0 and 1
// to 1, so 0.4 reads "1 / 100" and 57.9 reads "57 / 100". The bar keeps the fraction, 0.004 for
// 0.4, and stops at 0 for negative health.
TEST_P(HealthTexts, ALivingPlayerNeverReadsZero) {
  hud->healthText = Text("health");
  hud->healthBar = Bar("health_bar");
  // Runs the HUD's first frame before the value is set, so start-up work cannot overwrite it.
  Step();
  hud->SetHealth(GetParam().health);
  EXPECT_EQ(hud->healthText->text(), GetParam().text);
  EXPECT_FLOAT_EQ(hud->healthBar->fillImage->fill_amount(), std::max(0.0f, GetParam().health / 100.0f));
  EXPECT_TRUE(hud->healthTrailActive);
}
INSTANTIATE_TEST_SUITE_P(Readouts, HealthTexts,
                         ::testing::Values(HealthCase{0.4f, "1 / 100"}, HealthCase{0, "0 / 100"},
                                           HealthCase{-3, "0 / 100"}, HealthCase{57.9f, "57 / 100"}));

// The red limit follows the whole seconds shown: 10.99 reads "10" and is red, while 11 is not.
// Negative time reads "0" and stays red.
struct CountdownCase {
  float seconds;
  const char* text;
  bool red;
};
class Countdowns : public ReadoutTest, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(Countdowns, TheLastTenSecondsAreRed) {
  hud->countdownText = Text("countdown");
  // Gives the label a colour that is not red before the first frame, so the 11 second case can
  // tell an untouched or restored colour from the warning.
  hud->countdownText->set_color(Color{0.2f, 0.9f, 0.2f, 1});
  Step();
  hud->SetCountdown(GetParam().seconds);
  EXPECT_EQ(hud->countdownText->text(), GetParam().text);
  EXPECT_EQ(hud->countdownText->color() == Color::red(), GetParam().red);
}
INSTANTIATE_TEST_SUITE_P(Readouts, Countdowns,
                         ::testing::Values(CountdownCase{10.99f, "10", true}, CountdownCase{11, "11", false},
                                           CountdownCase{-2, "0", true}));

// The three flags passed to FlashHitMarker and the index of the marker they should select. With no
// flag set the first marker is used, and the second flag wins over the third.
struct MarkerCase {
  bool first, second, third;
  int chosen;
};
class HitMarkers : public ReadoutTest, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(HitMarkers, OneFlashShowsTheChosenMarkerForASecond) {
  // The order of insertion fixes the indices that the chosen field refers to.
  for (const char* name : {"normal", "second", "third"}) hud->hitMarkers.push_back(ImageOf(name).As<engine::Graphic>());
  Step();
  const MarkerCase c = GetParam();
  hud->FlashHitMarker(c.first, c.second, c.third);
  EXPECT_EQ(hud->currentHitMarker, hud->hitMarkers[static_cast<std::size_t>(c.chosen)]);
  Step(1, 0.25f);
  // The frame writes the alpha first and then takes its time off: 1.5 x 1.0 on the first frame,
  // 1.5 x 0.75 = 1.125 on the second. The value may exceed 1, so it is not clamped when stored.
  EXPECT_NEAR(Alpha(hud->currentHitMarker), 1.5f, 1e-6) << "alpha 1.5 x the time left, before it counts down";
  Step(1, 0.25f);
  EXPECT_NEAR(Alpha(hud->currentHitMarker), 1.125f, 1e-6);
  // The remaining frames write 0.75, 0.375 and then 0, so the third one is needed to reach zero
  // although the time ran out on the one before.
  Step(3, 0.25f);
  for (const auto& marker : hud->hitMarkers) EXPECT_EQ(Alpha(marker), 0.0f);
}
INSTANTIATE_TEST_SUITE_P(Readouts, HitMarkers,
                         ::testing::Values(MarkerCase{false, false, false, 0}, MarkerCase{true, false, false, 0},
                                           MarkerCase{false, true, true, 1}, MarkerCase{false, false, true, 2}));

TEST_F(ReadoutTest, TimedBoxesHideOnTheirTimers) {
  // The HUD receives only the texts of these two boxes and has to find the box as the text's
  // parent. The message box, in contrast, has a field of its own.
  auto box_a = UiObject("announcement_box");
  auto box_b = UiObject("second_box");
  hud->announcementText = Text("announcement", box_a->transform());
  hud->secondAnnouncementText = Text("second", box_b->transform());
  hud->messageBox = UiObject("message_box");
  hud->messageText = Text("message", hud->messageBox->transform());
  Step();
  EXPECT_FALSE(box_a->active_self()) << "both boxes are hidden on the first frame";
  EXPECT_FALSE(box_b->active_self());

  hud->ShowAnnouncement("pause_title", 1.0f);
  // For an announcement zero is a real duration that ends at once, while for the typed message on
  // the next line zero means no time limit.
  hud->ShowSecondAnnouncement("pause_title", 0.0f);
  hud->ShowTypedMessage(0, 0.0f);
  EXPECT_EQ(hud->announcementText->text(), Tr("pause_title"));
  // Only the part of the translation before the first placeholder is expected. If the string had
  // no brace, find would return npos and substr would keep all of it.
  EXPECT_EQ(hud->messageText->text(), Tr("hud_message_0").substr(0, Tr("hud_message_0").find('{')));
  Step(1, 0.5f);
  EXPECT_TRUE(box_a->active_self());
  EXPECT_FALSE(box_b->active_self()) << "an announcement of 0 seconds goes on the next frame";
  // Together with the frame above this makes 1.5 seconds, past the announcement's one second.
  Step(2, 0.5f);
  EXPECT_FALSE(box_a->active_self());
  EXPECT_TRUE(hud->messageBox->active_self()) << "a message of 0 seconds stays";

  // A positive duration must replace the unlimited one set earlier, so that the box hides after
  // these 1.5 seconds.
  hud->ShowTypedMessage(2, 1.0f);
  Step(3, 0.5f);
  EXPECT_FALSE(hud->messageBox->active_self());
  // One type above the known range and one below it: both fall back to the dots instead of looking
  // up a message.
  for (int type : {7, -1}) {
    hud->ShowTypedMessage(type, 1.0f);
    EXPECT_EQ(hud->messageText->text(), "...");
  }
}

TEST_F(ReadoutTest, ThePopupMessageClosesFiveUnscaledSecondsAfterItOpened) {
  auto popup_object = UiObject("popup");
  auto box = UiObject("box", popup_object->transform());
  auto popup = popup_object->AddComponent<PopupPulse>();
  // The pulse scales this inner box, while the outer object is what gets switched on and off. That
  // is why the scale and the active flag are read from different objects.
  popup->main = box->transform();
  popup->duration = 0.4f;
  popup->label = Text("popup_text", box->transform());
  popup_object->SetActive(false);
  hud->popupMessage = popup;
  Step();
  hud->ShowPopupMessage("summary_victory");
  EXPECT_TRUE(popup_object->active_self());
  EXPECT_EQ(popup->label->text(), Tr("summary_victory"));
  // Scaled time stands still from here on, so both the pop-in and the closing countdown can
  // advance only on unscaled time.
  engine::Time::set_time_scale(0.0f);
  // The popup must still be open after 290 frames and gone after 330, so these counts depend on
  // the default frame length of Step.
  Step(290);
  EXPECT_TRUE(popup_object->active_self());
  EXPECT_FLOAT_EQ(box->transform()->local_scale().x, 1.0f) << "popped in over the paused game";
  Step(40);
  EXPECT_FALSE(popup_object->active_self()) << "shrunk away after its five seconds";
  // The countdown handle must be empty once the popup has closed, not merely finished.
  EXPECT_FALSE(hud->popupCloseCountdown);
  // The time scale is global and would otherwise stay at zero for whatever runs next.
  engine::Time::set_time_scale(1.0f);
}

TEST_F(ReadoutTest, TheModeKeyShowsWhetherTheAbilityIsReady) {
  const Color ready{0.1f, 0.8f, 1.0f, 1};
  const Color grey{0.5f, 0.5f, 0.5f, 1};
  GameState::run_modifier_list = {};  // no skill entry with charges: only the fill decides
  hud->modeKeyLabel = Text("mode_key");
  // The HUD takes the ready colour from the label on its first frame, so the colour has to be set
  // before Step. Set later, it would not be what the label returns to.
  hud->modeKeyLabel->set_color(ready);
  Step();
  EXPECT_TRUE(hud->modeKeyReadyColor == ready);
  hud->SetAbilityCooldown(1.0f, true);
  EXPECT_TRUE(hud->modeKeyLabel->color() == grey) << "blocked is grey even when full";
  // The fill need not reach 1 exactly: 0.99 already counts as ready, 0.5 does not.
  hud->SetAbilityCooldown(0.99f, false);
  EXPECT_TRUE(hud->modeKeyLabel->color() == ready);
  hud->SetAbilityCooldown(0.5f, false);
  EXPECT_TRUE(hud->modeKeyLabel->color() == grey);
  // Two skills, the first with a charge left: the current skill decides, and a use moves on to
  // the next one.
  GameState::run_modifier_list = std::make_shared<SpecialAbilityTable>();
  // The second value is the charges left, 1 here and 0 in the next entry. The fill passed in stays
  // at 0.5 for both, so the charge alone changes the colour.
  GameState::run_modifier_list->entries.push_back(SpecialAbilityData{0.0f, 1, 2, 10.0f, {}});
  GameState::run_modifier_list->entries.push_back(SpecialAbilityData{4.0f, 0, 2, 10.0f, {}});
  GameState::current_skill_entry = 0;
  hud->SetAbilityCooldown(0.5f, false);
  EXPECT_TRUE(hud->modeKeyLabel->color() == ready) << "a charge left makes it ready";
  // Moves the current index from 0 to 1, the entry without a charge.
  player->AdvanceAbilityRecord();
  ASSERT_EQ(GameState::current_skill_entry, 1);
  hud->SetAbilityCooldown(0.5f, false);
  EXPECT_TRUE(hud->modeKeyLabel->color() == grey) << "the current skill has no charge";
}

// The ability panel shows the current skill's icon and name, which its skill-tree node carries.
TEST_F(ReadoutTest, TheAbilityPanelShowsTheCurrentSkillsIconAndName) {
  hud->abilityPanel = UiObject("ability");
  // Hidden first, so that ShowSpecialAbility has to be what shows it.
  hud->abilityPanel->SetActive(false);
  hud->abilityIcon = ImageOf("icon", hud->abilityPanel->transform());
  hud->abilityIconB = ImageOf("icon_b", hud->abilityPanel->transform());
  hud->abilityNameText = Text("name", hud->abilityPanel->transform());
  // Builds a node with a sprite of its own, so that comparing sprites tells the two skills apart.
  auto node = [&](const std::string& name, const std::string& key) {
    auto n = MakeWith<SkillTreeNode>(name);
    n->is_ability = true;
    n->ability_sprite = engine::detail::NewObject<engine::Sprite>();
    n->ability_name_key = key;
    return n;
  };
  auto first = node("first", "ability_name_118");
  // This key marks a skill without a name of its own. The panel must swap it for the replacement
  // key before translating.
  auto second = node("second", std::string(GameHud::kAbilityPlaceholderKey));
  GameState::run_modifier_list = std::make_shared<SpecialAbilityTable>();
  // The order of the entries matters, because current_skill_entry is an index into this list.
  for (const auto& n : {first, second}) {
    SpecialAbilityData entry;
    entry.skill_info = n;
    GameState::run_modifier_list->entries.push_back(entry);
  }
  GameState::current_skill_entry = 0;
  hud->ShowSpecialAbility();
  EXPECT_TRUE(hud->abilityPanel->active_self());
  EXPECT_EQ(hud->abilityIcon->sprite(), first->ability_sprite);
  EXPECT_EQ(hud->abilityIconB->sprite(), first->ability_sprite);
  EXPECT_EQ(hud->abilityNameText->text(), Tr("ability_name_118"));
  // The comparison above would also hold if the translation were missing and Tr handed the key
  // back, so the key itself is ruled out here. The loop over the prefabs uses the same test.
  EXPECT_NE(hud->abilityNameText->text(), "ability_name_118") << "a localised name";
  player->AdvanceAbilityRecord();
  hud->ShowSpecialAbility();
  EXPECT_EQ(hud->abilityIcon->sprite(), second->ability_sprite);
  EXPECT_EQ(hud->abilityNameText->text(), Tr(GameHud::kAbilityPlaceholderReplacementKey)) << "the placeholder is replaced";

  // Every ability node of the default characters' trees has an icon and a name to show.
  int abilities = 0;
  for (int k = 0; k < 6; ++k) {
    const std::string path = "prefabs/characters/skill_tree_" + std::to_string(k);
    auto prefab = engine::Resources::Load<engine::GameObject>(path);
    ASSERT_TRUE(prefab) << path;
    // Inactive nodes are included, since a node hidden in the prefab can still become the current
    // skill's source of icon and name.
    for (const auto& n : prefab->GetComponentsInChildren<SkillTreeNode>(true)) {
      if (!n->is_ability) continue;
      ++abilities;
      EXPECT_TRUE(n->ability_sprite) << path;
      EXPECT_NE(Tr(n->ability_name_key), n->ability_name_key) << path << ": " << n->ability_name_key;
    }
  }
  // Guards against a loop that found no ability nodes and so checked nothing. It counts over all
  // six trees together, not per tree.
  EXPECT_GE(abilities, 6);
}

// Leaving a run puts every screen effect back to rest and switches the toggled look off.
TEST_F(ReadoutTest, ClearingTheScreenEffectsRestsEveryMaterialAndTheToggle) {
  // A new material on every call, so that a value cleared on one cannot hide a value left on
  // another.
  auto material = [] { return engine::detail::NewObject<engine::Material>(); };
  player->screen_material = material();
  auto attachments = MakeWith<PlayerAttachments>("attachments");
  attachments->glow_material_a = material();
  attachments->glow_material_b = material();
  attachments->toggle_material = material();
  attachments->flash_material = material();
  attachments->boost_material = material();
  // ClearScreenEffects is called below without a HUD instance, so it has to reach the materials
  // through the player and these attachments.
  player->attachments = attachments;
  // What a run leaves on them: a heal flash, a hit flash, a glow, the boost and the toggled look.
  hud->PlayHealFlash();
  // The flash values are written directly because only their reset matters here. If they started
  // at zero, the checks below would pass without any clearing.
  player->screen_material->SetFloat(GameHud::kDamageFlashProperty, 1.0f);
  attachments->AdjustGlow(true);
  attachments->SetBoostLook(true);
  attachments->flash_material->SetFloat(player_content::kFlashProperty, 1.0f);
  // The toggled look lives in two places, the material's value and the toggle_on flag. Both must
  // be reset, or the next toggle would start from a flag that disagrees with what is drawn.
  attachments->SetToggleActive(true);
  GameHud::ClearScreenEffects();
  EXPECT_FLOAT_EQ(player->screen_material->GetFloat(GameHud::kHealFlagProperty), 0.0f);
  EXPECT_FLOAT_EQ(player->screen_material->GetFloat(GameHud::kDamageFlashProperty), 0.0f);
  EXPECT_FLOAT_EQ(attachments->glow_material_a->GetFloat(PlayerAttachments::kGlowProperty), 0.0f);
  EXPECT_FLOAT_EQ(attachments->glow_material_b->GetFloat(PlayerAttachments::kGlowProperty), 0.0f);
  EXPECT_FLOAT_EQ(attachments->boost_material->GetFloat(PlayerAttachments::kBoostProperty), 0.0f);
  EXPECT_FLOAT_EQ(attachments->flash_material->GetFloat(player_content::kFlashProperty), 0.0f);
  EXPECT_FLOAT_EQ(attachments->toggle_material->GetFloat(PlayerAttachments::kToggleProperty), 0.0f);
  EXPECT_FALSE(attachments->toggle_on) << "the toggled look is off";
}

TEST_F(ReadoutTest, TheHudGroupIsShownOrHiddenWithoutCounting) {
  hud->hudGroupRoot = UiObject("group");
  for (auto& widget : hud->hudWidgets) widget = MakeWith<engine::Image>("widget");
  // Hidden twice but shown once: if the calls were counted, the group would still be hidden after
  // the single show.
  hud->HideHudGroup();
  hud->HideHudGroup();
  EXPECT_FALSE(hud->hudGroupRoot->active_self());
  hud->ShowHudGroup();
  EXPECT_TRUE(hud->hudGroupRoot->active_self());
  EXPECT_TRUE(hud->hudWidgets[3]->game_object()->active_self());
}

// The folders below the HUD post notices to whichever HUD is the live player's; another HUD in
// the scene, or a HUD once the player has none, is left as it was.
TEST_F(ReadoutTest, ANoticeReachesOnlyTheLivePlayersHud) {
  // This HUD exists in the scene but is not yet the player's, so the first notice must pass it by.
  Ref<GameHud> other = MakeWith<GameHud>("other hud");
  // The three notices carry different durations, 4, 2 and 7, so the time left on a HUD tells which
  // one it received last.
  HudNotices::announcement.Invoke("HUD_NOTICE_A", 4.0f);
  EXPECT_FLOAT_EQ(hud->announcementTime, 4.0f);
  EXPECT_FLOAT_EQ(other->announcementTime, 0.0f);
  player->hud = other;
  HudNotices::announcement.Invoke("HUD_NOTICE_B", 2.0f);
  EXPECT_FLOAT_EQ(hud->announcementTime, 4.0f);
  EXPECT_FLOAT_EQ(other->announcementTime, 2.0f);
  // Only the global reference is cleared. The player object still points at the other HUD, so the
  // notice must be dropped because there is no live player.
  GameState::player = {};
  HudNotices::announcement.Invoke("HUD_NOTICE_C", 7.0f);
  EXPECT_FLOAT_EQ(other->announcementTime, 2.0f);
}

TEST_F(ReadoutTest, TheClockLevelAndGoldTextsFollowThePlayer) {
  hud->runClockText = Text("clock");
  hud->levelText = Text("level");
  hud->goldText = Text("gold");
  player->clock_minutes = 1;
  // Fractions of a second are cut off, not rounded, so 5.7 reads "05".
  player->clock_seconds = 5.7;
  player->level = 7;
  player->gold = 250;
  Step();
  EXPECT_EQ(hud->runClockText->text(), "01:05");
  EXPECT_EQ(hud->levelText->text(), "Level 7");
  EXPECT_EQ(hud->goldText->text(), "250 gold");

  // An hour adds a third part without a leading zero, and the minutes keep two digits: 1:02:03.
  // With zero hours that part is left out, as above.
  player->clock_hours = 1;
  player->clock_minutes = 2;
  player->clock_seconds = 3.0;
  player->queued_level_ups = 2;
  Step();
  EXPECT_EQ(hud->runClockText->text(), "1:02:03");
  EXPECT_EQ(hud->levelText->text(), "Level 7 (+2)");

  // With nothing queued only a level change rewrites the text.
  player->queued_level_ups = 0;
  // A marker text that the HUD would not write itself: if it survives the frame, the label was not
  // rewritten.
  hud->levelText->set_text("stale");
  Step();
  EXPECT_EQ(hud->levelText->text(), "stale");
  player->level = 8;
  Step();
  EXPECT_EQ(hud->levelText->text(), "Level 8");
}

// In these rows the percentage is a tenth of the streak: 200 gives 20 and 1 gives 0.1. With
// constellation 15 it stops at 30, so 500 gives 30 and not 50, and 301 gives 30 and not 30.1. The
// constellation changes the template only in variant B.
struct ComboCase {
  bool variant_b;
  bool constellation_15;
  int streak;
  const char* key;
  const char* percent;
};
class ComboBonus : public ReadoutTest, public ::testing::WithParamInterface<ComboCase> {};

TEST_P(ComboBonus, TheStreakShowsItsDamageBonusWithTheVariantsTemplate) {
  const ComboCase c = GetParam();
  GameState::stats.game_variant = c.variant_b ? 1 : 0;
  GameState::constellations_active[15] = c.constellation_15;
  hud->comboPanel = UiObject("combo");
  hud->comboCountText = Text("count", hud->comboPanel->transform());
  hud->comboBonusText = Text("bonus", hud->comboPanel->transform());
  // The counter is kept in an encoded form, so it has to be written through EncodeCounter; a plain
  // number would not decode to the streak meant.
  player->no_hit_counter = PlayerController::EncodeCounter(c.streak);
  Step();
  EXPECT_TRUE(hud->comboPanel->active_self());
  EXPECT_EQ(hud->comboCountText->text(), std::to_string(c.streak) + " streak");
  std::string want = Tr(c.key);
  // Replaces the three characters of the placeholder. If a template lacked it, find would return
  // npos and replace would throw, failing the test.
  want.replace(want.find("{0}"), 3, c.percent);
  EXPECT_EQ(hud->comboBonusText->text(), want);
  // The panel is hidden by the streak's value on the next frame, not by a call, so zero has to be
  // encoded too.
  player->no_hit_counter = PlayerController::EncodeCounter(0);
  Step();
  EXPECT_FALSE(hud->comboPanel->active_self());
}
INSTANTIATE_TEST_SUITE_P(Readouts, ComboBonus,
                         ::testing::Values(ComboCase{false, false, 200, "hud_combo_bonus", "20"},
                                           ComboCase{false, true, 500, "hud_combo_bonus", "30"},
                                           ComboCase{true, false, 250, "hud_combo_bonus_capped", "25"},
                                           ComboCase{true, true, 301, "hud_combo_bonus_star", "30"},
                                           ComboCase{false, false, 1, "hud_combo_bonus", "0.1"}));

TEST_F(ReadoutTest, ThePingPongMarkerAlternatesBetweenTwoFrames) {
  auto gm_object = MakeObject("game_manager");
  // The object is switched off before the component is added, so the manager does not start up. It
  // therefore has to be put into GameState by hand.
  gm_object->SetActive(false);  // a bare manager: its tables are not what this is about
  auto objective = MakeObject("objective");
  auto manager = gm_object->AddComponent<GameManager>();
  // The marker measures its distance to this object. The player stands 5 away with a radius of 10,
  // which gives the alpha of 0.5 at the end.
  manager->hud_object = objective;
  GameState::game_manager = manager;
  hud->objectiveMarker = ImageOf("marker");
  hud->markerRadius = 10.0f;
  hud->markerAnimMode = 1;
  // The two frames share 0.2 seconds, 0.1 each, so successive readings 0.1 apart must differ.
  hud->markerAnimDuration = 0.2f;
  for (int i = 0; i < 2; ++i) hud->markerFrames.push_back(engine::detail::NewObject<engine::Sprite>());
  player->transform()->set_position({0, 0, 5});
  // The short first frame shifts the later readings to 0.11, 0.21, 0.31 and 0.41 seconds, away
  // from the moments at which the frame changes.
  Step(1, 0.01f);
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    Step(1, 0.1f);
    seen.push_back(hud->markerFrameIndex);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 0, 1, 0}));
  EXPECT_NEAR(hud->objectiveMarker->color().a, 0.5f, 1e-6) << "half the radius away: half faded";
}

TEST_F(ReadoutTest, TrailsCatchUpWithTheirBars) {
  hud->healthBar = Bar("health_bar");
  hud->healthTrail = ImageOf("health_trail");
  hud->xpBar = Bar("xp_bar");
  hud->xpTrail = ImageOf("xp_trail");
  // The trail starts full, so after the drop to 50 it has a distance to travel.
  hud->healthTrail->set_fill_amount(1.0f);
  Step();
  hud->SetHealth(50.0f);
  Step(1, 0.25f);
  // The factor has grown by a thousandth of the frame time, 0.25 x 0.001, so the trail starts very
  // slowly.
  EXPECT_FLOAT_EQ(hud->healthTrailT, 0.00025f);
  hud->SetHealth(40.0f);
  EXPECT_FLOAT_EQ(hud->healthTrailT, 0.00025f) << "a new change re-arms the trail without resetting it";
  // The second change moves the starting point to where the trail is now. Keeping the old start
  // would make it jump back.
  EXPECT_FLOAT_EQ(hud->healthTrailStart, hud->healthTrail->fill_amount());
  // Sets the health trail at its end and the experience trail part of the way, so that one frame
  // finishes the first while the second is still moving.
  hud->healthTrailT = 1.0f;
  hud->xpTrailT = 0.7f;
  hud->SetExperienceBar(0.3f);
  Step(1, 0.1f);
  EXPECT_FALSE(hud->healthTrailActive);
  // Finishing puts the factor back to zero, ready for the next change. Only the health trail may
  // do so here; the experience trail must carry on from 0.7.
  EXPECT_EQ(hud->healthTrailT, 0.0f);
  EXPECT_TRUE(hud->xpTrailActive);
  EXPECT_GT(hud->xpTrailT, 0.7f) << "each trail keeps its own factor";
}

}  // namespace
}  // namespace game
