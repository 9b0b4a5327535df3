// The small scene components: scripted camera moves, the orbiter ring of stat 164, the grow-in of
// shown objects, the sound trigger of animation events, and the contact hazard.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/testing/recording_behaviour.h"
#include "src/core/sound_player.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_behaviour.h"
#include "src/enemies/enemy_manager.h"
#include "src/player/camera_move_sequence.h"
#include "src/player/contact_damage.h"
#include "src/player/orbiting_objects.h"
#include "src/player/scale_in.h"
#include "src/player/scene_sound_trigger.h"
#include "src/run/run_modifiers.h"
#include "tests/src/player/player_fixture.h"

namespace game::testing {
namespace {

using engine::Vector3;

class ScenePropsTest : public PlayerTest {};

// --- Camera moves ---------------------------------------------------------------------------------

class CameraMoveTest : public ScenePropsTest {
 protected:
  // A sequence on the camera's own object with one linear step to `to`, 90 degrees about y and a
  // field of view of 30; the step's events are written into `events`.
  engine::Ref<CameraMoveSequence> MakeSequence(float speed, Vector3 to) {
    auto camera = MakeWith<engine::Camera>("camera");
    camera->set_field_of_view(60);
    auto target = MakeObject("target")->transform();
    target->set_position(to);
    target->set_rotation(engine::Quaternion::Euler(0, 90, 0));
    auto sequence = camera->game_object()->AddComponent<CameraMoveSequence>();
    sequence->camera = camera;
    CameraMoveStep step;
    step.speed = speed;
    step.field_of_view = 30;
    step.move_curve = step.rotate_curve = step.fov_curve = engine::AnimationCurve{{0, 0, 1, 1}, {1, 1, 1, 1}};
    step.target = target;
    step.on_start.AddListener([this] { events.push_back("start"); });
    step.on_half.AddListener([this] { events.push_back("half"); });
    step.on_end.AddListener([this] { events.push_back("end"); });
    sequence->steps.push_back(step);
    return sequence;
  }
  std::vector<std::string> events;
};

// A frame that carries the progress from 0.4 past 1 ends the step and passes its half way, the end
// first; the camera stands at the target with the step's field of view.
TEST_F(CameraMoveTest, AFrameCrossingHalfAndEndRaisesEndThenHalf) {
  auto sequence = MakeSequence(1.0f, {10, 0, 0});
  Step();
  sequence->PlayStep(0);
  EXPECT_EQ(events, (std::vector<std::string>{"start"}));
  sequence->progress = 0.4f;
  sequence->steps[0].speed = 0.7f / (1.0f / 60.0f);  // 0.7 in one frame
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"start", "end", "half"}));
  EXPECT_NEAR(sequence->transform()->position().x, 10.0f, 1e-3f);
  EXPECT_NEAR(sequence->camera->field_of_view(), 30.0f, 1e-3f);
  Step();
  EXPECT_EQ(events.size(), 3u) << "idle after its end";
}

// A step started while another runs starts from the pose of the moment.
TEST_F(CameraMoveTest, ARestartMidStepStartsFromTheCurrentPose) {
  auto sequence = MakeSequence(1.0f, {10, 0, 0});
  Step();
  sequence->PlayStep(0);
  Step(30);  // half a second: half way
  const Vector3 mid = sequence->transform()->position();
  const float fov = sequence->camera->field_of_view();
  ASSERT_GT(mid.x, 4.0f);
  ASSERT_LT(mid.x, 6.0f);
  sequence->PlayStep(0);
  EXPECT_EQ(sequence->start_position, mid);
  EXPECT_EQ(sequence->start_fov, fov);
  EXPECT_EQ(sequence->progress, 0.0f);
  Step();
  EXPECT_NEAR(sequence->transform()->position().x, mid.x + (10 - mid.x) / 60.0f, 1e-3f) << "no jump back";
}

// A step without its target is a data error and plays nothing.
TEST_F(CameraMoveTest, AStepWithoutItsTargetIsRefused) {
  auto sequence = MakeSequence(1.0f, {10, 0, 0});
  sequence->steps[0].target = {};
  Step();
  sequence->PlayStep(0);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(sequence->progress, 1.0f);
  EXPECT_FALSE(LoggedOfType(engine::LogType::Error).empty());
}

// --- Orbiters -------------------------------------------------------------------------------------

class OrbiterTest : public ScenePropsTest {
 protected:
  // A ring of `n` inactive orbiters on an inactive object, as the player's zone carries it.
  engine::Ref<OrbitingObjects> MakeRing(int n) {
    auto root = MakeObject("zone");
    root->SetActive(false);
    auto ring = root->AddComponent<OrbitingObjects>();
    for (int i = 0; i < n; ++i) {
      auto o = MakeObject("orbiter " + std::to_string(i), root->transform());
      o->SetActive(false);
      ring->orbiters.push_back(o->transform());
    }
    root->transform()->set_position({2, 1, 3});
    return ring;
  }
  static float Heading(const OrbitingObjects& ring, int i) {
    const Vector3 d = ring.orbiters[static_cast<std::size_t>(i)]->position() - ring.centre->position();
    return std::atan2(-d.z, d.x) * 57.29578f;  // degrees about y from +x, as Euler y turns it
  }
};

