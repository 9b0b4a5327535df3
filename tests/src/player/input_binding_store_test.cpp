// The key-binding store: overrides saved per game variant, loaded back, reset to the defaults, and
// a damaged or edited preference string that leaves the defaults in place.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/player_prefs.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/input/input_action.h"
#include "engine/ui/text.h"
#include "src/core/game_state.h"
#include "src/hud/game_hud.h"
#include "src/player/input_binding_store.h"
#include "tests/src/player/player_fixture.h"

namespace game {
namespace {

class InputBindingStoreTest : public testing::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    store = MakeWith<InputBindingStore>("bindings");
    store->actions = engine::Object::Instantiate(engine::Resources::Load<engine::InputActionAsset>("input/player_actions_a"));
    ASSERT_TRUE(store->actions);
  }
  engine::Ref<engine::InputAction> Jump() { return store->actions->FindAction("Player/Accept"); }
  std::string JumpPath() { return Jump()->bindings()[0].effective_path(); }
  int GameWarnings() const {
    int n = 0;
    for (const auto& m : LoggedOfType(engine::LogType::Warning))
      if (m.condition.rfind("input bindings:", 0) == 0) ++n;
    return n;
  }
  engine::Ref<InputBindingStore> store;
};

TEST_F(InputBindingStoreTest, OverridesRoundTripPerVariantAndDefaultsStoreTheEmptyString) {
  GameState::stats.game_variant = 0;
  store->SaveBindings();
  EXPECT_EQ(engine::PlayerPrefs::GetString(InputBindingStore::kKeyVariantA, "unset"), "");
  Jump()->ApplyBindingOverride(0, "<Keyboard>/j");
  store->SaveBindings();
  const std::string saved = engine::PlayerPrefs::GetString(InputBindingStore::kKeyVariantA);
  EXPECT_NE(saved.find("<Keyboard>/j"), std::string::npos);
  // Overrides made and not saved are dropped by the next load.
  Jump()->ApplyBindingOverride(0, "<Keyboard>/k");
  store->LoadBindings();
  EXPECT_EQ(JumpPath(), "<Keyboard>/j");
  // Variant B keeps its own key: its load leaves the asset alone.
  GameState::stats.game_variant = 1;
  store->actions->RemoveAllBindingOverrides();
  store->LoadBindings();
  EXPECT_EQ(JumpPath(), "<Keyboard>/space");
  EXPECT_EQ(engine::PlayerPrefs::GetString(InputBindingStore::kKeyVariantB, "unset"), "unset");
  // A reset saved as defaults, then loaded, keeps the defaults.
  GameState::stats.game_variant = 0;
  store->SaveBindings();
  store->LoadBindings();
  EXPECT_EQ(JumpPath(), "<Keyboard>/space");
  EXPECT_EQ(GameWarnings(), 0);
}

class DamagedBindingsTest : public InputBindingStoreTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DamagedBindingsTest, TheDefaultsStayWithOneWarning) {
  GameState::stats.game_variant = 0;
  engine::PlayerPrefs::SetString(InputBindingStore::kKeyVariantA, GetParam());
  store->LoadBindings();
  EXPECT_EQ(JumpPath(), "<Keyboard>/space");
  EXPECT_FALSE(Jump()->bindings()[0].has_override());
  EXPECT_EQ(GameWarnings(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DamagedBindingsTest,
    ::testing::Values(
        "not json at all", "{\"bindings\": 3}", "[]",
        // One good entry beside one for an action the asset does not have: nothing is taken.
        R"({"bindings":[{"action":"Player/Accept","id":"accept-key","path":"<Keyboard>/j","interactions":"","processors":""},{"action":"Player/Teleport","id":"x","path":"<Keyboard>/t","interactions":"","processors":""}]})",
        R"js({"bindings":[{"action":"Player/Accept","id":"accept-key","path":"<Keyboard>/j","interactions":"","processors":"explode()"}]})js",
        // Edited by hand: not the document the game writes.
        R"({ "bindings" : [ {"action":"Player/Accept","id":"accept-key","path":"<Keyboard>/j","interactions":"","processors":""} ] })"));

TEST_F(InputBindingStoreTest, AnOversizedStringIsNotRead) {
  GameState::stats.game_variant = 0;
  std::string huge = R"({"bindings":[)";
  while (huge.size() <= InputBindingStore::kMaxStoredLength)
    huge += R"({"action":"Player/Accept","id":"accept-key","path":"<Keyboard>/j","interactions":"","processors":""},)";
  huge.back() = ']';
  huge += "}";
  engine::PlayerPrefs::SetString(InputBindingStore::kKeyVariantA, huge);
  store->LoadBindings();
  EXPECT_EQ(JumpPath(), "<Keyboard>/space");
  EXPECT_EQ(GameWarnings(), 1);
}

TEST_F(InputBindingStoreTest, SavingWithAPlayerRefreshesTheKeyLabelsOfItsHud) {
  store->SaveBindings();  // no player: only the string is stored
  auto player = MakeBarePlayer();
  store->SaveBindings();  // a player without a HUD
  auto hud = MakeWith<GameHud>("hud");
  auto ability = engine::detail::NewObject<engine::InputActionReference>();
  ability->set_action(Jump());
  hud->abilityAction = ability;
  hud->abilityKeyTextA = MakeWith<engine::TextMeshProUGUI>("ability key").As<engine::TMP_Text>();
  Jump()->ApplyBindingOverride(0, "<Keyboard>/j");
  store->SaveBindings();
  EXPECT_EQ(hud->abilityKeyTextA->text(), "") << "a HUD the player does not hold stays as it is";
  player->hud = hud;
  store->SaveBindings();
  EXPECT_EQ(hud->abilityKeyTextA->text(), Jump()->GetBindingDisplayString(0, engine::DisplayStringOptions{}));
  EXPECT_FALSE(hud->abilityKeyTextA->text().empty());
}

}  // namespace
}  // namespace game
