// The run's settings menu acting on the running game: enemy health bars by mode, the field of view
// under camera effects, the HUD information modes, the visual presets' features and materials, the
// player's start and its settings-page input.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/volume.h"
#include "engine/ui/ui.h"
#include "src/arena/game_manager.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemies/material_float_controller.h"
#include "src/hud/options_menu.h"
#include "tests/src/hud/hud_fixture.h"

namespace game::testing {
namespace {

// Shares one OptionsMenu with the HUD, so a test can move a control as the player would and read
// the result from the options, the HUD, the player's camera or the renderer. Controls that a test
// turns are hung on the menu before the first Step, because the menu wires them when it starts.
// Checks follow a change with no frame between, so they see what the change event itself did.
class SettingsInRunTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    options = MakeWith<OptionsMenu>("options");
    hud->optionsMenu = options;
  }
  // The entries all read the same because the tests choose by index. The count has to cover the
  // highest mode used: modes 0 to 2 need 3 entries.
  engine::Ref<engine::TMP_Dropdown> Dropdown(int options_count) {
    auto d = UiObject("dropdown")->AddComponent<engine::TMP_Dropdown>();
    d->AddOptions(std::vector<std::string>(static_cast<size_t>(options_count), "entry"));
    return d;
  }
  // The gauge is an object of its own under the enemy, so hiding it shows in its own active flag
  // while the enemy stays active.
  engine::Ref<Enemy> EnemyWithGauge(int kind) {
    auto enemy = MakeWith<Enemy>("enemy" + std::to_string(kind));
    enemy->kind_id = kind;
    enemy->max_health = enemy->health = 100;
    enemy->health_gauge = MakeWith<MaterialFloatController>("gauge", enemy->transform());
    return enemy;
  }
  engine::Ref<OptionsMenu> options;
};

// Mode 0 hides both gauges, 1 leaves the exempt enemy's and 2 shows both. The order 2, 0, 1, 2
// makes every step a real change of the dropdown, and the last one proves that hidden gauges come
// back.
TEST_F(SettingsInRunTest, HealthBarsShowNoneTheExemptEnemiesOrAll) {
  GameState::stats.game_variant = 1;  // variant B's enemies carry gauges
  auto manager = MakeWith<EnemyManager>("enemies");
  manager->is_variant_b = true;
  GameState::enemy_manager = manager;
  auto plain = EnemyWithGauge(40);
  auto exempt = EnemyWithGauge(59);  // a kind the manager always exempts
  options->enemy_health_bar_dropdown = Dropdown(3);
  Step();  // the menu starts and wires its controls
  manager->live_enemies = {plain, exempt};
  struct Case {
    int mode;
    bool plain_shown, exempt_shown;
  };
  for (const Case& c : std::vector<Case>{{2, true, true}, {0, false, false}, {1, false, true}, {2, true, true}}) {
    SCOPED_TRACE(c.mode);
    options->enemy_health_bar_dropdown->set_value(c.mode);
    EXPECT_EQ(GameState::options.option_value_36, c.mode);
    EXPECT_EQ(plain->health_gauge->game_object()->active_self(), c.plain_shown);
    EXPECT_EQ(exempt->health_gauge->game_object()->active_self(), c.exempt_shown);
  }
}

