/*
 * Checks two small scene components: one opens a fixed web page for each button, the other
 * destroys the object it sits on. Both are built from JSON scene data, so the tests also cover
 * finding components, targets and handlers by name. Opened pages are read back from the shared
 * application log.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/app/app_log.h"
#include "engine/testing/json_fixture.h"
#include "engine/testing/runtime_test.h"
#include "engine/ui/selectable.h"
#include "src/profile/external_links.h"
#include "src/profile/self_destroyer.h"
#include "tests/src/core/game_state_fixture.h"

namespace game::testing {
namespace {

class ExternalLinksTest : public game::testing::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    // The log is shared between tests, and the counts below hold only if it starts empty.
    engine::testing::AppLog::Clear();
  }
};

// Builds one button whose click sends OpenLink followed by n to the object named Links, so
// Button(3) calls OpenLink3.
std::string Button(int n) {
  return R"({"name": "Link)" + std::to_string(n) + R"(", "components": [{"type": "RectTransform"}, {"type": "Button",
    "fields": {"on_click": [{"target": {"object": "Links"}, "message": "OpenLink)" + std::to_string(n) + R"("}]}}]})";
}

// The buttons reach the handlers by name from scene data; each opens its own fixed page.
TEST_F(ExternalLinksTest, ButtonsFromSceneDataOpenTheFiveDistinctPages) {
  std::string scene = R"({"objects": [{"name": "Links", "components": [{"type": "RectTransform"},
    {"type": "ExternalLinks"}], "children": [)";
  // Child order and link number differ on purpose: child 0 is link 5 and must give address 4. The
  // last object gets no comma, as JSON demands.
  for (int n = 5; n >= 1; --n) scene += Button(n) + (n > 1 ? "," : "");
  scene += "]}]}";
  auto roots = engine::testing::LoadObjects(scene);
  ASSERT_EQ(roots.size(), 1u);
  auto links = roots[0]->transform();
  ASSERT_EQ(links->child_count(), 5);
  for (int i = 0; i < 5; ++i) links->GetChild(i)->GetComponent<engine::Button>()->on_click().Invoke();

  const auto& calls = engine::testing::AppLog::calls();
  ASSERT_EQ(calls.size(), 5u);
  // A set drops repeats, so five members prove five different pages.
  std::set<std::string> seen;
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(calls[static_cast<size_t>(i)].call, "OpenURL");
    // Children were listed from link 5 down to link 1.
    EXPECT_EQ(calls[static_cast<size_t>(i)].argument, ExternalLinks::kAddresses[static_cast<size_t>(4 - i)]);
    EXPECT_TRUE(calls[static_cast<size_t>(i)].argument.starts_with("https://"));
    seen.insert(calls[static_cast<size_t>(i)].argument);
  }
  EXPECT_EQ(seen.size(), 5u);
}

TEST_F(ExternalLinksTest, SelfDestroyerRemovesOnlyItsOwnObject) {
  auto roots = engine::testing::LoadObjects(R"({"objects": [
    {"name": "Gone", "components": [{"type": "SelfDestroyer"}], "children": [{"name": "Child"}]},
    {"name": "Kept"}]})");
  ASSERT_EQ(roots.size(), 2u);
  // Taken before the frame runs, since the parent cannot be asked for its child once it is gone.
  auto child = roots[0]->transform()->GetChild(0)->game_object();
  Step();
  EXPECT_FALSE(roots[0]);
  EXPECT_FALSE(child);
  EXPECT_TRUE(roots[1]);
}

}  // namespace
}  // namespace game::testing
