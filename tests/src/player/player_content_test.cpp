// The default content's player rig: the companions its attachments create, the aiming preview, the
// five view-model slots with their weapon slots and hands, and the effects and sounds that an
// ability use and the companions play.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/core/resources.h"
#include "engine/math/quaternion.h"
#include "src/arena/timed_entry_list.h"
#include "src/core/mixer_sound_player.h"
#include "src/core/sound_player.h"
#include "src/player/player_attachments.h"
#include "src/player/player_content_names.h"
#include "src/player/preset_blender.h"
#include "src/run/special_ability_data.h"
#include "src/scene/player_input_state.h"
#include "src/scene/pooled_spawner.h"
#include "src/weapon_kinds/turret_weapon.h"
#include "src/weapons/weapon_recoil.h"
#include "tests/src/player/player_fixture.h"

namespace game::testing {
namespace {

// Spawns the player from the default content and checks that its parts are present and work
// together with the arena, ability and sound code. Most tests spawn the player, run a frame so
// that the attachments are ready, then set options, charges or modifiers and look at the objects
// that result. The ability tests share the run modifier table and the current skill index in
// GameState, and the turrets they place appear in a TimedEntryList made before the player. Aiming
// needs a floor from MakeFloor and a view pitched downwards.
class PlayerContentTest : public PlayerTest {};

// The toggle and the glow write to material properties, so the test reads the values back from the
// materials. Raising the glow is read on one material and lowering it on the other.
TEST_F(PlayerContentTest, TheContentPlayerCreatesItsCompanionsAndAimsThePreviewOnTheFloor) {
  MakeFloor();
  auto player = SpawnContentPlayer({0, kStandHeight, 0});
  Step();
  PlayerAttachments* a = player->attachments.get();
  ASSERT_NE(a, nullptr);
  ASSERT_TRUE(a->toggle_object);
  ASSERT_TRUE(a->aura1_indicator);
  ASSERT_TRUE(a->aura0_indicator);
  EXPECT_FALSE(a->aura0_indicator->active_self());
  ASSERT_TRUE(a->preview);
  ASSERT_EQ(a->preview->child_count(), 3);
  // Only the first two of the preview's three children are sets of four markers; the third is left
  // out on purpose of the loop's range.
  for (int set = 0; set < 2; ++set) EXPECT_EQ(a->preview->GetChild(set)->child_count(), 4);

  a->SetToggleActive(true);
  EXPECT_TRUE(a->toggle_object->game_object()->active_self());
  EXPECT_FLOAT_EQ(a->toggle_material->GetFloat(PlayerAttachments::kToggleProperty), 1.0f);
  a->AdjustGlow(true);
  EXPECT_FLOAT_EQ(a->glow_material_a->GetFloat(PlayerAttachments::kGlowProperty), 1.0f);
  a->AdjustGlow(false);
  EXPECT_FLOAT_EQ(a->glow_material_b->GetFloat(PlayerAttachments::kGlowProperty), 0.0f);

  // A positive pitch looks down, so the aim ray meets the floor at height zero. Index 3 with false
  // must then show the fourth marker of the first set.
  player->camera_transform->set_rotation(engine::Quaternion::Euler(60, 0, 0));
  engine::Vector3 point;
  ASSERT_TRUE(a->AimPreview(3, point, false));
  EXPECT_NEAR(point.y, 0.0f, 1e-3f);
  EXPECT_TRUE(a->preview->GetChild(0)->GetChild(3)->game_object()->active_self());
}

// The expected number of weapon slots comes from the player's own group_capacity, so content and
// capacities must be changed together. Each marker has exactly one child, and the first two
// recoils each need a hand to move.
TEST_F(PlayerContentTest, TheContentRigHasFiveViewModelSlotsWithAWeaponSlotPerCapacityAndTwoHands) {
  auto player = SpawnContentPlayer({0, 0, 0});
  ASSERT_EQ(player->model_mounts.size(), 5u);
  for (int g = 0; g < 5; ++g) {
    ASSERT_TRUE(player->model_mounts[static_cast<size_t>(g)]) << g;
    const auto capacity = static_cast<size_t>(player->group_capacity[static_cast<size_t>(g)]);
    ASSERT_EQ(player->slot_parents[static_cast<size_t>(g)].game_objects.size(), capacity) << g;
    ASSERT_EQ(player->slot_visuals[static_cast<size_t>(g)].game_objects.size(), capacity) << g;
    for (const auto& marker : player->slot_visuals[static_cast<size_t>(g)].game_objects) {
      ASSERT_TRUE(marker);
      EXPECT_EQ(marker->transform()->child_count(), 1);
    }
  }
  for (int hand = 0; hand < 2; ++hand) {
    ASSERT_TRUE(player->hand_transforms[static_cast<size_t>(hand)]) << hand;
    ASSERT_TRUE(player->recoils[static_cast<size_t>(hand)]->hand) << hand;
  }
  EXPECT_TRUE(player->weapon_storage);

  // The arrangers reach every slot and both hands at the neutral options.
  GameState::options.field_of_view = 50;
  GameState::options.weapon_model_value_a = 1.0f;
  // One call places the mounts and the hands. The hands must come out as mirror images, 0.214 to
  // either side, and the tight tolerance makes even a small change of the neutral layout show up.
  player->ArrangeWeaponModels();
  EXPECT_NEAR(player->model_mounts[4]->transform()->local_position().z, 1.2f, 1e-5f);
  EXPECT_NEAR(player->model_mounts[2]->transform()->local_position().z, 2.05f, 1e-5f);
  EXPECT_NEAR(player->hand_transforms[1]->local_position().x, 0.214f, 1e-5f);
  EXPECT_NEAR(player->hand_transforms[0]->local_position().x, -0.214f, 1e-5f);
}

// The names come from the constants in the code, so renaming an entry on one side alone fails
// here. An entry must also be usable: effects need a prefab and sounds at least one clip, while
// for the mixer sound the entry alone is checked.
TEST_F(PlayerContentTest, TheEffectsAndSoundsOfAbilityUsesCompanionsAndWindWallsAreAuthored) {
  auto spawner = engine::Object::Instantiate(engine::Resources::Load<engine::GameObject>("prefabs/effects/effect_spawner"))
                     ->GetComponent<PooledSpawner>();
  ASSERT_TRUE(spawner);
  for (std::string_view name : {player_content::kAbilityShardEffect, player_content::kAbilityGroundRingEffect,
                                player_content::kAbilityGroundWaveEffect, player_content::kAbilityBurstEffect,
                                player_content::kWindWallEffect}) {
    FVisualEffectSettings s;
    ASSERT_TRUE(spawner->settings.TryGetValue(std::string(name), s)) << name;
    EXPECT_TRUE(s.prefab) << name;
  }
  auto sounds = engine::Resources::Load<SoundPlayer>("audio/sound_player");
  ASSERT_TRUE(sounds);
  for (std::string_view name : {player_content::kAbilityBurstSound, PlayerAttachments::kToggleSound,
                                PlayerAttachments::kAura0Sound, PlayerAttachments::kAura1Sound}) {
    FAudioSettings s;
    ASSERT_TRUE(sounds->sounds.TryGetValue(std::string(name), s)) << name;
    EXPECT_FALSE(s.clips.empty()) << name;
  }
  auto mixer = engine::Resources::Load<MixerSoundPlayer>("audio/mixer_sound_player");
  ASSERT_TRUE(mixer);
  FAudioSettings s;
  EXPECT_TRUE(mixer->sounds.TryGetValue(std::string(player_content::kIntroEndSound), s));
}

// The cases run in order on one player and one list, so the list grows 0, 1, 1, 1, 2, 2. Slot 1 is
// refused for its missing charge, slot 2 for aiming at the sky, and the second try on slot 0 for
// the turret placed in the first case.
TEST_F(PlayerContentTest, TheContentTurretsDeployOnlyWithAChargeGroundAndNoLiveTurretOfTheSlot) {
  MakeFloor();
  auto list = MakeWith<TimedEntryList>("towers");
  auto player = SpawnContentPlayer({0, 2, 0});
  Step();
  PlayerAttachments* a = player->attachments.get();
  ASSERT_EQ(a->deployables.size(), 4u);
  ActivateModifier(151);
  GameState::run_modifier_list = std::make_shared<SpecialAbilityTable>();
  // One entry for each of the four deployables, since the slot number indexes both.
  GameState::run_modifier_list->entries.resize(4);
  struct Case {
    int slot;
    int charges;
    bool ground;
    bool deploys;
  };
  // The last case aims slot 0 again while its turret still stands.
  for (const Case& c : {Case{0, 1, true, true}, Case{1, 0, true, false}, Case{2, 1, false, false},
                        Case{3, 1, true, true}, Case{0, 1, true, false}}) {
    SCOPED_TRACE(::testing::Message() << "slot " << c.slot << " charges " << c.charges << " ground " << c.ground);
    GameState::current_skill_entry = c.slot;
    SpecialAbilityData& entry = GameState::run_modifier_list->entries[static_cast<size_t>(c.slot)];
    // The charge is set anew in each case. Slot 0 therefore has one again on its second try, and
    // only the standing turret can be the reason for the refusal.
    entry.charges = c.charges;
    entry.max_charges = 1;
    const size_t towers = list->entries.size();
    player->camera_transform->set_rotation(engine::Quaternion::Euler(c.ground ? 60.0f : -60.0f, 0, 0));
    player->skill_armed = true;
    player->input->fire_a_pressed = true;
    // Update is called directly instead of Step, so the camera rotation set above is the one used
    // for aiming and no whole frame of the scene passes between the cases.
    player->Update();
    EXPECT_EQ(list->entries.size(), towers + (c.deploys ? 1u : 0u));
    // A refused placement must leave the charge alone, yet the skill is disarmed either way, so
    // the player has to arm it again.
    EXPECT_EQ(entry.charges, c.deploys ? 0 : c.charges);
    EXPECT_FALSE(player->skill_armed);
    if (!c.deploys) continue;
    const auto* turret = a->deployables[static_cast<size_t>(c.slot)].As<TurretWeapon>().get();
    ASSERT_NE(turret, nullptr);
    EXPECT_TRUE(turret->game_object()->active_self());
    // New towers are added at the end, so the last entry belongs to the turret just placed. It
    // must point to that turret's own weapon, origin and head, and its remaining time starts as
    // the first value of range_pair.
    const PlayerTower& tower = list->entries.back();
    EXPECT_EQ(tower.tower_weapon.get(), turret);
    EXPECT_EQ(tower.tower_origin, turret->focus_point);
    EXPECT_EQ(tower.tower_head, turret->turret_head);
    EXPECT_FLOAT_EQ(tower.time_left, turret->range_pair.x);
    EXPECT_GT(tower.time_left, 0.0f);
    EXPECT_GT(tower.tower_range, 0.0f);
  }
}

// A placed turret takes the slot's charge; the charge comes back one recharge after the turret's
// life has ended, and the slot deploys again.
TEST_F(PlayerContentTest, APlacedTurretsSkillRechargesOnceTheTurretIsGone) {
  MakeFloor();
  auto list = MakeWith<TimedEntryList>("towers");
  auto player = SpawnContentPlayer({0, 2, 0});
  Step();
  ActivateModifier(151);
  // The turrets stand a tenth of their time, and their skills recharge in a tenth of theirs.
  RunModifiers::AddModifier(ModifierRecord(156, 0.0f, -90.0f));
  RunModifiers::AddModifier(ModifierRecord(157, 0.0f, -90.0f));
  GameState::run_modifier_list = std::make_shared<SpecialAbilityTable>();
  GameState::run_modifier_list->entries.resize(1);
  SpecialAbilityData& entry = GameState::run_modifier_list->entries[0];
  entry.charges = entry.max_charges = 1;
  GameState::current_skill_entry = 0;
  // Whole frames run in this test, so the aim is given through the look angles rather than by
  // turning the camera directly.
  player->look_angles.x = 60.0f;  // he looks down at the floor ahead
  Step();
  auto place = [&] {
    player->skill_armed = true;
    player->input->fire_a_pressed = true;
    Step();
  };
  place();
  ASSERT_EQ(list->entries.size(), 1u);
  ASSERT_EQ(entry.charges, 0);
  const float life = list->entries[0].time_left;
  // The limit of 5 seconds shows that the shortened time is in force and keeps the number of
  // frames below small.
  ASSERT_LT(life, 5.0f);
  // Seconds become frames at 60 per second, and the two extra frames make up for the fraction cut
  // off by the cast. A life of 2.51 s, for example, gives 150 + 2 frames.
  Step(static_cast<int>(life * 60) + 2);
  ASSERT_TRUE(list->entries.empty()) << "the turret's life is over";
  // Read only after the turret is gone: a value above zero shows that the recharge is under way,
  // and it is also the time still to wait for the charge.
  const float recharge = entry.recharge_timer;
  EXPECT_GT(recharge, 0.0f) << "the recharge runs";
  EXPECT_LT(recharge, 5.0f);
  Step(static_cast<int>(recharge * 60) + 2);
  EXPECT_EQ(entry.charges, 1);
  place();
  EXPECT_EQ(list->entries.size(), 1u) << "deployed again";
}

// The effect objects have to exist from the start but stay hidden until something plays them.
TEST_F(PlayerContentTest, TheContentPlayerHoldsItsEffectObjectsAndTheZoneShowsForItsTime) {
  auto player = SpawnContentPlayer({0, 0, 0});
  Step();
  PlayerAttachments* a = player->attachments.get();
  for (const auto& fx : {a->fx_object_1, a->fx_object_2, a->fx_object_3, a->fx_object_4, a->fx_object_5, a->fx_object_6}) {
    ASSERT_TRUE(fx);
    EXPECT_FALSE(fx->active_self());
  }
  // The swap marker's zone (stat 164) is the timed object.
  ASSERT_TRUE(a->timed_object);
  MakeFloor();
  GameState::run_modifier_list = std::make_shared<SpecialAbilityTable>();
  GameState::run_modifier_list->entries.resize(1);
  GameState::run_modifier_list->entries[0].charges = 1;
  GameState::run_modifier_list->entries[0].max_charges = 1;
  RunModifiers::AddModifier(ModifierRecord(164, 1.0f, 0.0f));
  // Half a second is 30 frames, so the 40 frames stepped below outlast it. The timer is read
  // before any Step and therefore still holds the full 0.5.
  player->zone_duration = 0.5f;
  player->transform()->set_position({0, 2, 0});
  player->camera_transform->set_rotation(engine::Quaternion::Euler(60, 0, 0));
  // By now the floor, a charge, the modifier and a downward view are all in place, so the marker
  // has a spot to land on and the zone can appear at once.
  player->PlaceSwapMarker();
  EXPECT_TRUE(a->timed_object->game_object()->active_self());
  EXPECT_FLOAT_EQ(a->timed_object_timer, 0.5f);
  Step(40);
  EXPECT_FALSE(a->timed_object->game_object()->active_self());
}

// The bob sits on the camera's object together with an Animator, and both must be there.
TEST_F(PlayerContentTest, ALandingPlaysTheImpactBobOnTheCamera) {
  auto player = SpawnContentPlayer({0, 0, 0});
  auto bob = player->camera_transform->game_object()->GetComponent<ImpactBob>();
  ASSERT_TRUE(bob);
  ASSERT_TRUE(player->camera_transform->game_object()->GetComponent<engine::Animator>());
  MakeFloor();
  // Lifted three units above standing height only after the floor exists, so he drops onto it from
  // above. The check before the fall makes sure that the landing, not the spawning, starts the
  // bob.
  player->transform()->set_position({0, kStandHeight + 3, 0});
  EXPECT_FALSE(bob->running);
  Step(120);  // falls onto the floor and lands
  EXPECT_TRUE(bob->running);
}

}  // namespace
}  // namespace game::testing
