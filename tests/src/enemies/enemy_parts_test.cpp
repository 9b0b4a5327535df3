// The behaviour base's default set-up and death and the toolkit's pure routines; the corpse, the
// health gauge's materials, the contact debris and the strike relay.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/rigidbody.h"
#include "src/arena/arena_enemy_spawner.h"
#include "src/arena/level_points.h"
#include "src/enemies/material_float_controller.h"
#include "src/enemies/part_toggle_list.h"
#include "src/enemies/ragdoll_pieces.h"
#include "src/hud/minimap_controller.h"
#include "tests/src/enemies/enemy_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;
using testing::EnemyTest;

// Exercises an enemy's behaviour component and the small pieces around it by setting their fields
// directly, calling one routine and reading the state it leaves. The fixture adds level points, an
// arena spawner linked to them and a minimap with an icon to the base world, so that an enemy's
// set-up and death reach objects the tests can inspect. Tests that need none of these use the
// plain enemy fixture. Where spots are drawn at random the generator is seeded, and the data
// leaves a single spot that qualifies.
class BehaviourTest : public EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    points = MakeWith<LevelPoints>("LevelPoints");
    spawner = MakeWith<ArenaEnemySpawner>("Spawner");
    points->arena_spawner = spawner;
    hud->minimap = MakeWith<MinimapController>("Minimap");
    hud->minimap->iconPrefab = MakeWith<engine::SpriteRenderer>("icon")->transform();
  }
  Ref<LevelPoints> points;
  Ref<ArenaEnemySpawner> spawner;
};

TEST_F(BehaviourTest, AnEnemyThatNoGroupSpawnedIsNotCountedByTheArenaWhileAGroupLives) {
  // The count is written by hand, so a wrongly reported death would show as 1.
  spawner->group_alive = 2;
  Ref<Enemy> minion = MakeEnemy(kKind, 0, {}, true);
  minion->health = 0;
  minion->Die({}, 1, {}, false, false);
  Step();
  EXPECT_EQ(spawner->group_alive, 2) << "only the group's own members report their death";
  EXPECT_FLOAT_EQ(minion->corpse_time, 6) << "the body lies six seconds";
}

TEST_F(BehaviourTest, EachLifeHoldsOneMinimapMarkerAndTheCollidersLiveWithTheEnemy) {
  Ref<Enemy> e = MakeEnemy(kKind, 0, {}, true);
  auto collider = e->game_object()->GetComponent<engine::Collider>();
  // The collider is entered in the behaviour's list by hand; the lives below must leave it
  // enabled, and Die must switch it off.
  e->behaviour->colliders = {collider};
  // Each pass stands for a pooled enemy's next life. If the marker of the life before were kept
  // beside the new one, these three passes alone would leave three.
  for (int i = 0; i < 3; ++i) e->Initialize(kKind, -1);
  EXPECT_EQ(hud->minimap->active.size(), 1u) << "a pooled enemy does not pile up markers";
  EXPECT_TRUE(collider->enabled());
  e->health = 0;
  e->Die({}, 1, {}, false, false);
  EXPECT_FALSE(collider->enabled());
}

TEST_F(BehaviourTest, ProbeAnglesLeaveOutFiveAndAreDrawnWithoutRepetition) {
  int remaining = 0;
  ProbeAngleList angles;
  EnemyBehaviour::BuildProbeAngles(remaining, angles);
  EXPECT_EQ(angles.size(), 18u);
  // The second number is the last index that can still be drawn, not a count: 18 angles give 17.
  EXPECT_EQ(remaining, 17);
  EXPECT_EQ(std::count(angles.begin(), angles.end(), 5), 0);
  // The drawn angle ends up in the last slot while the limit falls from 17 to 16, so a later draw,
  // which stops at the limit, cannot meet it again.
  EnemyBehaviour::DrawProbeAngle(0, remaining, angles);
  EXPECT_EQ(angles.back(), -45);
  EXPECT_EQ(remaining, 16);
}

