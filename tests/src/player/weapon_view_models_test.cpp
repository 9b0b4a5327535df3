// The weapon view models: the three arrangers under the view options, the hand rigs' offsets,
// the hand lights, the hand-display modes, the reloading look and the weapon-rule buttons.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/selectable.h"
#include "engine/ui/dropdown.h"
#include "src/arena/game_manager.h"
#include "src/hud/options_menu.h"
#include "src/weapons/weapon_recoil.h"
#include "tests/src/weapons/combat_fixture.h"

namespace game {
namespace {

// Checks how the player's held weapons are shown, by setting view options and group counts,
// calling the player's arranging and refresh methods, and reading back positions, light
// intensities, active flags and materials. The fixture builds five mounts, two hand rigs and two
// hand transforms at marker positions, and places weapons straight into the player's rows, so most
// tests need no spawning. The display tests compare muzzle world positions to tell which weapon's
// mount the others fire from. The later tests reach the same results through spawning, removal and
// the options menu, without calling the refresh themselves after the change.
class WeaponViewModelTest : public testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    player->group_capacity = {5, 5, 1, 1, 2};
    player->group0_limit = player->group1_limit = 5;
    for (int g = 0; g < 5; ++g) {
      // The 7s in y and z mark a coordinate no arranger has written, and x differs per mount, so a
      // test can tell a kept value from a computed one.
      auto slot = MakeObject("slot " + std::to_string(g), player->transform());
      slot->transform()->set_local_position({0.5f * static_cast<float>(g), 7, 7});
      player->model_mounts.push_back(slot);
    }
    for (int h = 0; h < 2; ++h) {
      auto rig = MakeWith<WeaponRecoil>("rig " + std::to_string(h), player->model_mounts[static_cast<size_t>(h)]->transform());
      rig->hand = MakeObject("hand " + std::to_string(h), rig->transform());
      // The model is child 0 of the hand, which the display mode test relies on. It starts
      // inactive, so finding it active later proves that a refresh switched it on.
      MakeObject("hand model", rig->hand->transform())->SetActive(false);
      player->recoils.push_back(rig);
      player->hand_transforms[static_cast<size_t>(h)] = MakeObject("hand transform", player->transform())->transform();
      // As with the mounts, y 3 and z 4 are markers: the arrangers are expected to write x alone.
      player->hand_transforms[static_cast<size_t>(h)]->set_local_position({0, 3, 4});
    }
    // With 50 and the three values at 1, the option-dependent terms of the expected positions
    // vanish, leaving just the base values and the hand's fill term.
    GameState::options.field_of_view = 50;
    GameState::options.weapon_model_value_a = 1;
    GameState::options.weapon_model_value_b = 1;
    GameState::options.weapon_model_value_c = 1;
    GameState::options.option_value_44 = 0;
  }
  engine::Vector3 Slot(int g) { return player->model_mounts[static_cast<size_t>(g)]->transform()->local_position(); }
  // A hand weapon in (group, slot) with a muzzle at its own offset, a light and a display object.
  engine::Ref<WeaponBase> PutHandWeapon(int g, int k, engine::Vector3 muzzle_at) {
    // The number stays distinct for up to five slots a group: group 0 takes 10 to 14 and group 1
    // takes 15 to 19.
    auto w = MakeWeapon(10 + g * 5 + k);
    w->group = g;
    w->slot = k;
    w->muzzle = MakeObject("muzzle", w->transform())->transform();
    // Each weapon stands somewhere else, so two muzzles at one world position mean that one was
    // moved there. Group 1, slot 0 with muzzle offset z 3 fires from (10, 0, 3), for instance.
    w->transform()->set_position({static_cast<float>(g) * 10, 0, static_cast<float>(k)});
    w->muzzle->set_local_position(muzzle_at);
    w->lights.push_back(MakeWith<engine::Light>("light", w->transform()));
    w->display_objects.push_back(MakeObject("display", w->transform()));
    auto& row = player->weapons[static_cast<size_t>(g)];
    if (static_cast<int>(row.size()) <= k) row.resize(static_cast<size_t>(k) + 1);
    row[static_cast<size_t>(k)] = w;
    // The count becomes the highest filled slot plus one and never drops here, so slots should be
    // filled without gaps, and a test that reuses the player has to clear the rows and counts
    // first.
    player->group_count[static_cast<size_t>(g)] = std::max(player->group_count[static_cast<size_t>(g)], k + 1);
    return w;
  }
  // Reads the object's own flag and needs at least one display object, which PutHandWeapon
  // supplies.
  static bool Drawn(const WeaponBase& w) { return w.display_objects.front()->active_self(); }
};

