// The main of the game's test programs: the game registers its layers before the first test.
#include <gtest/gtest.h>

#include "src/menus/menus_layer.h"

int main(int argc, char** argv) {
  game::RegisterGame();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
