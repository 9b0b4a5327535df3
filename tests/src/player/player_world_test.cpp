// What the world registers with the player and the player's own engine messages: box zones, push
// walls, speed zones and hazard points; pause, resume and the shop opening; tracers, the box test,
// self damage, the play-time achievements, focus, wind walls and the track progress.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/screen.h"
#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/hud/game_hud.h"
#include "src/hud/hud_gauge.h"
#include "src/hud/hud_gauge_bar.h"
#include "src/profile/achievement_registry.h"
#include "src/run_ui/run_shop.h"
#include "src/weapons/weapon_base.h"
#include "tests/src/player/player_fixture.h"
#include "tests/support/expect.h"

namespace game {
namespace {

class PlayerWorldTest : public testing::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    player = MakeBarePlayer();
    // Health starts at its maximum and the same value is kept as the reference, so damage shows up
    // as a positive loss.
    start_health = player->health = player->GetMaxHealth();
  }
  // The health the player has lost since the set-up.
  float Lost() const { return start_health - player->health; }
  float start_health = 0.0f;
  // The scale is the full size of the volume where a test uses it as a box, so its faces lie half
  // a scale from the position.
  engine::Ref<engine::Transform> Volume(engine::Vector3 at, engine::Vector3 scale) {
    auto t = MakeObject("volume")->transform();
    t->set_position(at);
    t->set_local_scale(scale);
    return t;
  }
  engine::Ref<PlayerController> player;
};

TEST(BoxCrossing, TheSegmentEntersAtTheLastSlabAndAParallelOneMustLieInside) {
  engine::Vector3 point, face;
  float t = 0;
  const engine::Vector3 extents{1, 1, 1};
  // The arguments are the start, the motion and the half sizes. From x = -3 a motion of 4 reaches
  // the face at -1 after 2 units, so t is 0.5. The reported face direction points into the box,
  // along the motion, not outward.
  ASSERT_TRUE(PlayerController::CheckBoxCrossing({-3, 0, 0}, {4, 0, 0}, extents, point, t, face));
  EXPECT_FLOAT_EQ(t, 0.5f);
  EXPECT_EQ(face, (engine::Vector3{1, 0, 0}));
  testing_support::ExpectNear(point, {-1, 0, 0});
  // Diagonal into a corner: the face entered last is the only one.
  ASSERT_TRUE(PlayerController::CheckBoxCrossing({-3, 0, -2}, {4, 0, 4}, extents, point, t, face));
  EXPECT_EQ(face, (engine::Vector3{1, 0, 0}));
  // The motion leads away from the box, so its line would meet the face only at a negative t.
  EXPECT_FALSE(PlayerController::CheckBoxCrossing({-3, 0, 0}, {-4, 0, 0}, extents, point, t, face));
  // Moving in z only, far beyond the box's upper x side: no crossing.
  EXPECT_FALSE(PlayerController::CheckBoxCrossing({5, 0, -3}, {0, 0, 4}, extents, point, t, face));
  EXPECT_FALSE(PlayerController::CheckBoxCrossing({-5, 0, -3}, {0, 0, 4}, extents, point, t, face));
}

TEST_F(PlayerWorldTest, ABoxZoneStopsTheMotionIntoItsFaceAndKeepsTheMotionAlong) {
  // Two units wide around x = 2, so the face toward the player is at x = 1.
  player->AddBoxZone(Volume({2, 0, 0}, {2, 4, 2}));
  player->transform()->set_position({0.5f, 0, 0});
  // Unhindered the player would end near x = 1.5; the zone holds x at 1 and lets the z part
  // through.
  player->horizontal_velocity = {60, 30};  // about 1 unit in x and 0.5 in z this frame
  Step();
  EXPECT_NEAR(player->transform()->position().x, 1.0f, 1e-3f);
  EXPECT_GT(player->transform()->position().z, 0.4f);
  // A destroyed zone is skipped.
  engine::Object::Destroy(player->box_zones[0]->game_object());
  // A frame passes before the player is sent off again, so the zone is gone by then while its
  // entry in the list is not removed by the test.
  Step();
  player->horizontal_velocity = {60, 0};
  Step();
  EXPECT_GT(player->transform()->position().x, 1.5f);
}

