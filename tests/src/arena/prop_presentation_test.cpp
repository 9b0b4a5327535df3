// The presentation components: the pop-up's pulse and settle on unscaled time, the model's
// material switch, the streamer's newest effect, the deferred sound, and the showcase keys that
// stay inert outside a developer build.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/testing/input_driver.h"
#include "src/arena/popup_pulse.h"
#include "src/arena/prop_presentation.h"
#include "src/arena/world_prop.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/scene/debug_switches.h"
#include "tests/src/arena/level_object_fixture.h"
#include "tests/src/core/game_state_fixture.h"

namespace game {
namespace {

using engine::Ref;
using engine::Vector3;

class PropsTest : public testing::GameStateTest {};

// With frequency 0 the pulse holds the middle of its range for the first half, then eases to full
// size; the same over a paused game.
TEST_F(PropsTest, APopupPulseHoldsItsMiddleScaleThenSettlesOnUnscaledTime) {
  auto box = MakeObject("box");
  auto pulse = MakeWith<PopupPulse>("popup");
  // The scaled box and the object carrying the component are separate: the scale is read from the
  // box, the hiding from the pop-up.
  pulse->main = box->transform();
  pulse->duration = 1.0f;
  pulse->scale_min = 0.2f;
  pulse->scale_max = 0.6f;
  pulse->frequency = 0.0f;
  // A stopped clock would freeze anything on scaled time, so all the progress below has to come
  // from unscaled time.
  engine::Time::set_time_scale(0.0f);
  pulse->ResetScale();
  pulse->pulsing = true;
  Step(15);  // 0.25 s
  // 0.2 + 0.5 * (0.6 - 0.2) = 0.4.
  EXPECT_NEAR(box->transform()->local_scale().x, 0.4f, 1e-4f) << "min + half the range";
  // Forty frames in total are 0.667 s. The settle runs from 0.5 s to 1 s, so it is a third done:
  // 0.4 + 0.6 / 3 = 0.6.
  Step(25);  // 0.67 s: a third of the way from 0.4 to 1
  EXPECT_NEAR(box->transform()->local_scale().x, 0.6f, 0.02f);
  ASSERT_TRUE(StepUntil(30, [&] { return !pulse->pulsing; }));
  EXPECT_FLOAT_EQ(box->transform()->local_scale().x, 1.0f);

  // Shrinking takes the same duration of 1 s, so thirty frames bring the box to half its size.
  pulse->shrinking = true;
  Step(30);
  EXPECT_NEAR(box->transform()->local_scale().x, 0.5f, 0.02f) << "half way to nothing";
  ASSERT_TRUE(StepUntil(40, [&] { return !pulse->game_object()->active_self(); }));
  EXPECT_FLOAT_EQ(box->transform()->local_scale().x, 1.0f) << "hidden at full size for the next time";
  engine::Time::set_time_scale(1.0f);
}

// The original materials are saved a single time and are what every switch back restores, whatever
// the renderer carries by then.
TEST_F(PropsTest, AWorldPropSwitchesToTheAlternativeAndBackToTheMaterialsItSavedOnce) {
  auto own_a = engine::detail::NewObject<engine::Material>();
  auto own_b = engine::detail::NewObject<engine::Material>();
  auto locked = engine::detail::NewObject<engine::Material>();
  auto later = engine::detail::NewObject<engine::Material>();
  auto renderer = MakeWith<engine::MeshRenderer>("model");
  // Two different materials, so the restore check covers their order as well as their number.
  renderer->set_shared_materials({own_a, own_b});
  auto prop = MakeWith<WorldProp>("prop");
  prop->renderers = {renderer};
  prop->alternative_material = locked;

  // Asking for the normal look before any switch must leave the renderer as it was.
  prop->SetMaterialVariant(false);
  EXPECT_EQ(renderer->shared_materials(), (std::vector<Ref<engine::Material>>{own_a, own_b}));
  prop->SetMaterialVariant(true);
  // The one alternative fills every slot; the number of slots stays two.
  EXPECT_EQ(renderer->shared_materials(), (std::vector<Ref<engine::Material>>{locked, locked}));
  renderer->set_shared_materials({later, later});  // changed elsewhere: the saved copy wins
  prop->SetMaterialVariant(false);
  EXPECT_EQ(renderer->shared_materials(), (std::vector<Ref<engine::Material>>{own_a, own_b}));
}

// Records the names in call order instead of playing them, so a test can compare the whole list.
class CountingSounds : public SoundPlayer {
 public:
  std::vector<std::string> played;
  void PlaySound(std::string_view name, int = 0, float = 1) override { played.emplace_back(name); }
};

TEST_F(PropsTest, ADeferredSoundPlaysOnTheFrameAfterItsRequestAndAnEmptyNameOnlyClears) {
  auto sounds = MakeWith<CountingSounds>("sounds");
  GameState::sound_player = sounds;
  auto named = MakeWith<DeferredSound>("named");
  named->sound_name = "Chime";
  auto empty = MakeWith<DeferredSound>("empty");
  Step();
  named->Request();
  // A second request in the same frame changes nothing: the request is a flag and not a queue, and
  // the name is played once.
  named->Request();
  empty->Request();
  EXPECT_TRUE(sounds->played.empty());
  Step();
  EXPECT_EQ(sounds->played, std::vector<std::string>{"Chime"});
  // The empty name clears its request without reaching the player, as the list above holds only
  // the chime.
  EXPECT_FALSE(empty->pending);
}

// The number keys 1 and 2 also pick weapon groups: outside a developer build they drive nothing.
TEST_F(PropsTest, TheShowcaseKeysAreInertWithoutTheDeveloperPanel) {
  auto driver = MakeWith<AnimatorKeyDriver>("showcase");
  auto prop = MakeObject("prop");
  // With one entry in the list, key 4 addresses it, as the last part of the test shows.
  driver->props = {prop};
  Step();
  EXPECT_FALSE(prop->active_self()) << "hidden at start";
  engine::testing::InputDriver::Press("<Keyboard>/4");
  Step();
  // Released before the panel exists, so the second press is a fresh one and not a key still held.
  engine::testing::InputDriver::Release("<Keyboard>/4");
  EXPECT_FALSE(prop->active_self());
  DebugSwitches panel;
  // GameState keeps only the address of this local object, so the pointer has to be reset before
  // the function returns.
  GameState::debug_switches = &panel;
  engine::testing::InputDriver::Press("<Keyboard>/4");
  Step();
  engine::testing::InputDriver::Release("<Keyboard>/4");
  EXPECT_TRUE(prop->active_self());
  GameState::debug_switches = nullptr;
}

class StreamerTest : public testing::LevelObjectTest {};

TEST_F(StreamerTest, OnlyTheNewestEffectStreamsAlongTheWorldZAxis) {
  // The effect comes from the loaded level, so nothing below is meaningful if loading failed.
  ASSERT_TRUE(LoadQuietArena());
  auto streamer = MakeWith<EffectStreamer>("streamer");
  streamer->effect_name = "SmokePuff";
  streamer->interval = 0.5f;
  streamer->stream_speed = 60.0f;
  ASSERT_TRUE(StepUntil(40, [&] { return static_cast<bool>(streamer->last_spawned); }));
  Ref<engine::GameObject> first = streamer->last_spawned;
  // A new effect is due every 0.5 s, or 30 frames, so the bound of 40 leaves room for one change
  // but not two.
  ASSERT_TRUE(StepUntil(40, [&] { return streamer->last_spawned != first; }));
  // Taken once the second effect has replaced the first. At 60 units a second, half a second of
  // travel is about 30 units, and the limit of 20 leaves slack for the starting frames.
  const float left_at = first->transform()->position().z;
  EXPECT_GT(left_at, 20.0f) << "streamed for half a second";
  Ref<engine::GameObject> second = streamer->last_spawned;
  const float z = second->transform()->position().z;
  Step(6);
  // Six frames are 0.1 s, which at 60 units a second makes 6 units.
  EXPECT_NEAR(second->transform()->position().z - z, 6.0f, 0.1f);
  // The first effect still exists but has stood still since it was replaced; only the reference in
  // last_spawned is moved.
  EXPECT_FLOAT_EQ(first->transform()->position().z, left_at);
}

}  // namespace
}  // namespace game
