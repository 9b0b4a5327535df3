// The navigation registry and the effect-profile entry switch.
#include <gtest/gtest.h>

#include "engine/render/volume.h"
#include "src/run/navigation_registry.h"
#include "src/run/run_modifiers.h"
#include "tests/src/core/game_state_fixture.h"

namespace game {
namespace {

// Checks two things: a navigation registry that rebuilds the nodes listed in it, and the switch
// that turns named renderer features on or off. The first test counts the RebuildNavigation calls
// arriving at its nodes; the second publishes a feature list in GameState and reads each feature's
// active flag after a switch. Both subjects are reached through static GameState fields, so the
// fixture empties those fields before the base teardown runs.
class CountingNode : public NavigationNode {
 public:
  int rebuilds = 0;
  void RebuildNavigation() override { ++rebuilds; }
};

class NavigationRegistryTest : public testing::GameStateTest {
 protected:
  void TearDown() override {
    GameState::navigation_registry = {};
    GameState::modifier_entry_list = {};
    GameState::current_entry_name.clear();
    GameStateTest::TearDown();
  }
};

TEST_F(NavigationRegistryTest, EntriesAreRebuiltOncePerListingAndRemovedOneAtATime) {
  MakeWith<NavigationRegistry>("First");
  auto registry = MakeWith<NavigationRegistry>("Registry");
  EXPECT_EQ(GameState::navigation_registry, registry);  // the newer one is published

  auto a = MakeWith<CountingNode>("A");
  auto b = MakeWith<CountingNode>("B");
  registry->Add(a);
  registry->Add(a);
  registry->Add(b);
  registry->RebuildAll();
  EXPECT_EQ(a->rebuilds, 2);
  EXPECT_EQ(b->rebuilds, 1);
  // Listing a twice gave it two rebuilds per pass. One Remove takes away one listing, so the next
  // pass moves a from 2 to 3 and b from 1 to 2.
  registry->Remove(a);
  registry->Remove(MakeWith<CountingNode>("Unlisted"));
  registry->RebuildAll();
  EXPECT_EQ(a->rebuilds, 3);
  EXPECT_EQ(b->rebuilds, 2);

  engine::Object::Destroy(b->game_object());
  Step();
  registry->RebuildAll();  // a destroyed entry is skipped
  EXPECT_EQ(a->rebuilds, 4);
}

TEST_F(NavigationRegistryTest, EntryFlagsSwitchByNameButNeverTheFirstEntry) {
  auto list = engine::detail::NewObject<engine::RendererData>();
  for (const char* name : {"Base", "Ambience", "Outline"}) {
    auto f = engine::detail::NewObject<engine::ScriptableRendererFeature>();
    f->set_name(name);
    list->features.push_back(f);
  }
  GameState::modifier_entry_list = list;
  EXPECT_EQ(RunModifiers::FindEntryIndexByName(list.get(), "Outline"), 2);
  // A failed lookup gives 0, which is also the index of the first entry, so the index alone cannot
  // tell the two apart. The calls for "Base" and "Missing" below must both leave every flag as it
  // was.
  EXPECT_EQ(RunModifiers::FindEntryIndexByName(list.get(), "Missing"), 0);

  RunModifiers::SetEntryFlagsByList(false, "Outline");
  RunModifiers::SetEntryFlagsByList(false, "Base");
  RunModifiers::SetEntryFlagsByList(false, "Missing");
  EXPECT_TRUE(list->features[0]->is_active());
  EXPECT_TRUE(list->features[1]->is_active());
  EXPECT_FALSE(list->features[2]->is_active());

  GameState::current_entry_name = "Ambience";
  RunModifiers::SetCurrentEntryFlags(false);
  EXPECT_FALSE(list->features[1]->is_active());
  RunModifiers::SetCurrentEntryFlags(true);
  EXPECT_TRUE(list->features[1]->is_active());

  GameState::modifier_entry_list = {};  // no list published: nothing to switch
  RunModifiers::SetCurrentEntryFlags(false);
}

}  // namespace
}  // namespace game