TEST_F(BehaviourTest, TheAttackBoxAndExtentTestsAreStrict) {
  auto box = MakeObject("box")->transform();
  // The scale is the full size of the box, so it reaches 1 unit from its centre in x and 2 in z. A
  // player at 0.99 and 1.99 is inside; one at exactly 1.0 stands on the face and counts as
  // outside.
  box->set_local_scale({2, 2, 4});
  player->transform()->set_position({0.99f, 0, 1.99f});
  EXPECT_TRUE(EnemyBehaviour::IsPlayerInsideBox(box));
  player->transform()->set_position({1.0f, 0, 0});
  EXPECT_FALSE(EnemyBehaviour::IsPlayerInsideBox(box));
  // The extents work on both sides of zero, so -0.5 passes against 1, and a value equal to its
  // extent fails.
  EXPECT_TRUE(EnemyBehaviour::IsWithinExtents({0.5f, -0.5f, 0.9f}, {1, 1, 1}));
  EXPECT_FALSE(EnemyBehaviour::IsWithinExtents({1, 0, 0}, {1, 1, 1}));
}

TEST_F(BehaviourTest, FreeSpotsAreFarFromThePlayerAndAvoidTheRecentOnes) {
  Ref<Enemy> e = MakeEnemy(kKind, 0, {}, true);
  EnemyBehaviour& b = *e->behaviour;
  // The level's spots are placed objects.
  auto spots = [&](std::initializer_list<Vector3> at) {
    LevelPoints::TransformList list;
    for (const Vector3& p : at) {
      list.push_back(MakeObject("spot")->transform());
      list.back()->set_position(p);
    }
    return list;
  };
  // The first spot is only 5 units out, below the minimum of 30, and the third equals the first
  // excluded position, so ten draws must agree.
  points->free_spot_points = spots({{5, 0, 0}, {40, 0, 0}, {0, 0, 60}});
  engine::Random::InitState(3);
  for (int i = 0; i < 10; ++i) {
    const Vector3 p = b.PickDistantFreeSpot(e, 30, {0, 0, 60}, {0, 0, 0});
    EXPECT_EQ(p, (Vector3{40, 0, 0})) << "the only spot beyond 30 that is not excluded";
  }
  // An empty list gives the zero vector instead of failing.
  points->free_spot_points.clear();
  EXPECT_EQ(b.PickDistantFreeSpot(e, 30, {}, {}), (Vector3{0, 0, 0}));
  points->free_spot_candidates = spots({{2, 0, 0}, {10, 0, 0}, {50, 0, 0}});
  // The spot at 2 lies 10 from the remembered 12, and the spot at 10 lies 2 from it, while 50 is
  // 38 away from the nearest memory. The new target is appended at the back, and the count stays
  // at 2.
  std::vector<Vector3> history{{12, 0, 0}, {0, 0, 0}};
  int count = 2;
  Vector3 target{1, 0, 0};  // arrived: a new target is chosen
  engine::Random::InitState(5);
  b.FindFreeSpot(e, history, count, target);
  EXPECT_EQ(target, (Vector3{50, 0, 0})) << "the near spots lie within 26 units of remembered ones";
  EXPECT_EQ(history.back(), (Vector3{50, 0, 0}));
  EXPECT_EQ(count, 2) << "the oldest memory made room";
}

TEST_F(EnemyTest, ACorpseWithNeitherFlagStaysHiddenAndUntouched) {
  auto go = MakeObject("corpse");
  go->SetActive(false);
  auto corpse = go->AddComponent<RagdollPieces>();
  // With both flags off the set-up must leave before it activates the object or starts the life.
  corpse->allow_pose = false;
  corpse->allow_launch = false;
  corpse->SetupRagdollParts({1, 2, 3}, engine::Quaternion::identity(), {engine::detail::NewObject<engine::Material>()}, 4);
  EXPECT_FALSE(go->active_self());
  EXPECT_FLOAT_EQ(corpse->life_remaining, 0);
}

TEST_F(EnemyTest, ACorpseWithoutPoseIsAlwaysThrownAndItsBodiesNeverOutrunTwentyUnits) {
  auto go = MakeObject("corpse");
  auto body = go->AddComponent<engine::Rigidbody>();
  auto corpse = go->AddComponent<RagdollPieces>();
  corpse->bodies = {body};
  // With posing off each of the five rounds has to choose the throw; a choice left to chance would
  // soon fail one of them.
  corpse->allow_pose = false;
  for (int i = 0; i < 5; ++i) {
    corpse->SetupRagdollParts({0, 0, 0}, engine::Quaternion::identity(), {engine::detail::NewObject<engine::Material>()}, 4);
    EXPECT_EQ(corpse->launch_countdown, 2);
    EXPECT_FLOAT_EQ(corpse->release_timer, 5);
    EXPECT_FLOAT_EQ(corpse->life_remaining, 10);
    EXPECT_TRUE(body->is_kinematic()) << "posed and still until the throw";
  }
  // The reset hands the body back to physics. Only then does Update's speed limit matter: 30 is
  // cut to 20, and 19 is under the limit and stays as it is.
  corpse->ResetRagdoll();
  EXPECT_FALSE(body->is_kinematic());
  body->set_velocity({30, 0, 0});
  corpse->Update();
  EXPECT_NEAR(body->velocity().magnitude(), 20, 1e-4f);
  body->set_velocity({19, 0, 0});
  corpse->Update();
  EXPECT_FLOAT_EQ(body->velocity().x, 19);
}