TEST_F(PlayerWorldTest, APushWallSendsThePlayerBackOutTheFrontOrThroughItsSideWithTheSelfDamage) {
  player->rearm_timer = 10.0f;  // no re-arm within this test
  player->self_damage_amount = 7.0f;
  // The damage is armed; the first side contact uses this up.
  player->rearm_flag = true;
  // A wall 4 wide (x) and 2 deep (z) at z = 3; the player walks into its front half head-on.
  player->AddPushWall(Volume({0, 0, 3}, {4, 2, 2}), false);
  // The front face is at z = 4, and one frame of motion takes the player to about 3.5, inside the
  // front half. The way back out is the front, which costs no health.
  player->transform()->set_position({0, 0, 4.5f});
  player->horizontal_velocity = {0, -60};
  Step();
  EXPECT_NEAR(player->transform()->position().z, 4.0f, 1e-3f);  // out through the front face
  EXPECT_EQ(Lost(), 0.0f);
  // Entered near the right-hand side it counts as a side contact.
  player->transform()->set_position({1.9f, 0, 4.5f});
  player->horizontal_velocity = {0, -60};
  Step();
  EXPECT_NEAR(player->transform()->position().x, 2.0f, 1e-3f);
  EXPECT_FLOAT_EQ(Lost(), 7.0f);
  EXPECT_TRUE(player->self_damage_applied);
  EXPECT_FALSE(player->rearm_flag);
  // Without the re-arm a second contact hurts no more; a bouncing wall pushes instead.
  player->walls_bounce = true;
  player->transform()->set_position({1.9f, 0, 4.5f});
  player->horizontal_velocity = {0, -60};
  Step();
  EXPECT_FLOAT_EQ(Lost(), 7.0f);
  EXPECT_GT(player->push_timer, 0.0f);
  EXPECT_EQ(player->push_velocity, (engine::Vector3{800, 0, 0}));
}

TEST_F(PlayerWorldTest, SpeedZonesSetThePenaltyAndLeavingEveryZoneResetsIt) {
  player->SetExternalPush({0, 0, 0}, 100.0f);  // no gravity: the player stays put
  // A gauge bar with its prefab and both parents is the least the zone code needs here to show its
  // gauge.
  player->hud = MakeWith<GameHud>("hud");
  auto gauges = player->hud->game_object()->AddComponent<HudGaugeBar>();
  gauges->gaugePrefab = engine::Resources::Load<HudGauge>("prefabs/hud/gauge");
  gauges->mainParent = MakeObject("gauges")->transform();
  gauges->mirrorParent = MakeObject("mirror")->transform();
  player->hud->gaugeBar = gauges;
  // The speed-zone gauge (key 52): its icon, and whether it shows.
  auto zone_gauge = [&]() -> std::pair<int, bool> {
    const auto it = gauges->mainGauges.find(GaugeKey(52));
    // A gauge that was never made, or whose reference is empty, reads as icon -1 and hidden.
    if (it == gauges->mainGauges.end() || !it->second) return {-1, false};
    return {it->second->iconId, it->second->game_object()->active_self()};
  };
  auto zone = Volume({0, 0, 0}, {9, 1, 1});  // a radius of 3: scale x against the squared distance
  // A converted zone gives a negative penalty with its own icon, and the player does not count as
  // being in a slow zone.
  player->slow_zones.push_back({zone, true});
  Step();
  EXPECT_FLOAT_EQ(player->speed_penalty, -0.1f);
  EXPECT_FALSE(player->in_slow_zone);
  EXPECT_EQ(zone_gauge(), (std::pair<int, bool>{17, true}));
  // The same zone unconverted gives 0.75, sets the slow flag and changes the icon of the gauge
  // already shown.
  player->slow_zones[0].converted = false;
  Step();
  EXPECT_FLOAT_EQ(player->speed_penalty, 0.75f);
  EXPECT_TRUE(player->in_slow_zone);
  EXPECT_EQ(zone_gauge(), (std::pair<int, bool>{2, true}));
  // 3.5 squared is 12.25, above the scale of 9, so the player is outside the one zone there is.
  player->transform()->set_position({0, 0, 3.5f});
  Step();
  EXPECT_EQ(player->speed_penalty, 0.0f);
  EXPECT_FALSE(player->in_slow_zone);
  EXPECT_FALSE(zone_gauge().second);
}