TEST_F(WeaponViewModelTest, ArrangersPlaceTheSlotsForTheViewOptions) {
  // Inputs come first: c is the field of view, s, h and h2 go to model values a, b and c, and
  // hand0_count is the first hand's weapon count. The rest are expected positions.
  struct Case {
    int c;
    float s, h, h2;
    int hand0_count;
    float hand_y, hand_z, pair_y, pair_z, fourth_z, hand_x;
  };
  // The depth terms change sign around a field of view of 50. The third row traces as y = -1.1 -
  // 0.4 + (1 - 2/5) x 0.15 = -1.41 and z = -0.826 + 1.04 = 0.214; the fourth, at 0, adds 0.826 to
  // z instead.
  const Case cases[] = {
      // Neutral depth with the options at 1: the hand slots at -0.4 + (1 - n / capacity) x 0.15, z 1.04.
      {50, 1, 1, 1, 0, -0.4f + 0.15f, 1.04f, 0.78f, 2.05f, 1.2f, 0.214f},
      {50, 1, 1, 1, 5, -0.4f, 1.04f, 0.78f, 2.05f, 1.2f, 0.214f},
      {100, 0, 0, 0, 2, -1.1f - 0.4f + 0.6f * 0.15f, -0.826f + 1.04f, 0.97f + 0.78f, -1.25f + 2.05f, -0.856f + 1.2f,
       1.536f + 0.214f},
      {0, 0.5f, 0.5f, 0.5f, 1, -0.55f - 0.4f + 0.8f * 0.15f, 0.826f + 1.04f, 0.485f + 0.78f, 1.25f + 2.05f,
       0.856f + 1.2f, 0.768f + 0.214f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.c);
    GameState::options.field_of_view = c.c;
    GameState::options.weapon_model_value_a = c.s;
    GameState::options.weapon_model_value_b = c.h;
    GameState::options.weapon_model_value_c = c.h2;
    player->group_count = {c.hand0_count, 0, 0, 0, 0};
    player->ArrangeWeaponModels();
    EXPECT_NEAR(Slot(0).y, c.hand_y, 1e-5f);
    EXPECT_NEAR(Slot(0).z, c.hand_z, 1e-5f);
    // A count of 0 gives the whole 0.15 fill term, whatever the first hand holds.
    EXPECT_NEAR(Slot(1).y, -0.4f - (1 - c.h) * 1.1f + 0.15f, 1e-5f);  // the empty second hand
    EXPECT_NEAR(Slot(2).y, c.pair_y, 1e-5f);
    EXPECT_NEAR(Slot(3).z, c.pair_z, 1e-5f);
    EXPECT_NEAR(Slot(4).z, c.fourth_z, 1e-5f);
    EXPECT_FLOAT_EQ(Slot(4).y, 7.0f);  // kept
    for (int g = 0; g < 5; ++g) EXPECT_FLOAT_EQ(Slot(g).x, 0.5f * static_cast<float>(g));  // x is kept
    // The two hand transforms mirror each other in x.
    EXPECT_NEAR(player->hand_transforms[0]->local_position().x, -c.hand_x, 1e-5f);
    EXPECT_NEAR(player->hand_transforms[1]->local_position().x, c.hand_x, 1e-5f);
    EXPECT_FLOAT_EQ(player->hand_transforms[1]->local_position().y, 3.0f);
  }
}

TEST_F(WeaponViewModelTest, EachArrangerMovesOnlyItsOwnSlots) {
  player->ArrangeWeaponModelsC();
  EXPECT_EQ(Slot(0), (engine::Vector3{0, 7, 7}));
  EXPECT_EQ(Slot(4), (engine::Vector3{2, 7, 7}));
  EXPECT_NE(Slot(2), (engine::Vector3{1, 7, 7}));
  // Slot 2 was already moved by the first call, so this one is judged by slot 1 moving while slot
  // 4 and the hand transform's x keep their starting values.
  player->ArrangeWeaponModelsB();
  EXPECT_EQ(Slot(4), (engine::Vector3{2, 7, 7}));
  EXPECT_NE(Slot(1), (engine::Vector3{0.5f, 7, 7}));
  EXPECT_FLOAT_EQ(player->hand_transforms[0]->local_position().x, 0.0f);
}