TEST_F(EnemyTest, TheGaugeMakesItsOwnMaterialCopiesOnTheFirstValue) {
  auto gauge = MakeWith<MaterialFloatController>("gauge");
  gauge->template_a = engine::detail::NewObject<engine::Material>();
  gauge->template_b = engine::detail::NewObject<engine::Material>();
  gauge->renderer_a = gauge->game_object()->AddComponent<engine::MeshRenderer>();
  // Setting one value makes both copies, even though only the first renderer is attached. The
  // copies keep the gauge's value out of the templates, which other users of the same material
  // would otherwise see change.
  gauge->SetValueB(0.4f);
  ASSERT_TRUE(gauge->material_a);
  ASSERT_TRUE(gauge->material_b);
  EXPECT_NE(gauge->material_a.get(), gauge->template_a.get());
  EXPECT_EQ(gauge->renderer_a->shared_material(), gauge->material_a);
  EXPECT_FLOAT_EQ(gauge->material_b->GetFloat(MaterialFloatController::kPropertyName), 0.4f);
  EXPECT_FLOAT_EQ(gauge->value_b, 0.4f);
}

TEST_F(EnemyTest, DebrisHurtsThePlayerOnceAndTheRelayRaisesTheStrike) {
  auto debris = MakeWith<ContactDamageDebris>("debris");
  debris->damage = 5;
  auto stranger = MakeObject("stranger")->AddComponent<engine::SphereCollider>();
  debris->OnTriggerEnter(stranger);
  EXPECT_FLOAT_EQ(player->health, 100);
  // The tag decides who is hurt: the stranger's contact cost nothing, and the tagged player loses
  // 5 of his 100.
  player->game_object()->set_tag("Player");
  auto body = player->game_object()->AddComponent<engine::SphereCollider>();
  debris->OnTriggerEnter(body);
  EXPECT_FLOAT_EQ(player->health, 95);
  auto relay = MakeWith<EnemyStrikeRelay>("relay");
  relay->enemy = MakeEnemy();
  // The relay takes an integer and reduces it to a flag, so 3 raises the strike and 0 clears it.
  relay->SetStrike(3);
  EXPECT_TRUE(relay->enemy->strike_pending);
  relay->SetStrike(0);
  EXPECT_FALSE(relay->enemy->strike_pending);
}

// An enemy's parts switch by index; an index past the list, or an enemy with no list, does nothing.
TEST_F(BehaviourTest, AnEnemysPartsSwitchByIndexWithinTheList) {
  Ref<Enemy> plain = MakeEnemy(kKind, 0, {}, true);
  plain->ShowPart(0);  // no list: nothing to switch
  Ref<Enemy> enemy = MakeEnemy(kKind, 0, {}, true);
  enemy->part_toggles = enemy->game_object()->AddComponent<PartToggleList>();
  Ref<engine::GameObject> a = MakeObject("PartA");
  Ref<engine::GameObject> b = MakeObject("PartB");
  // The parts start in opposite states, so showing the second and hiding the first each cause a
  // visible change.
  b->SetActive(false);
  enemy->part_toggles->parts = {a, b};
  enemy->ShowPart(1);
  EXPECT_TRUE(b->active_self());
  enemy->HidePart(0);
  EXPECT_FALSE(a->active_self());
  // With two parts, 2 is the first index past the end and -1 lies before the start.
  for (int index : {2, -1}) {
    enemy->ShowPart(index);
    enemy->HidePart(index);
  }
  EXPECT_FALSE(a->active_self());
  EXPECT_TRUE(b->active_self());
}

}  // namespace
}  // namespace game