TEST_F(PlayerWorldTest, AHazardPointHurtsOnlyInItsLastFiveSecondsAndWithinFiveUnits) {
  player->SetExternalPush({0, 0, 0}, 100.0f);  // no gravity: the player stays put
  // Each point fails one condition at first: the near one has more than five seconds left, the
  // second is 20 units away, and the third, though at the player's position, runs out within the
  // first frame and costs no health.
  player->hazard_points = {{{0, 0, 4}, 5.5f}, {{0, 0, 20}, 3.0f}, {{0, 0, 0}, 0.01f}};
  Step();
  EXPECT_EQ(Lost(), 0.0f);
  ASSERT_EQ(player->hazard_points.size(), 2u);  // the spent one moved to the expired list
  EXPECT_EQ(player->expired_hazard_points.size(), 1u);
  // After 31 frames in all the near point has gone from 5.5 to about 4.98 seconds, so it has only
  // just begun to hurt. The upper bound of 5 is what damage in all 30 frames would come to.
  Step(30);
  // 10 per second of the point's last five seconds, frame by frame.
  EXPECT_GT(Lost(), 0.0f);
  EXPECT_LE(Lost(), 30 * 10.0f / 60.0f + 1e-3f);
}

TEST_F(PlayerWorldTest, ThePlayerIsInsideABoxWithinItsHalfSizesAndAnExtraHeight) {
  auto box = Volume({0, 0, 0}, {2, 1, 2});
  struct Case {
    engine::Vector3 at;
    bool inside;
  };
  // The half sizes are 1, 0.5 and 1. Sideways they hold as they are: 0.9 is inside and 1.1 is not.
  // In height there is room to spare: 1.9 above and 2.2 below still count, 2.3 above does not.
  for (Case c : {Case{{0, 1.9f, 0}, true}, {{0.9f, 0, 0}, true}, {{1.1f, 0, 0}, false}, {{0, 2.3f, 0}, false},
                 {{0, -2.2f, 0.5f}, true}}) {
    player->transform()->set_position(c.at);
    EXPECT_EQ(PlayerController::IsPlayerInsideBox(box), c.inside) << c.at.x << " " << c.at.y;
  }
}

// ---- Pause and the shop ----

class PauseTest : public PlayerWorldTest {
 protected:
  void SetUp() override {
    PlayerWorldTest::SetUp();
    sounds = engine::Object::Instantiate(engine::Resources::Load<SoundPlayer>("audio/sound_player"));
    // The new sound player gets a frame to start before it is made the one the game uses.
    Step();
    GameState::sound_player = sounds;
  }
  engine::Ref<SoundPlayer> sounds;
};

