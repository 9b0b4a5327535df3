// The seeker weapon in a default arena: its first seekers wait for an enemy in view, each slot then
// holds its own seeker at its anchor (also after a level-up), seekers strike enemies for the
// weapon's damage without two chasing one, a lost target ends the flight and frees the enemy, and
// a spent slot comes back after the cooldown.
#include <gtest/gtest.h>

#include <set>

#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/weapon_kinds/seeker_weapon.h"
#include "src/weapons/owned_item.h"
#include "tests/src/weapon_kinds/kind_arena_fixture.h"

namespace game {
namespace {

using engine::Ref;

// Runs a seeker weapon held by the player in a live arena, one sixtieth of a second per step, and
// reads its per-slot state. The seekers and respawn_timers lists share one index, while ammo
// follows how many slots are ready. The tests place enemies to trigger creation and flight, then
// look at the same slots again after a strike, a level change, a lost target or the weapon's
// removal. LoadQuietArena and HoldAs must come first, and both are asserted because the later
// lines dereference what they set up.
class SeekerWeaponTest : public testing::KindArenaTest {
 protected:
  // A slot counts when its seeker exists, is active and has no cooldown left, so a spent slot
  // drops out even if its object is still in the list.
  static int Present(const SeekerWeapon& w) {
    int n = 0;
    for (size_t i = 0; i < w.seekers.size(); ++i)
      if (w.seekers[i] && w.seekers[i]->game_object()->active_self() && w.respawn_timers[i] <= 0.0f) ++n;
    return n;
  }
  // Every slot holds its own active seeker at rest at its anchor, and the counter shows them all.
  static void ExpectEachSlotReady(const SeekerWeapon& w) {
    // Raw pointers in a set collapse duplicates: three slots sharing one seeker would leave a size
    // of 1 against 3 slots.
    std::set<const SeekerSummon*> objects;
    for (size_t i = 0; i < w.seekers.size(); ++i) {
      // A failed assertion leaves this helper alone, not the calling test. It guards the
      // dereferences below.
      ASSERT_TRUE(w.seekers[i]) << "slot " << i;
      objects.insert(w.seekers[i].get());
      EXPECT_TRUE(w.seekers[i]->game_object()->active_self()) << "slot " << i;
      EXPECT_EQ(w.seekers[i]->slot, static_cast<int>(i));
      EXPECT_LT(engine::Vector3::Distance(w.seekers[i]->transform()->position(),
                                          w.AnchorOf(static_cast<int>(i))->position()),
                0.5f)
          << "slot " << i << " hovers at its anchor";
    }
    EXPECT_EQ(objects.size(), w.seekers.size()) << "no seeker sits in two slots";
    EXPECT_FLOAT_EQ(w.ammo, static_cast<float>(w.seekers.size()));
  }
};

TEST_F(SeekerWeaponTest, SeekersStrikeTheEnemiesForTheWeaponsDamageWithoutTwoChasingOne) {
  ASSERT_TRUE(LoadQuietArena());
  const Ref<SeekerWeapon> weapon = HoldAs<SeekerWeapon>(3);
  ASSERT_TRUE(weapon) << "the content's weapon 9 plays the seeker kind";
  Step(60);
  EXPECT_TRUE(weapon->seekers.empty()) << "no enemy near: the first seekers wait";
  EXPECT_TRUE(weapon->creation_pending);

  const Ref<Enemy> left = EnemyAt(10.0f, -2.0f);
  const Ref<Enemy> right = EnemyAt(10.0f, 2.0f);
  ASSERT_TRUE(left && right);
  const float before = left->health + right->health;
  bool shared = false;
  // The condition has two jobs: it samples who is chasing whom as the frames pass, and it ends the
  // wait once both enemies are hurt. The limit is 480 frames, or 8 seconds.
  const bool both = StepUntil(60 * 8, [&] {
    KeepPlaying();
    std::set<const Enemy*> chased;
    int flying = 0;
    for (const Ref<SeekerSummon>& s : weapon->seekers) {
      if (!s || s->idle || !s->target) continue;
      ++flying;
      // Collects the target's owner rather than the target, so two targets on one enemy would
      // still count as the same enemy.
      chased.insert(s->target->owner.get());
    }
    // Two seekers in flight with one enemy in the set give 1 < 2. The flag latches, so a single
    // shared frame fails the test later.
    shared = shared || static_cast<int>(chased.size()) < flying;
    return left->health < kToughEnemy && right->health < kToughEnemy;
  });
  EXPECT_FALSE(weapon->creation_pending);
  EXPECT_GE(weapon->seekers.size(), 2u);
  EXPECT_TRUE(both) << "each enemy is struck";
  EXPECT_FALSE(shared) << "two flying seekers never chose one enemy";
  const float lost = before - left->health - right->health;
  // Without this check, a loss and a damage total of zero would satisfy the comparison below.
  EXPECT_GT(lost, 0.0f);
  EXPECT_NEAR(lost, weapon->damage_total, 0.01f * lost) << "what the enemies lost is the weapon's own damage";
}

TEST_F(SeekerWeaponTest, ALevelUpLeavesEachSlotItsOwnSeekerAndAnAmountUpgradeAddsOne) {
  ASSERT_TRUE(LoadQuietArena());
  const Ref<SeekerWeapon> weapon = HoldAs<SeekerWeapon>(0);
  ASSERT_TRUE(weapon);
  // The enemy has to be in view for the first seekers to be made, and standing still keeps it at
  // its distance.
  EnemyAt(12.0f, 0.0f)->move_speed = 0;
  ASSERT_TRUE(StepUntil(60, [&] { return !weapon->creation_pending; }));
  const size_t first = weapon->seekers.size();
  ASSERT_GE(first, 1u);
  ExpectEachSlotReady(*weapon);

  for (int level = 1; level <= 4; ++level) {
    OwnedItem::SetLevel(*weapon, level, true);  // as the shop's level-up does
    // Checked before any frame passes, so the level change itself must leave the slots filled. The
    // two steps after it would show a seeker that vanishes a frame later.
    ExpectEachSlotReady(*weapon);
    Step(2);
    EXPECT_EQ(Present(*weapon), static_cast<int>(weapon->seekers.size())) << "level " << level;
  }
  const size_t at_top = weapon->seekers.size();
  EXPECT_GT(at_top, first) << "the higher levels keep more seekers";
  weapon->ApplyUpgrade(WeaponBase::kMagazineUpgrade);
  EXPECT_EQ(weapon->seekers.size(), at_top + 1) << "an amount upgrade adds exactly one seeker";
  ExpectEachSlotReady(*weapon);
  // Applying the same level again drops the single upgrade added by hand and returns the count to
  // at_top.
  OwnedItem::SetLevel(*weapon, 4, true);
  EXPECT_EQ(weapon->seekers.size(), at_top) << "the level's own upgrades are not counted twice";
}

TEST_F(SeekerWeaponTest, ALostTargetEndsTheFlightFreesTheEnemyAndTheSlotReturnsAfterTheCooldown) {
  ASSERT_TRUE(LoadQuietArena());
  const Ref<SeekerWeapon> weapon = HoldAs<SeekerWeapon>(0);
  ASSERT_TRUE(weapon);
  const Ref<Enemy> enemy = EnemyAt(12.0f);
  ASSERT_TRUE(StepUntil(60 * 3, [&] {
    KeepPlaying();
    return !weapon->seekers.empty() && weapon->seekers[0] && !weapon->seekers[0]->idle;
  }));
  // Keeps the object itself, so the checks after the cooldown prove that the same seeker comes
  // back rather than a new one.
  const Ref<SeekerSummon> seeker = weapon->seekers[0];
  ASSERT_TRUE(seeker->target && seeker->target->owner == enemy);
  EXPECT_TRUE(enemy->seeker_claimed);
  enemy->health = 0;  // it dies to something else mid-flight
  Step(2);
  EXPECT_FALSE(seeker->game_object()->active_self()) << "spent at once, not at the end of its flight time";
  EXPECT_FALSE(enemy->seeker_claimed) << "the enemy is free for the next seeker";
  EXPECT_GT(weapon->respawn_timers[0], 0.0f);
  EXPECT_FLOAT_EQ(weapon->ammo, static_cast<float>(weapon->seekers.size()) - 1.0f);
  const float cooldown = weapon->GetCooldown();
  // The cast drops a part frame and the three extra frames cover it: a cooldown of 1.99 s gives
  // 119 + 3 = 122 frames.
  Step(static_cast<int>(cooldown * 60.0f) + 3);
  EXPECT_TRUE(seeker->game_object()->active_self()) << "back at its anchor after the cooldown";
  EXPECT_TRUE(seeker->idle);
  // An exact comparison: the timer has to stop at zero and not run on below it.
  EXPECT_EQ(weapon->respawn_timers[0], 0.0f);

  ASSERT_TRUE(player->RemoveWeapon(weapon->group, weapon->slot, true, true, false));
  EXPECT_FALSE(seeker->game_object()->active_self()) << "a weapon taken off leaves no seeker behind";
}

}  // namespace
}  // namespace game
