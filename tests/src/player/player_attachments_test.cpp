// The player's companions: the glow count, the charge window, the toggled companion and the aura
// indicators, the timed object, and the deployables with their aiming preview and towers.
#include <gtest/gtest.h>

#include "engine/core/component_registry.h"
#include "engine/render/material.h"
#include "src/arena/timed_entry_list.h"
#include "src/enemies/enemy_manager.h"
#include "src/hud/game_hud.h"
#include "src/hud/hud_gauge.h"
#include "src/hud/hud_gauge_bar.h"
#include "src/player/player_attachments.h"
#include "src/player/player_run_host.h"
#include "src/weapons/weapon_base.h"
#include "tests/src/player/player_fixture.h"

namespace game::testing {
namespace {

// A deployable whose deployment values the test chooses.
class TestDeployable : public WeaponBase {
 public:
  DeploymentValues values;
  int refreshes = 0;
  DeploymentValues GetDeploymentValues() const override { return values; }
  void RefreshWeaponModel(bool keep) override {
    ++refreshes;
    WeaponBase::RefreshWeaponModel(keep);
  }
};
ENGINE_COMPONENT(TestDeployable);

class PlayerAttachmentsTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    player = MakeBarePlayer();
    attachments = player->game_object()->AddComponent<PlayerAttachments>();
    player->attachments = attachments;
    attachments->glow_material_a = engine::detail::NewObject<engine::Material>();
    attachments->glow_material_b = engine::detail::NewObject<engine::Material>();
    attachments->toggle_material = engine::detail::NewObject<engine::Material>();
  }
  float Glow() const { return attachments->glow_material_a->GetFloat(PlayerAttachments::kGlowProperty); }
  // A preview prefab: the can-deploy and cannot-deploy sets with one child per slot, and a marker.
  void GivePreview(int slots) {
    auto prefab = MakeObject("preview prefab");
    for (const char* set : {"can", "cannot"}) {
      auto s = MakeObject(set, prefab->transform());
      for (int i = 0; i < slots; ++i) MakeObject("slot " + std::to_string(i), s->transform())->SetActive(false);
      s->SetActive(false);
    }
    MakeObject("marker", prefab->transform())->SetActive(false);
    prefab->SetActive(false);
    attachments->preview_prefab = prefab;
  }
  engine::GameObject& PreviewChild(int set, int slot = -1) {
    engine::Ref<engine::Transform> s = attachments->preview->GetChild(set);
    return slot < 0 ? *s->game_object() : *s->GetChild(slot)->game_object();
  }

  engine::Ref<PlayerController> player;
  engine::Ref<PlayerAttachments> attachments;
};

TEST_F(PlayerAttachmentsTest, GlowStaysOnWhileAnyRequestIsOpenAndChargesExtendTheWindow) {
  Step();  // Start balances its own request
  EXPECT_EQ(attachments->glow_count, 0);
  EXPECT_FLOAT_EQ(Glow(), 0.0f);
  attachments->AdjustGlow(true);
  attachments->AdjustGlow(true);
  attachments->AdjustGlow(false);
  EXPECT_FLOAT_EQ(Glow(), 1.0f);
  EXPECT_FLOAT_EQ(attachments->glow_material_b->GetFloat(PlayerAttachments::kGlowProperty), 1.0f);
  attachments->AdjustGlow(false);
  EXPECT_FLOAT_EQ(Glow(), 0.0f);

}