TEST_F(PauseTest, APauseFreezesTimeFreesTheCursorAndKeepsOnlyTheMusicPlaying) {
  std::vector<std::string> calls;
  testing::LoggingWeapon::log = &calls;
  player->weapons[0].push_back(MakeWith<testing::LoggingWeapon>("w"));
  auto stopped = [&] { return static_cast<int>(std::count(calls.begin(), calls.end(), "stop w")); };
  sounds->PlaySound("music");
  // A second sound from the same player shows that the pause picks the music out and does not
  // spare the sound player as a whole.
  sounds->PlaySound("player_land", 1);
  auto scene_source = MakeWith<engine::AudioSource>("ambience");
  scene_source->set_clip(engine::Resources::Load<engine::AudioClip>("audio/clips/player_wind_wall"));
  scene_source->Play();
  GameState::options.confine_cursor = true;
  // This only marks the pause as pending; the frame after it stops time, weapons and audio and
  // clears the mark.
  player->SetPausedFlags();
  Step();
  EXPECT_FALSE(player->pause_pending);
  EXPECT_EQ(engine::Time::time_scale(), 0.0f);
  EXPECT_TRUE(engine::Cursor::visible());
  EXPECT_EQ(engine::Cursor::lock_state(), engine::CursorLockMode::Confined);
  EXPECT_EQ(stopped(), 1);
  EXPECT_TRUE(sounds->GetSource("music")->is_playing());
  EXPECT_FALSE(sounds->GetSource("player_land")->is_playing());
  EXPECT_FALSE(scene_source->is_playing());
  // Resuming undoes the cursor and time changes and restarts the scene's source, and it sends the
  // weapons a second stop.
  player->Resume();
  EXPECT_FALSE(player->paused);
  EXPECT_EQ(engine::Time::time_scale(), 1.0f);
  EXPECT_FALSE(engine::Cursor::visible());
  EXPECT_EQ(engine::Cursor::lock_state(), engine::CursorLockMode::Locked);
  EXPECT_TRUE(scene_source->is_playing());
  EXPECT_EQ(stopped(), 2);
}

TEST_F(PauseTest, DuringTheEndSequenceThePauseLeavesTheAudioAndOnAGamepadTheCursorHidden) {
  player->input = MakeDeviceInput();
  SwitchToGamepad();
  // Hidden beforehand, so the check below shows that the pause does not turn it on while a gamepad
  // is in use.
  engine::Cursor::set_visible(false);
  sounds->PlaySound("player_land", 1);
  // The end sequence keeps its sound: with this flag the pause stops time but leaves the playing
  // sources alone.
  player->run_ending = true;
  player->Pause();
  EXPECT_EQ(engine::Time::time_scale(), 0.0f);
  EXPECT_FALSE(engine::Cursor::visible());
  EXPECT_EQ(engine::Cursor::lock_state(), engine::CursorLockMode::None);
  EXPECT_TRUE(sounds->GetSource("player_land")->is_playing());
}

TEST_F(PauseTest, OpeningTheShopPausesUnlessModifier26BuysUnseen) {
  auto shop = MakeWith<RunShop>("shop");
  shop->shopPanel = MakeObject("panel");
  // The panel starts hidden, so its being active later is the work of OpenShop.
  shop->shopPanel->SetActive(false);
  player->shop = shop;
  player->hud = MakeWith<GameHud>("hud");
  player->OpenShop(false, true, false, 0, false, false);
  EXPECT_TRUE(player->paused && player->pause_pending);
  EXPECT_TRUE(shop->shopPanel->active_self());
  EXPECT_EQ(shop->visitRolls, 1) << "the shop rolled its offers";
  EXPECT_TRUE(shop->chainedOpen == false && shop->visitCount == 1);
  // The first visit is fully closed, so the second one starts from an unpaused game and a hidden
  // panel.
  player->Resume();
  shop->shopPanel->SetActive(false);
  // Under modifier 26 the offers are still rolled, but the panel stays hidden and the game keeps
  // running.
  ActivateModifier(26);
  player->OpenShop(false, false, false, 0, false, false);
  EXPECT_FALSE(player->paused);
  EXPECT_FALSE(shop->shopPanel->active_self());
  EXPECT_EQ(shop->visitRolls, 2) << "the unseen shop rolls too";
}

// ---- Utilities and engine messages ----

