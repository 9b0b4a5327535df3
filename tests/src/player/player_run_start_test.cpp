// A run's start on the content player: the saved key bindings reach the run's actions, the recoils
// take their rest poses and the run character's kick, and the scene's level objects feed the
// start-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/app/player_prefs.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/input/input_action.h"
#include "engine/input/player_input.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"
#include "src/arena/game_manager.h"
#include "src/arena/level_points.h"
#include "src/core/character_tables.h"
#include "src/core/weapon_tables.h"
#include "src/hud/game_hud.h"
#include "src/player/input_binding_store.h"
#include "src/player/player_attachments.h"
#include "src/player/player_content_names.h"
#include "src/run/character_stats.h"
#include "src/scene/player_input_state.h"
#include "src/scene/pooled_spawner.h"
#include "src/weapons/weapon_base.h"
#include "src/weapons/weapon_recoil.h"
#include "tests/src/player/player_fixture.h"
#include "tests/src/player/player_run_fixture.h"

namespace game::testing {
namespace {

constexpr const char* kAcceptAction = "Player/Accept";

const char* ActionsOf(int variant) { return variant == 1 ? "input/player_actions_b" : "input/player_actions_a"; }

// The binding text the game itself would store for the variant's actions with Accept moved to `path`.
std::string SavedAccept(int variant, const std::string& path) {
  auto copy = engine::Object::Instantiate(engine::Resources::Load<engine::InputActionAsset>(ActionsOf(variant)));
  copy->FindAction(kAcceptAction)->ApplyBindingOverride(0, path);
  return copy->SaveBindingOverridesAsJson();
}

std::string DefaultAccept(int variant) {
  auto asset = engine::Object::Instantiate(engine::Resources::Load<engine::InputActionAsset>(ActionsOf(variant)));
  return asset->FindAction(kAcceptAction)->bindings()[0].effective_path();
}

class RunStartTest : public PlayerTest {
 protected:
  void TearDown() override {
    GameState::stats.game_variant = 0;
    PlayerTest::TearDown();
  }
  // The content's player woken and started (its first frame); the intro is still on.
  engine::Ref<PlayerController> StartContentPlayer() {
    PublishContentCharacters();
    auto go = engine::Object::Instantiate(engine::Resources::Load<engine::GameObject>("prefabs/player/player"));
    auto player = go->GetComponent<PlayerController>();
    Step();
    return player;
  }
  // The Accept binding the run's input state listens to.
  static std::string RunAccept(const PlayerController& player) {
    const engine::PlayerInput* input = player.input->player_input.get();
    return input->actions()->FindAction(kAcceptAction)->bindings()[0].effective_path();
  }
};

struct BindingCase {
  const char* name;
  int variant;
  const char* saved_a;  // Accept's saved key under variant A's key; "" none, "!" a damaged text
  const char* saved_b;
  const char* expected;  // "" the default binding
  bool warned;
};

class RunStartBindingTest : public RunStartTest, public ::testing::WithParamInterface<BindingCase> {};

TEST_P(RunStartBindingTest, TheVariantsSavedBindingsReachTheRunsActions) {
  const BindingCase& c = GetParam();
  GameState::stats.game_variant = c.variant;
  auto store = [](std::string_view key, int variant, const std::string& saved) {
    if (saved.empty()) return;
    engine::PlayerPrefs::SetString(key, saved == "!" ? "{\"bindings\": [{\"id\": " : SavedAccept(variant, saved));
  };
  store(InputBindingStore::kKeyVariantA, 0, c.saved_a);
  store(InputBindingStore::kKeyVariantB, 1, c.saved_b);
  auto player = StartContentPlayer();
  const std::string expected = *c.expected ? std::string(c.expected) : DefaultAccept(c.variant);
  EXPECT_EQ(RunAccept(*player), expected);
  int warnings = 0;
  for (const auto& m : LoggedOfType(engine::LogType::Warning))
    if (m.condition.rfind("input bindings:", 0) == 0) ++warnings;
  EXPECT_EQ(warnings, c.warned ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunStartBindingTest,
    ::testing::Values(BindingCase{"VariantA", 0, "<Keyboard>/j", "<Keyboard>/k", "<Keyboard>/j", false},
                      BindingCase{"VariantB", 1, "<Keyboard>/j", "<Keyboard>/k", "<Keyboard>/k", false},
                      BindingCase{"OtherVariantsOnly", 1, "<Keyboard>/j", "", "", false},
                      BindingCase{"Damaged", 0, "!", "", "", true}),
    [](const ::testing::TestParamInfo<BindingCase>& info) { return std::string(info.param.name); });

// The run character's recoil profile from the content's table.
class RunStartRecoilTest : public RunStartTest, public ::testing::WithParamInterface<int> {
 protected:
  // Every weapon id with a dormant prefab of its own, in the content's classes, so the starting
  // weapon joins its group.
  void SetUp() override {
    RunStartTest::SetUp();
    PublishContentWeaponClasses();
  }
};

TEST_P(RunStartRecoilTest, TheHandsKickWithTheCharactersProfileAndEveryMountKeepsItsRest) {
  GameState::selected_character_id = GetParam();
  GameState::options.weapon_motion_scale = 1.0f;
  MakeFloor();
  auto player = StartContentPlayer();
  const RecoilProfile profile = CharacterStats::GetPassiveTailBlock(GetParam());
  const float amplitude = std::fabs(profile.position_amplitude.z);
  ASSERT_GT(amplitude, 0.0f);
  ASSERT_EQ(player->recoils.size(), 4u);
  std::vector<engine::Vector3> mounts_at_start;
  for (const auto& mount : player->model_mounts) mounts_at_start.push_back(mount->transform()->local_position());
  for (std::size_t k = 0; k < player->recoils.size(); ++k) {
    const WeaponRecoil& r = *player->recoils[k];
    SCOPED_TRACE(k);
    EXPECT_EQ(r.group_index, static_cast<int>(k));
    EXPECT_EQ(r.profile == profile, k < 2) << "the hand rigs take the run character's profile";
    EXPECT_EQ(r.own_transform, r.transform());
  }
  player->EndIntro();
  Step(90);  // the equip-in is over and the models settle

  // The mounts of groups 2 to 4 stay where the start-up arranged them; the kicked objects rest
  // at their own rest pose (plus the small idle bob), not at the rig's origin.
  for (std::size_t g = 2; g < player->model_mounts.size(); ++g)
    EXPECT_EQ(player->model_mounts[g]->transform()->local_position(), mounts_at_start[g]) << g;
  for (std::size_t g = 0; g < 2; ++g) {
    const engine::Vector3 end = player->model_end_positions[g];
    EXPECT_LT((player->model_mounts[g]->transform()->local_position() - end).magnitude(), 1e-4f) << g;
    EXPECT_GT(end.magnitude(), 0.1f) << g;
  }
  auto kick_distance = [&](std::size_t k) {
    const WeaponRecoil& r = *player->recoils[k];
    return (r.kicked->local_position() - r.rest_position).magnitude();
  };
  for (std::size_t k = 0; k < 4; ++k) EXPECT_LT(kick_distance(k), 0.01f) << k;

  // A shot of the starting weapon kicks its group's model, and the kick dies away.
  const WeaponBase* weapon = player->last_added_weapon.get();
  ASSERT_NE(weapon, nullptr);
  ASSERT_TRUE(weapon->recoil);
  const auto g = static_cast<std::size_t>(weapon->group);
  ASSERT_LT(g, 2u);
  weapon->recoil->Play();
  float largest = 0.0f;
  for (int i = 0; i < 20; ++i) {
    Step();
    largest = std::max(largest, kick_distance(g));
  }
  EXPECT_GT(largest, 0.2f * amplitude) << "the shot kicks";
  Step(600);
  EXPECT_LT(kick_distance(g), 0.01f) << "and settles back to rest";
}

INSTANTIATE_TEST_SUITE_P(Characters, RunStartRecoilTest, ::testing::Values(6, 1));

// The level's objects the start-up reads: hazard entries per level point, the wind walls of game-mode
// kind 12, the level's self damage and follower limit, the mover's size, the countdown of level kind
// 11, and the boost look reset.
TEST_F(RunStartTest, TheStartReadsTheLevelsPointsWindWallsMoverAndCountdown) {
  auto points = MakeWith<LevelPoints>("points");
  points->spawn_positions_a = FixedBuffer<engine::Vector3>(4);
  points->spawn_positions_a.Add({1, 0, 2});
  points->spawn_positions_a.Add({3, 0, 4});
  GameState::level_points = points;
  auto manager = MakeWith<GameManager>("manager");
  manager->mode = StageId{12};
  manager->self_damage_amount = 15.0f;
  manager->follower_anchor = MakeObject("anchor")->transform();
  manager->follower_anchor->set_position({0, 0, 80});
  manager->mover = MakeObject("mover")->transform();
  auto mover_body = MakeObject("body", MakeObject("frame", manager->mover)->transform());
  mover_body->AddComponent<engine::BoxCollider>()->set_size({6, 2, 10});
  GameState::game_manager = manager;
  auto spawner = MakeWith<PooledSpawner>("spawner");
  PooledSpawner::instance = spawner;
  auto wall = MakeWith<engine::ParticleSystem>("wall prefab");
  FVisualEffectSettings settings;
  settings.prefab = wall->game_object();
  spawner->settings.Add(std::string(player_content::kWindWallEffect), settings);
  GameState::selected_constellation = 11;

  auto go = engine::Object::Instantiate(engine::Resources::Load<engine::GameObject>("prefabs/player/player"));
  auto player = go->GetComponent<PlayerController>();
  GameHud* hud = player->hud.get();
  ASSERT_NE(hud, nullptr);
  ASSERT_TRUE(hud->countdownText);
  hud->countdownText->set_enabled(false);
  if (hud->countdownCompanion) hud->countdownCompanion->set_enabled(false);
  PlayerAttachments* attachments = player->attachments.get();
  ASSERT_TRUE(attachments->boost_material);
  attachments->SetBoostLook(true);  // an earlier run ended mid-boost
  Step();

  ASSERT_EQ(player->expired_hazard_points.size(), 2u);
  EXPECT_EQ(player->expired_hazard_points[1].position, (engine::Vector3{3, 0, 4}));
  EXPECT_EQ(player->expired_hazard_points[1].w, 0.0f);
  EXPECT_TRUE(player->hazard_points.empty());
  for (const WindWallData& w : player->timed_effects) {
    ASSERT_TRUE(w.wind_wall_transform);
    EXPECT_NE(w.wind_wall_transform->game_object(), wall->game_object()) << "each wall is a copy";
    EXPECT_FALSE(w.wind_wall_transform->game_object()->active_self());
    EXPECT_TRUE(w.effect);
  }
  EXPECT_EQ(player->self_damage_amount, 15.0f);
  EXPECT_EQ(player->follower_limit.z, 80.0f);
  EXPECT_EQ(player->mover_size, (engine::Vector3{6, 2, 10}));
  EXPECT_TRUE(hud->countdownText->enabled());
  if (hud->countdownCompanion) {
    EXPECT_TRUE(hud->countdownCompanion->enabled());
  }
  EXPECT_EQ(attachments->boost_material->GetFloat(PlayerAttachments::kBoostProperty), 0.0f);
  PooledSpawner::instance = {};
}

}  // namespace
}  // namespace game::testing