TEST_F(WeaponViewModelTest, HandRigsSpreadWithAFullHandAndDropForASingleFourthGroupWeapon) {
  WeaponRecoil& first = *player->recoils[0];
  WeaponRecoil& second = *player->recoils[1];
  // Three of five places filled spread the first rig by 3/5 x 0.05 = 0.03. The single weapon in
  // group 4 lowers both rigs by 0.03, the hand with one weapon included.
  player->group_count = {3, 1, 0, 0, 1};
  player->UpdateHandOffsets();
  EXPECT_FLOAT_EQ(first.rest_position.x, 3.0f / 5.0f * 0.05f);
  EXPECT_FLOAT_EQ(second.rest_position.x, 0.0f);  // one weapon: no spread
  EXPECT_FLOAT_EQ(first.rest_position.y, -0.03f);
  EXPECT_FLOAT_EQ(second.rest_position.y, -0.03f);
  EXPECT_NEAR(Slot(0).y, -0.4f + 0.4f * 0.15f, 1e-5f);  // the hand slots follow too

  GameState::options.option_value_44 = 2;
  // Two weapons in group 4 end the drop. In mode 2 the three hand weapons count as one, so the
  // spread is 0 and the fill term is (1 - 1/5) x 0.15 = 0.12.
  player->group_count = {3, 1, 0, 0, 2};
  player->UpdateHandOffsets();
  EXPECT_FLOAT_EQ(first.rest_position.x, 0.0f);
  EXPECT_FLOAT_EQ(first.rest_position.y, 0.0f);
  EXPECT_NEAR(Slot(0).y, -0.4f + 0.8f * 0.15f, 1e-5f);  // one weapon shown: counted as one
}

TEST_F(WeaponViewModelTest, HandLightsDimAsTheHandFillsUp) {
  auto single = PutHandWeapon(1, 0, {});
  for (int k = 0; k < 5; ++k) PutHandWeapon(0, k, {});
  // Starting from 0.5 shows that a lone weapon's light is written back to full, not merely left
  // alone.
  single->lights.front()->set_intensity(0.5f);
  player->DimWeaponLights();
  EXPECT_FLOAT_EQ(single->lights.front()->intensity(), 1.0f);
  // The expected intensities fit 1 - 0.22 x (n - 1): five weapons give 0.12, and the two in the
  // spawning test further down give 0.78.
  EXPECT_NEAR(player->weapons[0][4]->lights.front()->intensity(), 0.12f, 1e-5f);
}

TEST_F(WeaponViewModelTest, HandDisplayModesChooseTheDrawnWeaponAndTheSharedMount) {
  // The display modes act under variant 1; the end of this test shows the refresh changing nothing
  // under variant 0.
  GameState::stats.game_variant = 1;
  auto a0 = PutHandWeapon(0, 0, {0, 0, 1});
  auto a1 = PutHandWeapon(0, 1, {0, 0, 2});
  auto b0 = PutHandWeapon(1, 0, {0, 0, 3});
  auto b1 = PutHandWeapon(1, 1, {0, 0, 4});
  engine::Transform& first_hand_model = *player->recoils[0]->hand->transform()->GetChild(0);

  // Mode 0: everything drawn, every weapon at its own mount.
  player->RefreshAllWeaponModels();
  for (const auto& w : {a0, a1, b0, b1}) EXPECT_TRUE(Drawn(*w));
  EXPECT_TRUE(first_hand_model.game_object()->active_self());
  EXPECT_EQ(a1->muzzle->local_position(), (engine::Vector3{0, 0, 2}));

  // Mode 1: only the first weapon of the second hand is drawn; every hand weapon fires from its mount.
  GameState::options.option_value_44 = 1;
  player->RefreshAllWeaponModels();
  EXPECT_TRUE(Drawn(*b0));
  for (const auto& w : {a0, a1, b1}) EXPECT_FALSE(Drawn(*w));
  // World positions are compared because the weapons stand apart: sharing b0's mount gives each
  // muzzle a different local offset.
  for (const auto& w : {a0, a1, b1}) EXPECT_EQ(w->muzzle->position(), b0->muzzle->position());
  EXPECT_FALSE(first_hand_model.game_object()->active_self());

  // Mode 2: one weapon per hand, each hand's others firing from its first weapon.
  GameState::options.option_value_44 = 2;
  player->RefreshAllWeaponModels();
  EXPECT_TRUE(Drawn(*a0));
  EXPECT_TRUE(Drawn(*b0));
  EXPECT_FALSE(Drawn(*a1));
  EXPECT_FALSE(Drawn(*b1));
  EXPECT_EQ(a1->muzzle->position(), a0->muzzle->position());
  EXPECT_EQ(b1->muzzle->position(), b0->muzzle->position());
  // Mode 1 had moved this muzzle to b0's mount, so the weapon's original offset must survive a
  // move and be restored when it is drawn again.
  EXPECT_EQ(a0->muzzle->local_position(), (engine::Vector3{0, 0, 1}));  // its own stored place

  // Variant A leaves the models as they are.
  GameState::stats.game_variant = 0;
  // Option 0 would draw everything under variant 1, so a1 staying hidden from mode 2 proves that
  // the refresh left it untouched.
  GameState::options.option_value_44 = 0;
  player->RefreshAllWeaponModels();
  EXPECT_FALSE(Drawn(*a1));
}

