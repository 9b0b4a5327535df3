/*
 * Checks the named effect pool through the handles it gives out. A spawn yields a slot and a
 * serial; the slot is reused, and the serial tells an old holder that its spawn is over. Each name
 * has its own limited set of instances, and hiding is left to the spawner's next update, so the
 * tests step between returning an effect and checking that it is gone.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/testing/runtime_test.h"
#include "src/scene/pooled_spawner.h"
#include "tests/src/core/game_state_fixture.h"

namespace game {
namespace {

using engine::Ref;

class PooledSpawnerTest : public game::testing::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    prefab = MakeObject("spark");
    prefab->transform()->set_local_scale({1, 2, 3});
    prefab->SetActive(false);
    auto go = MakeObject("spawner");
    // Asleep until both settings are entered, so the spawner wakes with its full table.
    go->SetActive(false);
    spawner = go->AddComponent<PooledSpawner>();
    // Both names hold at most three instances of one prefab and differ in lifetime: 10 s outlasts
    // a test, 0.05 s ends within four frames.
    spawner->settings.SetItem("spark", FVisualEffectSettings{3, 10, prefab});
    spawner->settings.SetItem("short", FVisualEffectSettings{3, 0.05f, prefab});
    go->SetActive(true);
  }
  EffectHandle Spawn(const std::string& name, float scale = 1) {
    Ref<engine::GameObject> inst;
    EffectHandle h;
    spawner->SpawnPooled(name, {1, 0, 0}, {}, scale, inst, h, true);
    last = inst;
    return h;
  }
  Ref<engine::GameObject> prefab;
  Ref<PooledSpawner> spawner;
  Ref<engine::GameObject> last;
};

TEST_F(PooledSpawnerTest, FullPoolRecyclesTheOldestAndItsHandleDies) {
  EXPECT_EQ(PooledSpawner::instance.get(), spawner.get());
  EffectHandle first = Spawn("spark", 2);
  EXPECT_EQ(last->transform()->local_scale().z, 6);
  Spawn("spark");
  Spawn("spark");
  EXPECT_TRUE(spawner->IsHandleAlive("spark", first));
  EffectHandle fourth = Spawn("spark", 2);
  // The pool of three is full, so the fourth spawn takes over the oldest slot under a new serial.
  EXPECT_EQ(fourth.slot, 0);
  EXPECT_EQ(spawner->instances[0].size(), 3u);
  EXPECT_FALSE(spawner->IsHandleAlive("spark", first));
  // This instance was already doubled in its first life. Scaling from the prefab's 2 gives 4;
  // scaling its current size would give 8.
  EXPECT_EQ(last->transform()->local_scale().y, 4) << "a reused instance is scaled from the prefab";
  EffectHandle bad = Spawn("unknown");
  EXPECT_EQ(bad.slot, -1);
  EXPECT_FALSE(spawner->IsHandleAlive("unknown", bad));
}

TEST_F(PooledSpawnerTest, ExpiredAndReturnedSpawnsHideAtTheNextUpdateAndTheLastFreedIsReusedFirst) {
  EffectHandle a = Spawn("short");
  Ref<engine::GameObject> a_obj = last;
  EffectHandle b = Spawn("spark");
  Ref<engine::GameObject> b_obj = last;
  spawner->ReturnToPool("spark", b);
  // Returning clears the caller's own handle, not just the slot.
  EXPECT_EQ(b.serial, 0);
  EXPECT_TRUE(b_obj->active_self()) << "visible until the next update";
  Step(4);
  EXPECT_FALSE(a_obj->active_self());
  EXPECT_FALSE(b_obj->active_self());
  EXPECT_EQ(b_obj->transform()->parent().get(), spawner->transform().get());
  EffectHandle again = Spawn("short");
  EXPECT_EQ(again.slot, a.slot);
  EXPECT_TRUE(last->active_self());
}

// A holder that returns its spawn after the lifetime ran out (an enemy marked long before it
// dies) must not free the slot a second time: the next two spawns would share one instance.
TEST_F(PooledSpawnerTest, AHandleWhoseLifetimeRanOutIsRefused) {
  EffectHandle stale = Spawn("short");
  Step(10);
  EXPECT_FALSE(spawner->IsHandleAlive("short", stale));
  spawner->ReturnToPool("short", stale);
  Step();
  Spawn("short");
  const Ref<engine::GameObject> first = last;
  // Freed slots are handed out last in, first out, so a slot entered twice would show up in these
  // two consecutive spawns.
  Spawn("short");
  EXPECT_NE(last, first);
  EXPECT_TRUE(first->active_self());
  EXPECT_TRUE(last->active_self());
}

TEST_F(PooledSpawnerTest, SerialWrapsToOneAndAClearedHandleNeverMatches) {
  spawner->next_serial = std::numeric_limits<int>::max();
  EffectHandle h = Spawn("spark");
  EXPECT_EQ(h.serial, std::numeric_limits<int>::max());
  // The counter skips 0 when it wraps, because 0 is the serial of a cleared handle.
  EXPECT_EQ(spawner->next_serial, 1);
  spawner->ReturnToPool("spark", h);
  EXPECT_FALSE(spawner->IsHandleAlive("spark", h));
}

}  // namespace
}  // namespace game
