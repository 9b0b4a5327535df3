/*
 * Checks input as game content: an action asset built from a content document, a player component
 * that passes actions to another component by message name, and field errors reported on load.
 * ActionReceiver stores what it is sent, so the message test can compare order and values after
 * stepping the driver.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/content_loader.h"
#include "engine/testing/json_fixture.h"
#include "tests/engine/input/input_fixture.h"

namespace engine {

// Receives the player's actions as named messages.
class ActionReceiver : public Behaviour {
 public:
  // The button state is reduced to text so that one list comparison checks both the number of
  // calls and their order.
  void OnFire(InputValue v) { log.push_back(std::string("fire:") + (v.is_pressed() ? "down" : "up")); }
  void OnMove(InputValue v) { moves.push_back(v.Get<Vector2>()); }
  std::vector<std::string> log;
  std::vector<Vector2> moves;
  // Maps message names to member functions; the name is "On" followed by the action's name, so
  // Fire arrives at OnFire.
  static inline const MessageTable<ActionReceiver> messages{{"OnFire", &ActionReceiver::OnFire},
                                                            {"OnMove", &ActionReceiver::OnMove}};
};
ENGINE_COMPONENT(ActionReceiver);

namespace {

TEST_F(InputTest, AssetBuildsFromAContentDocument) {
  // The action file holds only the asset's fields, so it is wrapped in a document that names the
  // asset type. If the file can't be read, ReadFile() returns no text, the document is malformed
  // and the build fails.
  std::string doc = "{\"asset\": \"InputActionAsset\", \"fields\": " + ReadFile(std::string(PROJECT_TEST_DATA_DIR) + "/test_actions.json") + "}";
  detail::ContentBuild build = detail::BuildText(doc, "input/test_actions.json", "asset");
  ASSERT_TRUE(build.ok()) << build.errors.front();
  Ref<InputActionAsset> asset = build.asset.As<InputActionAsset>();
  ASSERT_TRUE(asset);
  EXPECT_TRUE(asset->FindAction("UI/Submit"));
  EXPECT_EQ(asset->control_schemes().size(), 3u);

  // Map P declares no actions, so the binding's "Ghost" can't be resolved. The message must name
  // both the document and the missing action.
  detail::ContentBuild bad = detail::BuildText(R"({"asset": "InputActionAsset", "fields": {"maps": [{"name": "P", "bindings": [{"path": "<Keyboard>/a", "action": "Ghost"}]}]}})",
                                               "input/broken.json", "asset");
  ASSERT_FALSE(bad.ok());
  EXPECT_NE(bad.errors.front().find("input/broken.json"), std::string::npos) << bad.errors.front();
  EXPECT_NE(bad.errors.front().find("no action \"Ghost\""), std::string::npos) << bad.errors.front();
}

TEST_F(InputTest, SendMessagesModeCallsOnActionThroughTheMessageTable) {
  Ref<GameObject> go = testing::LoadObject(R"({"name": "menu", "components": [
      {"type": "PlayerInput", "fields": {"notification_behavior": "SendMessages", "default_action_map": "Player"}},
      {"type": "ActionReceiver"}]})");
  ASSERT_TRUE(go);
  Ref<PlayerInput> player = go->GetComponent<PlayerInput>();
  Ref<ActionReceiver> receiver = go->GetComponent<ActionReceiver>();
  player->set_actions(LoadAsset());
  EXPECT_EQ(player->notification_behavior(), PlayerNotifications::SendMessages);
  EXPECT_FALSE(player->actions()->FindAction("UI/Submit")->enabled());  // only the default map
  // Press and release go into separate steps, so each is delivered as its own message: Move
  // arrives as y = 1, then y = 0.
  Driver::Press("<Mouse>/leftButton");
  Driver::Press("<Keyboard>/w");
  Step();
  Driver::Release("<Mouse>/leftButton");
  Driver::Release("<Keyboard>/w");
  Step();
  EXPECT_EQ(receiver->log, (std::vector<std::string>{"fire:down", "fire:up"}));
  ASSERT_EQ(receiver->moves.size(), 2u);
  EXPECT_FLOAT_EQ(receiver->moves[0].y, 1.0f);
  EXPECT_FLOAT_EQ(receiver->moves[1].y, 0.0f);  // the cancel carries the rest value
  EXPECT_TRUE(LoggedOfType(LogType::Error).empty());  // actions nobody declares are no error
}

TEST_F(InputTest, PlayerInputFieldsAreCheckedOnLoad) {
  std::vector<std::string> errors = testing::ContentErrors(
      R"({"objects": [{"name": "p", "components": [{"type": "PlayerInput", "fields": {"notification_behavior": "Telepathy"}}]}]})");
  // One wrong value must give exactly one error, and its text must name the field.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("notification_behavior"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("not a member"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace engine