TEST_F(WeaponViewModelTest, ReloadingMainGroupModelsWearTheReloadMaterialAndTheRuleButtonsFollowTheRule) {
  auto manager = MakeWith<GameManager>("manager");
  GameState::game_manager = manager;
  manager->counter_material = engine::detail::NewObject<engine::Material>();
  manager->counter_reload_material = engine::detail::NewObject<engine::Material>();
  auto base = engine::detail::NewObject<engine::Material>();
  auto reloading = PutHandWeapon(0, 0, {});
  auto ready = PutHandWeapon(1, 0, {});
  for (const auto& w : {reloading, ready}) {
    w->model_renderer = w->game_object()->AddComponent<engine::MeshRenderer>();
    // Two entries are needed: the second one is swapped for the manager's material, while the
    // first keeps the base.
    w->model_renderer->set_shared_materials({base, base});
  }
  // A running reload timer selects the reload material for this weapon alone; the other gets the
  // ordinary counter material.
  reloading->reload_timer = 0.5f;
  player->all_reloading_timer = 0.1f;
  player->ApplyWeaponMaterials();
  EXPECT_FLOAT_EQ(player->all_reloading_timer, 0.0f);
  EXPECT_EQ(reloading->model_renderer->shared_materials()[1], manager->counter_reload_material);
  EXPECT_EQ(ready->model_renderer->shared_materials()[1], manager->counter_material);
  EXPECT_EQ(ready->model_renderer->shared_materials()[0], base);

  for (int i = 0; i < 2; ++i) player->weapon_rule_buttons[static_cast<size_t>(i)] = MakeWith<engine::Button>("rule button");
  // One button stays clickable after each choice: index 1 after true, index 0 after false.
  player->SelectWeaponRule(true);
  EXPECT_TRUE(player->offer_held_weapons);
  EXPECT_TRUE(player->weapon_rule_buttons[1]->interactable());
  EXPECT_FALSE(player->weapon_rule_buttons[0]->interactable());
  player->SelectWeaponRule(false);
  EXPECT_TRUE(player->weapon_rule_buttons[0]->interactable());
  EXPECT_FALSE(player->weapon_rule_buttons[1]->interactable());
}

TEST_F(WeaponViewModelTest, AddingAndRemovingHandWeaponsRedimsTheHandAndRearrangesIt) {
  SetClasses(1, {0});
  auto prefab = MakeWith<WeaponBase>("prefab");
  prefab->type_id = 1;
  prefab->lights.push_back(MakeWith<engine::Light>("light", prefab->transform()));
  prefab->game_object()->SetActive(false);
  classes->second_map.Add(WeaponId{1}, prefab->game_object());
  player->group1_limit = 0;  // both weapons go to the first hand

  auto first = player->SpawnWeapon(1, -1, false);
  auto second = player->SpawnWeapon(1, -1, false);
  ASSERT_TRUE(first && second);
  ASSERT_EQ(player->group_count[0], 2);
  // Nothing here calls the dimming or arranging methods, so spawning the second weapon must also
  // have redone the first one's light, the rig's spread (2/5 x 0.05 = 0.02) and the mount height.
  EXPECT_NEAR(first->lights.front()->intensity(), 0.78f, 1e-5f);
  EXPECT_FLOAT_EQ(player->recoils[0]->rest_position.x, 2.0f / 5.0f * 0.05f);
  EXPECT_NEAR(Slot(0).y, -0.4f + 0.6f * 0.15f, 1e-5f);

  // Back at one weapon, the light is full again, the spread is gone and the fill term rises from
  // 0.09 to 0.12.
  ASSERT_TRUE(player->RemoveWeapon(0, 0, true, false, false));
  EXPECT_FLOAT_EQ(second->lights.front()->intensity(), 1.0f);
  EXPECT_FLOAT_EQ(player->recoils[0]->rest_position.x, 0.0f);
  EXPECT_NEAR(Slot(0).y, -0.4f + 0.8f * 0.15f, 1e-5f);
}

