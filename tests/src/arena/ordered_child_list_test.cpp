/*
 * Checks how a corridor's child list finds its last segment, holds back a trailing end piece until
 * ShowFirstEntry, and publishes itself through GameState. The list tests build the children first,
 * then add the component and step a frame before reading the result. A last test covers the exit
 * object, which registers itself in the same shared state.
 */
#include "tests/src/core/game_state_fixture.h"

#include "src/arena/ordered_child_list.h"

#include <gtest/gtest.h>

#include "engine/testing/runtime_test.h"
#include "src/arena/player_sequence_object.h"
#include "src/core/game_state.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

class OrderedChildListTest : public game::testing::GameStateTest {};

TEST_F(OrderedChildListTest, ShowFirstEntryStopsTheCorridorAndPlacesTheEndPieceBeyondTheLastSegment) {
  auto corridor = MakeObject("corridor");
  // Segments stand at z 0, 100 and 200. The cap follows as the fourth child, so last_index is 2
  // and the cap belongs at (2 + 1) * 100 = 300.
  for (int i = 0; i < 3; ++i) MakeObject("segment", corridor->transform())->transform()->set_position(Vector3{0, 0, 100.0f * i});
  auto cap = MakeObject("cap", corridor->transform());
  auto list = corridor->AddComponent<OrderedChildList>();
  list->segment_length = 100;
  Step();
  EXPECT_EQ(GameState::spawn_point_list.get(), list.get());
  EXPECT_EQ(list->last_index, 2);
  EXPECT_FALSE(cap->active_self()) << "the end cap waits hidden";
  list->ShowFirstEntry();
  EXPECT_TRUE(list->stopped);
  EXPECT_TRUE(cap->active_self());
  EXPECT_EQ(cap->transform()->position(), (Vector3{0, 0, 300}));
}

TEST_F(OrderedChildListTest, WithoutAnEndPieceShowFirstEntryDoesNothing) {
  auto corridor = MakeObject("corridor");
  MakeObject("a", corridor->transform());
  MakeObject("b", corridor->transform());
  auto list = corridor->AddComponent<OrderedChildList>();
  // With no end piece the last child counts as a segment, so two children give a last_index of 1.
  list->use_end_piece = false;
  Step();
  EXPECT_EQ(list->last_index, 1);
  list->ShowFirstEntry();
  EXPECT_FALSE(list->stopped);
}

TEST_F(OrderedChildListTest, TheExitRegistersItselfAndIsArmedByMarkTriggered) {
  auto exit = MakeWith<PlayerSequenceObject>("exit");
  // No frame is stepped here: the exit is registered by the time MakeWith returns.
  EXPECT_EQ(GameState::sequence_object.get(), exit.get());
  EXPECT_FALSE(exit->armed);
  exit->MarkTriggered();
  EXPECT_TRUE(exit->armed);
}

}  // namespace
}  // namespace game