// The charge window and the periodic invulnerable cycle each hold one glow request while they run:
// the player's timers close it when they run out, also after charges into a running window.
TEST_F(PlayerAttachmentsTest, GlowFollowsTheChargeWindowAndTheCycleEffect) {
  Step();
  attachments->AddCharge(1.0f, 0);
  EXPECT_FLOAT_EQ(player->attachment_timer, 1.0f);
  EXPECT_FLOAT_EQ(Glow(), 1.0f);
  attachments->AddCharge(0.5f, 0);  // shorter: the window keeps its length
  EXPECT_FLOAT_EQ(player->attachment_timer, 1.0f);
  attachments->AddCharge(3.0f, 0);
  EXPECT_FLOAT_EQ(player->attachment_timer, 3.0f);
  EXPECT_EQ(attachments->glow_count, 1);
  player->TickSecondStatusGroup(2.0f);
  EXPECT_FLOAT_EQ(Glow(), 1.0f);
  player->TickSecondStatusGroup(1.5f);
  EXPECT_EQ(attachments->glow_count, 0);
  EXPECT_FLOAT_EQ(Glow(), 0.0f);

  // The run effect's charge goes through the attachments.
  PlayerRunHost host(player);
  host.AddAttachmentCharge(2.0f);
  EXPECT_FLOAT_EQ(player->attachment_timer, 2.0f);
  EXPECT_EQ(attachments->glow_count, 1);
  player->TickSecondStatusGroup(2.5f);
  EXPECT_EQ(attachments->glow_count, 0);

  // A cycle of 3 s every 2 s restarts inside a running effect: one request, closed at its end.
  player->cycle_duration = 3;
  player->cycle_period = 2;
  player->cycle_timer = 0.5f;
  player->TickSecondStatusGroup(1.0f);
  EXPECT_FLOAT_EQ(player->cycle_effect_timer, 2.0f);  // started, then counted down in the same frame
  EXPECT_EQ(attachments->glow_count, 1);
  player->TickSecondStatusGroup(2.5f);  // the cycle restarts while the effect still runs
  EXPECT_EQ(attachments->glow_count, 1);
  player->cycle_duration = 0;  // no further cycles
  player->TickSecondStatusGroup(3.5f);
  EXPECT_LE(player->cycle_effect_timer, 0.0f);
  EXPECT_EQ(attachments->glow_count, 0);
  EXPECT_FLOAT_EQ(Glow(), 0.0f);
}

TEST_F(PlayerAttachmentsTest, CompanionsAppearWithTheAurasAndFollowThePlayer) {
  attachments->toggle_prefab = MakeObject("toggle prefab");
  attachments->aura1_prefab = MakeObject("aura1 prefab");
  attachments->aura0_indicator = MakeObject("aura0");
  attachments->aura0_indicator->SetActive(false);
  // The prefabs were assigned after Awake: make the instances as a scene load would.
  attachments->Awake();
  auto manager = MakeWith<EnemyManager>("enemies");
  player->reference_height = 5.0f;
  player->transform()->set_position({3, 9, -4});
  Step();
  EXPECT_FALSE(attachments->aura0_indicator->active_self());
  EXPECT_TRUE(attachments->summon_driver_created);
  EXPECT_TRUE(attachments->summon_driver);

  manager->difficulty[0].aura_radius = 1.5f;
  manager->difficulty[0].slow_range_sq = 4.0f;
  Step();
  EXPECT_TRUE(attachments->aura0_indicator->active_self());
  EXPECT_EQ(attachments->aura0_indicator->transform()->local_scale(), (engine::Vector3{3, 3, 3}));
  EXPECT_TRUE(attachments->aura1_indicator->game_object()->active_self());
  Step();  // shown last frame, it follows from now on
  EXPECT_EQ(attachments->aura1_indicator->position(), (engine::Vector3{3, 3, -4}));

  attachments->SetToggleActive(true);
  EXPECT_TRUE(attachments->toggle_object->game_object()->active_self());
  EXPECT_FLOAT_EQ(attachments->toggle_material->GetFloat(PlayerAttachments::kToggleProperty), 1.0f);
  Step();
  EXPECT_EQ(attachments->toggle_object->position(), (engine::Vector3{3, 3, -4}));
  attachments->SetToggleActive(false);
  EXPECT_FALSE(attachments->toggle_object->game_object()->active_self());
  EXPECT_FLOAT_EQ(attachments->toggle_material->GetFloat(PlayerAttachments::kToggleProperty), 0.0f);
}

TEST_F(PlayerAttachmentsTest, TheTimedObjectHidesWithItsGaugeWhenItsTimeRunsOut) {
  auto hud = MakeWith<GameHud>("hud");
  hud->gaugeBar = MakeWith<HudGaugeBar>("gauges");
  hud->gaugeBar->gaugePrefab = engine::Resources::Load<HudGauge>("prefabs/hud/gauge");
  player->hud = hud;
  auto timed = MakeObject("timed");
  attachments->timed_object = timed->transform();
  attachments->timed_object_timer = 0.1f;
  Step(3);
  EXPECT_TRUE(timed->active_self());
  EXPECT_TRUE(hud->gaugeBar->mainGauges.count(GaugeKey(38)) > 0);
  Step(5);
  EXPECT_FALSE(timed->active_self());
  EXPECT_LE(attachments->timed_object_timer, 0.0f);
  EXPECT_FLOAT_EQ(hud->gaugeBar->mainGauges[GaugeKey(38)]->value, HudGauge::kHiddenValue);
}