struct RingCase {
  float stat;
  int shown;  // -1: the ring is hidden
};

class OrbiterCountTest : public OrbiterTest, public ::testing::WithParamInterface<RingCase> {};

// Stat 164 (whole) says how many of the seven orbiters show; 0 hides the ring, more than seven
// shows all of them.
TEST_P(OrbiterCountTest, TheStatSaysHowManyOrbitersShow) {
  if (GetParam().stat != 0) RunModifiers::AddModifier(ModifierRecord(OrbitingObjects::kCountKey, GetParam().stat, 0.0f));
  auto ring = MakeRing(7);
  ring->game_object()->SetActive(true);
  Step();
  if (GetParam().shown < 0) {
    EXPECT_FALSE(ring->game_object()->active_self());
    return;
  }
  int shown = 0;
  for (const auto& o : ring->orbiters) shown += o->game_object()->active_self() ? 1 : 0;
  EXPECT_EQ(shown, GetParam().shown);
  EXPECT_EQ(ring->active_count, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Counts, OrbiterCountTest,
                         ::testing::Values(RingCase{0, -1}, RingCase{0.9f, -1}, RingCase{3.7f, 3}, RingCase{7, 7},
                                           RingCase{12, 7}));

// Seven orbiters stand 51 whole degrees apart at the ring's radius and the ring turns once a second;
// nothing moves while the game is paused.
TEST_F(OrbiterTest, SevenOrbitersStand51DegreesApartAndTurnOnceASecond) {
  RunModifiers::AddModifier(ModifierRecord(OrbitingObjects::kCountKey, 7.0f, 0.0f));
  auto ring = MakeRing(7);
  ring->game_object()->SetActive(true);
  Step();
  Step(14);
  for (int i = 0; i < 7; ++i) {
    const Vector3 d = ring->orbiters[static_cast<std::size_t>(i)]->position() - ring->centre->position();
    EXPECT_NEAR(std::sqrt(d.x * d.x + d.z * d.z), ring->radius, 1e-3f);
    EXPECT_NEAR(d.y, 0.0f, 1e-4f);
  }
  auto gap = [&](int a, int b) { return std::remainder(Heading(*ring, b) - Heading(*ring, a), 360.0f); };
  for (int i = 0; i + 1 < 7; ++i) EXPECT_NEAR(std::fabs(gap(i, i + 1)), 51.0f, 1e-2f) << i;
  EXPECT_NEAR(std::fabs(gap(6, 0)), 54.0f, 1e-2f) << "the ring's gap";
  const float angle = ring->angle;
  EXPECT_NEAR(angle, 15 * 6.0f, 1e-2f);
  engine::Time::set_time_scale(0);
  Step(10);
  EXPECT_EQ(ring->angle, angle);
}

// --- Grow-in and sound trigger --------------------------------------------------------------------

// The grow-in runs for just over its duration: the frame that passes it is still applied, here
// where the curve overshoots past its end, and then the scale stays as that frame left it.
TEST_F(ScenePropsTest, AScaleInAppliesTheFramePastItsDurationAndThenHolds) {
  auto object = MakeObject("prop");
  object->SetActive(false);
  auto grow = object->AddComponent<ScaleIn>();
  grow->duration = 2.0f;
  grow->start_scale = 0;
  grow->end_scale = 1;
  // Overshoots past progress 1: 1.5 at 1.1.
  grow->scale_curve = engine::AnimationCurve{{0, 0, 1, 1}, {1, 1, 5, 5}, {1.1f, 1.5f, 0, 0}};
  object->SetActive(true);
  EXPECT_EQ(object->transform()->local_scale(), (Vector3{0, 0, 0}));
  Step(7, 0.3f);  // 2.1 s: the last frame passes 2
  const float held = object->transform()->local_scale().x;
  EXPECT_NEAR(held, grow->scale_curve.Evaluate(2.1f / 2.0f), 1e-5f);
  EXPECT_GT(held, 1.0f) << "the frame past the duration overshoots";
  Step(1, 0.3f);
  EXPECT_EQ(object->transform()->local_scale().x, held);
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_EQ(object->transform()->local_scale(), (Vector3{0, 0, 0})) << "shown again, it grows in again";
}

// The sound trigger's channel picks the sound's clip.
TEST_F(ScenePropsTest, TheSoundTriggersChannelIsTheClip) {
  auto sounds = MakeWith<SoundPlayer>("sounds");
  FAudioSettings s;
  for (int i = 0; i < 2; ++i) {
    s.clips.push_back(engine::detail::NewObject<engine::AudioClip>());
    s.clips.back()->length_ = 1.0f;
  }
  sounds->sounds.SetItem("ping", s);
  auto trigger = MakeWith<SceneSoundTrigger>("trigger");
  trigger->PlaySoundOnChannel("ping", 1);
  ASSERT_TRUE(sounds->GetSource("ping"));
  EXPECT_EQ(sounds->GetSource("ping")->clip(), s.clips[1]);
}

// --- Contact hazard -------------------------------------------------------------------------------

// A behaviour that counts its contact hits.
class CountingBehaviour : public EnemyBehaviour {
 public:
  int contact_hits = 0;
  void OnContactHit() override { ++contact_hits; }
};

class ContactDamageTest : public ScenePropsTest {
 protected:
  void SetUp() override {
    ScenePropsTest::SetUp();
    player = MakeBarePlayer();
    player->game_object()->set_tag(std::string(EnemyManager::kPlayerTag));
    player->health = 100;
    player->transform()->set_position({3, 0, 4});
    collider = player->game_object()->AddComponent<engine::SphereCollider>();
    hazard = MakeWith<ContactDamage>("hazard");
    hazard->cooldown = 1.0f;
    hazard->push_force = 10;
  }
  float Taken() const { return 100 - player->health; }
  engine::Ref<PlayerController> player;
  engine::Ref<engine::Collider> collider;
  engine::Ref<ContactDamage> hazard;
};

// A touch hurts and pushes the player straight away from the hazard, then the hazard waits its
// cooldown; a touch while he cannot be hurt leaves it ready.
TEST_F(ContactDamageTest, ATouchHurtsAndPushesOnceAndTheHazardWaitsItsCooldown) {
  player->god_timer = 1.0f;
  hazard->OnTouch(collider);
  EXPECT_EQ(Taken(), 0.0f);
  EXPECT_TRUE(hazard->ready) << "an invulnerable player leaves it ready";
  player->god_timer = 0.0f;

  hazard->OnTouch(collider);
  EXPECT_FLOAT_EQ(Taken(), 5.0f);
  EXPECT_FALSE(hazard->ready);
  EXPECT_NEAR(player->push_velocity.x, 6.0f, 1e-4f) << "10 along (3, 4) / 5";
  EXPECT_NEAR(player->push_velocity.z, 8.0f, 1e-4f);
  EXPECT_FLOAT_EQ(player->push_timer, ContactDamage::kPushSeconds);
  Step(30);
  hazard->OnTouch(collider);
  EXPECT_FLOAT_EQ(Taken(), 5.0f) << "not ready yet";
  Step(31);  // over its cooldown, and the hit's own protection long over
  EXPECT_TRUE(hazard->ready);
  hazard->OnTouch(collider);
  EXPECT_FLOAT_EQ(Taken(), 10.0f);
}

// No damage and a push of 10: only the push, and the cooldown still runs. A touch by something
// that is not the player does nothing.
TEST_F(ContactDamageTest, APushOnlyHazardPushesAndStillWaits) {
  hazard->damage = 0;
  auto other = MakeWith<engine::SphereCollider>("crate");
  hazard->OnTouch(other);
  EXPECT_TRUE(hazard->ready);
  hazard->OnTouch(collider);
  EXPECT_EQ(Taken(), 0.0f);
  EXPECT_GT(player->push_timer, 0.0f);
  EXPECT_FALSE(hazard->ready);
}

// On an enemy the hazard deals the enemy's attack damage for its base (here doubled by the
// profile's harder-enemies upgrade), marks the enemy, pushes from the enemy when asked and tells
// its behaviour.
TEST_F(ContactDamageTest, AnEnemysHazardDealsItsAttackAndTellsItsBehaviour) {
  constexpr int kHarderEnemies = 19;
  GameState::meta_upgrade_levels.assign(30, 0);
  GameState::meta_upgrade_levels[kHarderEnemies] = 1;
  auto enemy = MakeWith<Enemy>("enemy");
  enemy->transform()->set_position({3, 0, 0});
  auto behaviour = enemy->game_object()->AddComponent<CountingBehaviour>();
  behaviour->owner = enemy;
  hazard->owner_behaviour = behaviour;
  hazard->push_from_enemy = true;
  const float amount = enemy->GetAttackDamage(hazard->damage);
  ASSERT_FLOAT_EQ(amount, 2 * hazard->damage);
  hazard->OnTouch(collider);
  EXPECT_FLOAT_EQ(Taken(), amount);
  EXPECT_TRUE(enemy->hit_player);
  EXPECT_EQ(behaviour->contact_hits, 1);
  EXPECT_NEAR(player->push_velocity.x, 0.0f, 1e-4f) << "straight away from the enemy at (3, 0, 0)";
  EXPECT_NEAR(player->push_velocity.z, 10.0f, 1e-4f);
}

}  // namespace
}  // namespace game::testing