// The effect's offset is target minus base, 80 - 70 = 10, and has to survive a new base: the
// slider's 90 gives a target of 90 + 10 = 100, which the camera takes at once. The camera offset
// also jumps to its target instead of easing there.
TEST_F(SettingsInRunTest, TheFieldOfViewKeepsTheOffsetOfTheEffectsInProgress) {
  player->camera = MakeWith<engine::Camera>("camera");
  options->fov_slider = UiObject("fov")->AddComponent<engine::Slider>();
  // A slider clamps its value to its range, so the maximum must lie above the 90 and 75 set below.
  options->fov_slider->set_max_value(120);
  Step();
  // Set after the Step, so no player update can move these values before the slider does.
  player->equip_in_progress = 0.3f;
  player->base_fov = 70;
  player->target_fov = 80;  // an effect adds 10
  player->cam_fx_count = 1;
  player->cam_offset_target = {0, 0.2f, 0};
  options->fov_slider->set_value(90);
  EXPECT_EQ(GameState::options.field_of_view, 90);
  EXPECT_FLOAT_EQ(player->base_fov, 90);
  EXPECT_FLOAT_EQ(player->target_fov, 100);
  EXPECT_FLOAT_EQ(player->camera->field_of_view(), 100) << "the effect's target";
  EXPECT_FLOAT_EQ(player->cam_offset.y, 0.2f);
  EXPECT_FLOAT_EQ(player->equip_in_progress, 1.0f) << "the equip-in blend no longer pulls the view";
  // With the count at zero and the target back on the base of 90, no offset is left to carry over
  // to 75.
  player->cam_fx_count = 0;
  player->target_fov = player->base_fov;
  options->fov_slider->set_value(75);
  EXPECT_FLOAT_EQ(player->camera->field_of_view(), 75) << "no effect: the plain value";
}

// In variant 1 the modes 0 to 3 stand for both, extra alone, secondary alone and none. In variant
// 0 the extra information stays hidden, and the mode decides about the secondary alone.
TEST_F(SettingsInRunTest, HudInformationModesShowTheExtraAndTheSecondaryInformation) {
  hud->extraInfoObjects[0] = UiObject("extra");
  hud->secondaryInfo = UiObject("secondary");
  options->hud_info_dropdown = Dropdown(4);
  Step();
  struct Case {
    int variant, mode;
    bool extra, secondary;
  };
  for (const Case& c : std::vector<Case>{{1, 0, true, true}, {1, 1, true, false}, {1, 2, false, true},
                                        {1, 3, false, false}, {0, 0, false, true}, {0, 1, false, false}}) {
    SCOPED_TRACE(std::to_string(c.variant) + "/" + std::to_string(c.mode));
    GameState::stats.game_variant = c.variant;
    // Parks the dropdown quietly on another entry, 3 going round to 0, so that set_value is a
    // change and raises its event even when the wanted mode was already selected. The variant is
    // set first because the handler reads it.
    options->hud_info_dropdown->SetValueWithoutNotify((c.mode + 1) % 4);
    options->hud_info_dropdown->set_value(c.mode);
    EXPECT_EQ(hud->extraInfoObjects[0]->active_self(), c.extra);
    EXPECT_EQ(hud->secondaryInfo->active_self(), c.secondary);
  }
}