TEST_F(PlayerWorldTest, TracersRingThroughTheirPoolAndOneWithoutLifeIsReused) {
  for (int i = 0; i < 2; ++i) {
    auto tracer = MakeObject("tracer");
    tracer->AddComponent<engine::MeshRenderer>();
    tracer->SetActive(false);
    player->tracer_objects.push_back(tracer);
  }
  // One timer per pooled tracer, matched by index.
  player->tracer_timers.assign(2, 0.0f);
  // The index names the slot the next tracer takes. A life of 0 does not move it, so the following
  // shot uses slot 0 again and then moves it to 1.
  player->ApplyWeaponTracer({0, 0, 0}, {0, 0, 10}, engine::Color::red(), 0.0f, 0.1f);
  EXPECT_EQ(player->tracer_index, 0);
  player->ApplyWeaponTracer({0, 0, 0}, {0, 0, 10}, engine::Color::red(), 0.5f, 0.1f);
  EXPECT_EQ(player->tracer_index, 1);
  auto& t = *player->tracer_objects[0]->transform();
  EXPECT_TRUE(player->tracer_objects[0]->active_self());
  // The tracer is centred on the middle of the 10 unit shot and scaled to half its length along
  // its own axis.
  testing_support::ExpectNear(t.position(), {0, 0, 5});
  testing_support::ExpectNear(t.local_scale(), {0.1f, 5, 0.1f});
  EXPECT_NEAR(std::fabs(t.up().z), 1.0f, 1e-4f);  // the cylinder's axis lies along the shot
  EXPECT_FLOAT_EQ(player->tracer_timers[0], 0.5f);
  // Takes slot 1, the last of the two, and the index wraps to 0.
  player->ApplyWeaponTracer({0, 0, 0}, {0, 0, 1}, engine::Color::red(), 0.5f, 0.1f);
  EXPECT_EQ(player->tracer_index, 0);
}

TEST_F(PlayerWorldTest, SelfDamageNeedsTheRearmAndTenLongPlayedCharactersEarnBothAchievements) {
  player->rearm_flag = false;  // the start-up arms it
  player->self_damage_amount = 3.0f;
  // With the re-arm flag off, the pending amount of 3 is not applied.
  player->ApplyPendingSelfDamage();
  EXPECT_EQ(Lost(), 0.0f);
  // The map has to exist before achievements are unlocked or looked up.
  AchievementRegistry::BuildIndexMap();
  GameState::stats.game_variant = 0;
  GameState::character_times.assign(27, 0.0f);
  // Ten of the 27 characters have played 1800; the one check below writes both counts and unlocks
  // both achievements.
  for (int i = 0; i < 10; ++i) GameState::character_times[static_cast<size_t>(i)] = 1800.0f;
  PlayerController::CheckStageTimeAchievements();
  EXPECT_TRUE(AchievementRegistry::IsUnlocked(AchievementId{50}));
  EXPECT_TRUE(AchievementRegistry::IsUnlocked(AchievementId{51}));
  EXPECT_EQ(GameState::stats.stat_05, 10);
  EXPECT_EQ(GameState::stats.stat_06, 10);
}

TEST(PlayerCurve, TheCurveValueFollowsItsSteps) {
  struct Case {
    int n, value;
  };
  // Neighbouring inputs sit on both sides of a step: 6 to 7 adds 54, and 29 to 30 adds 1800.
  for (Case c : {Case{0, 30}, {6, 90}, {7, 144}, {14, 314}, {19, 538}, {24, 880}, {29, 1380}, {30, 3180}})
    EXPECT_EQ(PlayerController::GetCurveValue(c.n), c.value) << c.n;
}

TEST_F(PlayerWorldTest, LosingFocusMutesAndPausesExceptDuringTheIntro) {
  auto hud = MakeWith<GameHud>("hud");
  player->hud = hud;
  // During the intro a lost focus is only remembered, and regaining it clears the mark. Once the
  // intro is over the same loss pauses.
  player->cinematic = true;
  runtime().SetFocus(false);
  EXPECT_TRUE(player->focus_lost_pause);
  EXPECT_FALSE(player->paused);
  runtime().SetFocus(true);
  EXPECT_FALSE(player->focus_lost_pause);
  player->cinematic = false;
  runtime().SetFocus(false);
  EXPECT_TRUE(player->paused && player->pause_pending);
}