// Variant B, one-weapon display modes: when the drawn weapon of a hand goes (sold or lost), the
// weapon that moves into its place is drawn and the hidden ones fire from its mount.
TEST_F(WeaponViewModelTest, RemovingTheDrawnWeaponDrawsTheOneThatTakesItsPlace) {
  GameState::stats.game_variant = 1;
  struct Case {
    int mode, hand;
  };
  // Mode 1 draws a weapon in the second hand only, so hand 1 is its one case; mode 2 draws one in
  // each hand, so both are tried.
  for (const Case c : {Case{1, 1}, Case{2, 0}, Case{2, 1}}) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + ", hand " + std::to_string(c.hand));
    // PutHandWeapon only overwrites slots and raises counts, so weapons of the previous case would
    // otherwise linger.
    for (auto& row : player->weapons) row.clear();
    player->group_count = {};
    GameState::options.option_value_44 = c.mode;
    auto other_hand = PutHandWeapon(1 - c.hand, 0, {0, 0, 9});
    auto drawn = PutHandWeapon(c.hand, 0, {0, 0, 1});
    auto next = PutHandWeapon(c.hand, 1, {0, 0, 2});
    auto last = PutHandWeapon(c.hand, 2, {0, 0, 3});
    player->RefreshAllWeaponModels();
    ASSERT_TRUE(Drawn(*drawn));
    ASSERT_FALSE(Drawn(*next));

    ASSERT_TRUE(player->RemoveWeapon(c.hand, 0, true, false, false));
    ASSERT_EQ(player->weapons[static_cast<size_t>(c.hand)][0], next);
    EXPECT_TRUE(Drawn(*next)) << "the hand shows a weapon again";
    EXPECT_FALSE(Drawn(*last));
    // While hidden, this weapon fired from the removed one's mount; now it must return to its own
    // offset and become the mount the others share.
    EXPECT_EQ(next->muzzle->local_position(), (engine::Vector3{0, 0, 2})) << "at its own mount";
    EXPECT_EQ(last->muzzle->position(), next->muzzle->position());
    // In mode 2 the other hand has its own drawn weapon and mount, so it follows this hand in mode
    // 1 alone.
    if (c.mode == 1) {
      EXPECT_EQ(other_hand->muzzle->position(), next->muzzle->position());
    }
  }
}

// The display option changed during a run (the options menu's dropdown) redraws the held
// weapons at once, and its reset back to all weapons shows every one again.
TEST_F(WeaponViewModelTest, ChangingTheDisplayOptionInARunRedrawsTheHeldWeapons) {
  GameState::stats.game_variant = 1;
  auto a0 = PutHandWeapon(0, 0, {0, 0, 1});
  auto a1 = PutHandWeapon(0, 1, {0, 0, 2});
  auto b0 = PutHandWeapon(1, 0, {0, 0, 3});
  player->RefreshAllWeaponModels();
  auto menu = MakeWith<OptionsMenu>("options");
  menu->weapon_display_dropdown = MakeWith<engine::TMP_Dropdown>("weapon display");
  menu->weapon_display_dropdown->AddOptions(std::vector<std::string>{"all", "one", "one per hand"});
  // The step has to come before set_value, since a change made before the menu is connected would
  // not reach it.
  Step();  // the menu connects its controls

  // The dropdown index is the display mode itself. No refresh is called from here on, so the
  // redraw has to come from the menu's handling of the change.
  menu->weapon_display_dropdown->set_value(1);
  EXPECT_EQ(GameState::options.option_value_44, 1);
  EXPECT_TRUE(Drawn(*b0));
  EXPECT_FALSE(Drawn(*a0));
  EXPECT_FALSE(Drawn(*a1));
  EXPECT_EQ(a1->muzzle->position(), b0->muzzle->position());

  menu->weapon_display_dropdown->set_value(2);
  EXPECT_TRUE(Drawn(*a0));
  EXPECT_FALSE(Drawn(*a1));
  EXPECT_EQ(a1->muzzle->position(), a0->muzzle->position());

  menu->ResetOption(OptionsMenu::Option::WeaponDisplay);
  EXPECT_EQ(GameState::options.option_value_44, 0);
  for (const auto& w : {a0, a1, b0}) EXPECT_TRUE(Drawn(*w));
  // In mode 2 this muzzle sat at a0's mount, so the reset must restore positions as well as
  // visibility.
  EXPECT_EQ(a1->muzzle->local_position(), (engine::Vector3{0, 0, 2}));
}

}  // namespace
}  // namespace game