TEST_F(PlayerAttachmentsTest, TheAimingPreviewShowsTheSlotOnTheGroundOrHidesWithoutIt) {
  MakeFloor();
  GivePreview(3);
  Step();
  ASSERT_TRUE(attachments->preview);
  player->transform()->set_position({0, 2, 0});
  player->camera_transform->set_rotation(engine::Quaternion::Euler(60, 0, 0));  // looking down ahead

  engine::Vector3 point;
  ASSERT_TRUE(attachments->AimPreview(1, point, false));
  EXPECT_NEAR(point.y, 0.0f, 1e-3f);
  EXPECT_GT(point.z, 0.0f);
  EXPECT_EQ(attachments->preview->position(), point);
  EXPECT_TRUE(PreviewChild(0).active_self());
  EXPECT_FALSE(PreviewChild(1).active_self());
  EXPECT_TRUE(PreviewChild(2).active_self());  // the marker shows with charges
  EXPECT_TRUE(PreviewChild(0, 1).active_self());
  EXPECT_FALSE(PreviewChild(0, 0).active_self());

  // No charges: the cannot-deploy set, no marker, and the preview still follows the aim.
  player->transform()->set_position({0, 2, 1});
  ASSERT_TRUE(attachments->AimPreview(2, point, true));
  EXPECT_FALSE(PreviewChild(0).active_self());
  EXPECT_TRUE(PreviewChild(1).active_self());
  EXPECT_FALSE(PreviewChild(2).active_self());
  EXPECT_TRUE(PreviewChild(1, 2).active_self());
  EXPECT_EQ(attachments->preview->position(), point);

  player->camera_transform->set_rotation(engine::Quaternion::Euler(-60, 0, 0));  // at the sky
  EXPECT_FALSE(attachments->AimPreview(2, point, false));
  EXPECT_EQ(point, engine::Vector3::zero());
  EXPECT_FALSE(attachments->preview->game_object()->active_self());

  player->skill_armed = true;
  attachments->HidePreview();
  EXPECT_FALSE(player->skill_armed);
}

TEST_F(PlayerAttachmentsTest, DeployingRegistersATowerWithTheSlotsGaugeForTheModifiedDuration) {
  auto list = MakeWith<TimedEntryList>("towers");
  Step();
  for (int slot = 0; slot < 5; ++slot) {
    auto prefab = MakeWith<TestDeployable>("deployable prefab");
    prefab->game_object()->SetActive(false);
    attachments->deployable_prefabs.push_back(prefab->game_object());
  }
  attachments->Start();
  ASSERT_EQ(attachments->deployables.size(), 5u);
  for (const auto& d : attachments->deployables) {
    auto deployable = d.As<TestDeployable>();
    ASSERT_TRUE(deployable);
    deployable->values.base_duration = 10.0f;
    deployable->values.range = 7.5f;  // a fractional radius reaches the tower whole
  }
  EXPECT_FALSE(attachments->deployables[0]->game_object()->active_self());
  RunModifiers::AddModifier(ModifierRecord(156, 5.0f, 0.0f));

  struct Case {
    int slot;
    int gauge;
    bool aim_disabled;
  };
  for (const Case& c : {Case{0, 19, false}, Case{1, 20, false}, Case{3, 22, true}, Case{4, 19, false}}) {
    SCOPED_TRACE(c.slot);
    EXPECT_FALSE(attachments->IsDeployed(c.slot));
    attachments->Deploy(c.slot, {1, 0, 2});
    const WeaponBase& deployable = *attachments->deployables[static_cast<size_t>(c.slot)];
    EXPECT_TRUE(deployable.game_object()->active_self());
    EXPECT_EQ(deployable.transform()->position(), (engine::Vector3{1, 0, 2}));
    EXPECT_EQ(std::vector<int>(deployable.upgrade_counts.begin(), deployable.upgrade_counts.end()), std::vector<int>(46, 0));
    EXPECT_EQ(deployable.deploy_slot, c.slot);
    const PlayerTower* tower = list->Find(deployable.timed_entry_id);
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->gauge_icon, c.gauge);
    EXPECT_EQ(tower->aim_disabled, c.aim_disabled);
    EXPECT_FLOAT_EQ(tower->time_left, 15.0f);
    EXPECT_FLOAT_EQ(tower->tower_range, 7.5f);
    EXPECT_EQ(tower->tower_kind, 1);
    EXPECT_EQ(static_cast<const TestDeployable&>(deployable).refreshes, 1);  // the list activated it
    EXPECT_TRUE(attachments->IsDeployed(c.slot));
  }
  attachments->RemoveDeployed(3);
  EXPECT_FALSE(attachments->IsDeployed(3));
  EXPECT_EQ(list->entries.size(), 3u);
}

}  // namespace
}  // namespace game::testing
