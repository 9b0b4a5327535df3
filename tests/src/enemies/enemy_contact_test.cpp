// Contact with the player: the stomp, the contact damage (weakened, resized), one-touch enemies,
// the push-back and the ram of big enemies, the push of pushing enemies, and nothing at all while
// the player is invulnerable.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/physics/collider.h"
#include "tests/src/enemies/simulation_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;
using testing::SimulationTest;

// Puts an enemy beside the player and hands the player's collider straight to the hitbox's contact
// handler, so nothing here waits for the physics to report a touch. The tests arm fields on the
// enemy or the player, deliver one contact through Touch, and read health, push and timers at
// once. No frame is stepped in between, so timers still hold the exact values the contact wrote,
// and a timer that has to run out is cleared by hand.
class ContactTest : public SimulationTest {
 protected:
  void SetUp() override {
    SimulationTest::SetUp();
    player->game_object()->set_tag(std::string(EnemyManager::kPlayerTag));
    touch = player->game_object()->AddComponent<engine::SphereCollider>();
    // The camera hangs on the player and is not turned, so its view runs along +z; the push-back
    // expected below as (0, 0, -1000) rests on that.
    auto camera = MakeObject("camera", player->transform());
    player->camera_transform = camera->transform();
  }
  Ref<Enemy> Toucher(float damage = 10) {
    Ref<Enemy> e = StillEnemy({0, 0, 1});
    e->attack_damage = damage;
    // Without this the enemy would leave after its first touch, and the big enemy below has to
    // take two.
    e->stays_after_contact = true;
    return e;
  }
  void Touch(Enemy& e) { e.main_hitbox->OnPlayerContact(touch); }

  Ref<engine::SphereCollider> touch;
};

struct DamageCase {
  const char* name;
  std::function<void(Enemy&)> arm;
  float health_after;
  bool enemy_dies;
};

class ContactDamageTest : public ContactTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(ContactDamageTest, TheTouchHurtsByTheAttackDamageOrBurstsAResizedEnemy) {
  Ref<Enemy> e = Toucher();
  GetParam().arm(*e);
  Touch(*e);
  EXPECT_FLOAT_EQ(player->health, GetParam().health_after);
  EXPECT_EQ(!e->is_alive, GetParam().enemy_dies);
}