TEST_F(SettingsInRunTest, EachVisualPresetSwitchesItsFeaturesAndWritesItsMaterials) {
  auto gm = MakeWith<GameManager>("gm");
  GameState::game_manager = gm;
  auto features = engine::detail::NewObject<engine::RendererData>();
  for (const char* name : {"Base", "PresetOutline", "PresetBloom", "PresetFog", "PresetGrain"}) {
    auto f = engine::detail::NewObject<engine::ScriptableRendererFeature>();
    f->set_name(name);
    features->features.push_back(f);
  }
  GameState::modifier_entry_list = features;
  for (auto& m : gm->option_materials) m = engine::detail::NewObject<engine::Material>();
  // Every preset gets its own numbers, so a value taken from the wrong one shows. Preset 3 has the
  // value 0.4, a first colour with red 0.3 and a second with green 0.3.
  for (int p = 0; p < 6; ++p)
    options->visual_presets.push_back(VisualPreset{0.1f * static_cast<float>(p + 1), engine::Color{0.1f * static_cast<float>(p), 0, 0, 1},
                                                   engine::Color{0, 0.1f * static_cast<float>(p), 0, 1}});
  options->visual_preset_dropdown = Dropdown(6);
  Step();
  // Feature numbers are list indices, since "Base" fills index 0. Material numbers count from 1,
  // so material 2 is slot 1.
  const auto on = [&](int n) { return features->features[static_cast<size_t>(n)]->is_active(); };
  const auto mat = [&](int n) { return gm->option_materials[static_cast<size_t>(n - 1)].get(); };
  struct Case {
    int preset;
    std::array<bool, 4> features;
    int float_material;  // the material that takes the preset's value and first colour (0: none)
  };
  // Preset 0 comes last, when features 1 and 2 are still on from preset 5, so it has to switch
  // them off.
  for (const Case& c : std::vector<Case>{{1, {true, false, false, true}, 2},
                                        {3, {true, false, true, false}, 1},
                                        {5, {true, true, false, false}, 2},
                                        {0, {false, false, false, false}, 0}}) {
    SCOPED_TRACE(c.preset);
    // -1 lies outside the presets' values of 0.1 to 0.6 and so marks a material that was not
    // written in this pass.
    for (auto& m : gm->option_materials) m->SetFloat(OptionsMenu::kPresetFloatQ, -1);
    options->visual_preset_dropdown->set_value(c.preset);
    EXPECT_EQ(GameState::options.option_value_35, c.preset);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(on(n), c.features[static_cast<size_t>(n - 1)]) << "feature " << n;
    if (c.float_material == 0) {
      for (int n = 1; n <= 3; ++n) EXPECT_FLOAT_EQ(mat(n)->GetFloat(OptionsMenu::kPresetFloatQ), -1) << "preset 0 writes nothing";
      continue;
    }
    const VisualPreset& p = options->visual_presets[static_cast<size_t>(c.preset)];
    EXPECT_FLOAT_EQ(mat(c.float_material)->GetFloat(OptionsMenu::kPresetFloatQ), p.value);
    EXPECT_FLOAT_EQ(mat(c.float_material)->GetColor(OptionsMenu::kPresetColourR).r, p.colour_a.r);
    // 3 - n swaps materials 1 and 2: preset 3 writes its value to material 1, so material 2 must
    // still hold -1.
    EXPECT_FLOAT_EQ(mat(3 - c.float_material)->GetFloat(OptionsMenu::kPresetFloatQ), -1);
    EXPECT_FLOAT_EQ(mat(2)->GetColor(OptionsMenu::kPresetColourP).g, p.colour_b.g);
    // Material 3 does not follow the chosen preset. Presets 1 and 3 both give it the second colour
    // of entry 5, green 0.5, so the list needs all six entries; preset 5 gives it a red of 0.9
    // instead.
    const engine::Color three = mat(3)->GetColor(OptionsMenu::kPresetColourP);
    if (c.preset == 5) EXPECT_FLOAT_EQ(three.r, 0.9f);
    else EXPECT_FLOAT_EQ(three.g, options->visual_presets[5].colour_b.g);
  }
  EXPECT_TRUE(features->features[0]->is_active()) << "the first feature is never switched";
}

TEST_F(SettingsInRunTest, ThePlayersStartAppliesTheHudInformationAndItsSettingsInputResetsThePage) {
  GameState::stats.game_variant = 1;
  GameState::options.option_value_38 = 3;
  options->invert_look_toggle = UiObject("invert")->AddComponent<engine::Toggle>();
  auto second = MakeWith<PlayerController>("player2");
  second->hud = hud;
  hud->secondaryInfo = UiObject("secondary");
  StartPlayer(*second);
  EXPECT_FALSE(hud->secondaryInfo->active_self()) << "mode 3 hides it from the run's start";

  // The reset works on the page being shown, so the page is chosen before the hook runs.
  options->current_page = 1;
  options->invert_look_toggle->set_is_on(true);
  // Proves that the toggle reached the option; otherwise the final check would pass without a
  // reset. The next assertion stops the test before a call through an empty hook.
  ASSERT_TRUE(GameState::options.invert_look_vertical);
  ASSERT_NE(PlayerController::hooks.options_on_option_changed, nullptr);
  PlayerController::hooks.options_on_option_changed();
  EXPECT_FALSE(GameState::options.invert_look_vertical) << "the shown page's defaults";
}

}  // namespace
}  // namespace game::testing