TEST_F(PlayerWorldTest, AWindWallMovesTheSoonestRecordAndReArmsItOnlyForANewObject) {
  auto wall_effect = MakeObject("effect");
  wall_effect->SetActive(false);
  // The other records get 2 seconds, which makes record 2 with its 0.5 the one that runs out
  // soonest and is therefore taken.
  for (auto& r : player->timed_effects) r.time_left = 2.0f;
  player->timed_effects[2].time_left = 0.5f;
  player->timed_effects[2].wind_wall_transform = wall_effect->transform();
  auto wall = MakeObject("wall");
  wall->set_tag("WindWall");
  auto collider = wall->AddComponent<engine::BoxCollider>();
  engine::ControllerColliderHit hit{collider, wall, {0, 0, 10}, {0, 0, -1}, {0, 0, 1}, 1.0f};
  player->OnControllerColliderHit(hit);
  EXPECT_FLOAT_EQ(player->timed_effects[2].time_left, 3.0f);
  // The effect is switched on and placed 5 units beyond the contact point in z.
  EXPECT_TRUE(wall_effect->active_self());
  testing_support::ExpectNear(wall_effect->transform()->position(), {0, 0, 15});
  // Still the soonest record, so the second hit picks it again. Its time stays at 0.1 because the
  // wall is the same object, while the effect follows the new point.
  player->timed_effects[2].time_left = 0.1f;
  hit.point = {1, 0, 10};
  player->OnControllerColliderHit(hit);  // the same wall: moved, not re-armed
  EXPECT_FLOAT_EQ(player->timed_effects[2].time_left, 0.1f);
  testing_support::ExpectNear(wall_effect->transform()->position(), {1, 0, 15});
}

TEST_F(PlayerWorldTest, TrackProgressCountsAlongZOrPastTheNewestPoint) {
  player->start_position = {0, 0, 0};
  // Before this test registers a point, 383 units along z from the start count as 18.
  player->transform()->set_position({0, 0, 383});
  PlayerController::UpdateTrackProgress(player, 0);
  EXPECT_NEAR(player->furthest_z, 18.0f, 1e-4f);
  // A point facing the player, who stands on its side plane: rotated by -60 degrees.
  auto point = MakeObject("point")->transform();
  point->set_position({0, 0, 383});
  point->set_up({0, 0, 1});
  player->target_points[0] = point;
  // The count goes into the result directly: two points are worth 2 * 18 = 36. The distance past
  // the newest one is added on top, with 520 units worth 18, so the 260 along the rotated
  // direction add 9 and the total is 45.
  player->track_points_registered = 2;
  player->transform()->set_position({0, 0, 383 - 520});
  EXPECT_EQ(PlayerController::FindPassedTrackPoint(), -1);
  PlayerController::UpdateTrackProgress(player, -1);
  // v = -up rotated by -60 degrees about world up; v . d = 520 cos 60.
  EXPECT_NEAR(player->furthest_z, 0.5f * 18.0f + 36.0f, 1e-2f);
  // More than 7 units past the point along its up axis, and within 15 of its side plane.
  player->transform()->set_position({0, 0, 383 - 10});
  EXPECT_EQ(PlayerController::FindPassedTrackPoint(), -1);
  // Ten units along the up axis pass the limit of 7, so point 0 is found; the same distance on the
  // other side does not count.
  player->transform()->set_position({0, 0, 383 + 10});
  EXPECT_EQ(PlayerController::FindPassedTrackPoint(), 0);
  // As far along as before, but 16 to the side, just over the 15 allowed.
  player->transform()->set_position({16, 0, 383 + 10});
  EXPECT_EQ(PlayerController::FindPassedTrackPoint(), -1);
}

}  // namespace
}  // namespace game