// Each row starts from 100 health and an attack damage of 10: the plain touch leaves 90, a
// weakened enemy deals 8 and leaves 92. A resized enemy dies in the player's place. The last two
// rows expect a contact that changes neither side.
INSTANTIATE_TEST_SUITE_P(Table, ContactDamageTest,
                         ::testing::Values(DamageCase{"Plain", [](Enemy&) {}, 90, false},
                                           DamageCase{"Weakened", [](Enemy& e) { e.is_weakened = true; }, 92, false},
                                           DamageCase{"Resized", [](Enemy& e) { e.resize_remaining = 5; }, 100, true},
                                           DamageCase{"KindZeroNeverTouches", [](Enemy& e) { e.kind_id = 0; }, 100, false},
                                           DamageCase{"ItsSwitchOff",
                                                      [](Enemy& e) {
                                                        class Off : public EnemyBehaviour {
                                                         public:
                                                          bool ContactEnabled() const override { return false; }
                                                        };
                                                        e.behaviour = e.game_object()->AddComponent<Off>();
                                                      },
                                                      100, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactTest, AFallingPlayerWithChargeStompsTheEnemyAndBouncesWithoutAScratch) {
  player->stomp_enabled = true;
  player->ability_charge = 1;
  player->velocity_y = -3;
  // Two units above the spot where Toucher puts the enemy, and falling: the stomp is a landing
  // from above, paid for with ability charge.
  player->transform()->set_position({0, 2, 1});
  Ref<Enemy> e = Toucher();
  Touch(*e);
  EXPECT_FALSE(e->is_alive);
  EXPECT_FLOAT_EQ(player->health, 100);
  EXPECT_TRUE(player->velocity_override_pending);
  // The bounce is left as a pending override, straight up at 7, so it can be read here before a
  // frame uses it.
  EXPECT_EQ(player->velocity_override, (Vector3{0, 7, 0}));
  EXPECT_FLOAT_EQ(player->push_timer, 0.1f);
  // Without charge the same landing hurts.
  player->ability_charge = 0;
  Ref<Enemy> other = Toucher();
  Touch(*other);
  EXPECT_TRUE(other->is_alive);
  EXPECT_FLOAT_EQ(player->health, 90);
}

TEST_F(ContactTest, AOneTouchEnemyLeavesAfterItsTouchABigOnePushesBackAndTakesTheRamOnceInTwoSeconds) {
  Ref<Enemy> once = Toucher();
  once->stays_after_contact = false;
  Touch(*once);
  EXPECT_TRUE(once->is_inactive);
  // The first touch did damage and made the player briefly invulnerable; left running, the timer
  // would swallow the next contact.
  player->hit_invuln_timer = 0;

  Ref<Enemy> big = Toucher(0);
  big->shows_boss_bar = true;
  big->health = big->max_health = 400;
  player->ability_active = true;
  Touch(*big);
  EXPECT_EQ(player->push_velocity, (Vector3{0, 0, -1000})) << "back against the camera's view";
  EXPECT_FLOAT_EQ(player->push_timer, 0.3f);
  // The quarter is taken from GetMaxHealth rather than from the field set above, so the
  // expectation follows whatever that call returns; for a plain 400 it is 400 - 100 = 300.
  const float after_ram = 400 - 0.25f * big->GetMaxHealth(-1);
  EXPECT_FLOAT_EQ(big->health, after_ram) << "the ram costs a quarter of its maximum";
  EXPECT_FLOAT_EQ(big->execute_cooldown, 2);
  EXPECT_FALSE(player->ability_active) << "the ram ends the ability";
  // With invulnerability cleared and the ability switched on again, the execute cooldown is what
  // keeps the second ram from costing health. The ability is spent all the same.
  player->hit_invuln_timer = 0;
  player->ability_active = true;
  Touch(*big);
  EXPECT_FLOAT_EQ(big->health, after_ram) << "not again within two seconds";
  EXPECT_FALSE(player->ability_active);
}

TEST_F(ContactTest, APushingEnemyPushesThePlayerAwayAndAnInvulnerablePlayerFeelsNothing) {
  Ref<Enemy> e = Toucher(0);
  e->contact_push = 8;
  // From the enemy at (0, 0, 1) to the player is (3, 0, 4), length 5, so the push direction is
  // (0.6, 0, 0.8) and its strength 8 gives 4.8 and 6.4.
  player->transform()->set_position({3, 0, 5});
  Touch(*e);
  EXPECT_NEAR(player->push_velocity.x, 8 * 0.6f, 1e-4f);
  EXPECT_NEAR(player->push_velocity.z, 8 * 0.8f, 1e-4f);
  EXPECT_FLOAT_EQ(player->push_timer, 0.4f);

  // Wipes the push of the first half, so that a push timer of 0 at the end proves the second
  // contact added none.
  player->SetExternalPush({0, 0, 0}, 0);
  player->god_timer = 5;
  Ref<Enemy> hard = Toucher(50);
  // Burst, push and 50 damage are all armed at once; the god timer has to stop every one of them.
  hard->resize_remaining = 5;
  hard->contact_push = 8;
  Touch(*hard);
  EXPECT_TRUE(hard->is_alive);
  EXPECT_FLOAT_EQ(player->push_timer, 0);
  EXPECT_FLOAT_EQ(player->health, 100);
}

TEST_F(ContactTest, OnlyThePlayerAndOnlyTheBodyCount) {
  Ref<Enemy> e = Toucher();
  auto stranger = MakeObject("stranger")->AddComponent<engine::SphereCollider>();
  e->main_hitbox->OnPlayerContact(stranger);
  // Now the collider is the player's but the hitbox is tagged as a part, not the body. The single
  // health check below covers both refused contacts.
  e->main_hitbox->game_object()->set_tag(std::string(EnemyManager::kEnemyPartTag));
  Touch(*e);
  EXPECT_FLOAT_EQ(player->health, 100);
}

}  // namespace
}  // namespace game
