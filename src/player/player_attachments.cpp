/*
 * Builds the player's companion objects from prefabs and runs their looks, timers and ground
 * deployments. Awake and Start make the instances inactive; Update then moves them, switches on
 * the auras, ticks the summon driver and counts the timed object down. For a deployment,
 * AimPreview finds the ground point and Deploy registers the slot's weapon with the timed entry
 * list. The entry's id stays on the weapon, which is how IsDeployed and RemoveDeployed find it
 * again. The player, HUD, enemy manager and entry list are looked up at each use, because each may
 * be absent.
 */
#include "src/player/player_attachments.h"

#include <algorithm>
#include <string>

#include "engine/app/debug.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/physics/physics_query.h"
#include "src/arena/timed_entry_list.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/sound_player.h"
#include "src/enemies/enemy_manager.h"
#include "src/hud/game_hud.h"
#include "src/hud/hud_gauge_bar.h"
#include "src/player/player_controller.h"
#include "src/run/run_modifiers.h"
#include "src/weapons/trigger_hit_zones.h"
#include "src/weapons/weapon_base.h"

namespace game {

namespace {

// The HUD gauge of a deployment by ability slot.
int DeployGauge(int slot) {
  switch (slot) {
    case 1: return 20;
    case 2: return 21;
    case 3: return 22;
    default: return 19;
  }
}

void PlaySound(std::string_view name) {
  if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->PlaySound(std::string(name), 0, 1.0f);
}

// Does nothing when the wanted child is already active, so a call repeated every frame does not
// switch objects off and on. This relies on one child at most being active at a time. A missing
// child leaves the set as it was.
void ShowOnly(engine::Transform& set, int child) {
  engine::Ref<engine::Transform> wanted = set.GetChild(child);
  if (!wanted || wanted->game_object()->active_self()) return;
  for (int i = 0; i < set.child_count(); ++i) set.GetChild(i)->game_object()->SetActive(false);
  wanted->game_object()->SetActive(true);
}

// Null for a missing child, so AimPreview still works with a preview that lacks one of its parts.
engine::GameObject* ChildObject(engine::Transform& t, int i) {
  engine::Ref<engine::Transform> c = t.GetChild(i);
  return c ? c->game_object().get() : nullptr;
}

// Where companions follow the player: its x and z at the reference height, 2 below it.
engine::Vector3 FollowPoint(const PlayerController& player) {
  const engine::Vector3 p = player.transform()->position();
  // The player's own y is left out, so companions stay level while he jumps. With the default
  // reference height of 2 they sit at y 0.
  return {p.x, player.reference_height - 2.0f, p.z};
}

}  // namespace

// Accepts null, so callers can pass a material reference that was never assigned.
void PlayerAttachments::SetFloatOn(engine::Material* material, std::string_view property, float value) {
  if (material != nullptr) material->SetFloat(property, value);
}

// Both instances are made at the origin and hidden at once; their place there does not matter,
// since Update moves them to the follow point while they are in use.
void PlayerAttachments::Awake() {
  if (toggle_prefab) {
    engine::Ref<engine::GameObject> made =
        engine::Object::Instantiate(toggle_prefab, engine::Vector3::zero(), engine::Quaternion::identity());
    toggle_object = made->transform();
    made->SetActive(false);
  }
  if (aura1_prefab) {
    engine::Ref<engine::GameObject> made =
        engine::Object::Instantiate(aura1_prefab, engine::Vector3::zero(), engine::Quaternion::identity());
    aura1_indicator = made->transform();
    made->SetActive(false);
  }
}

void PlayerAttachments::Start() {
  // The pair leaves the count unchanged but writes the resulting glow into both materials, so with
  // no request open a glow left over in them is cleared.
  AdjustGlow(true);
  AdjustGlow(false);
  deployables.clear();
  for (const engine::Ref<engine::GameObject>& prefab : deployable_prefabs) {
    engine::Ref<engine::GameObject> made = prefab ? engine::Object::Instantiate(prefab) : engine::Ref<engine::GameObject>{};
    engine::Ref<WeaponBase> weapon = made ? made->GetComponent<WeaponBase>() : engine::Ref<WeaponBase>{};
    if (made && !weapon) engine::Debug::LogError("player attachments: a deployable prefab has no weapon component");
    if (made) made->SetActive(false);
    // The slot keeps its place in the list even without a weapon, so slots stay aligned.
    deployables.push_back(weapon);
  }
  if (preview_prefab) {
    engine::Ref<engine::GameObject> made = engine::Object::Instantiate(preview_prefab);
    preview = made->transform();
    made->SetActive(false);
  }
}

void PlayerAttachments::Update() {
  const float dt = engine::Time::delta_time();
  if (!summon_driver_created) {
    summon_driver = std::make_unique<SummonDriver>();
    summon_driver->Init();
    summon_driver_created = true;
  }
  const PlayerController* player = PlayerController::Current();
  const EnemyManager* manager = GameState::enemy_manager.get();
  // Only the first difficulty entry is read, for the burn aura and the slow range alike; without a
  // manager or an entry neither indicator can appear.
  const EnemyDifficulty* aura =
      manager != nullptr && !manager->difficulty.empty() ? &manager->difficulty.front() : nullptr;
  // The active test makes this a single switch-on: the sound plays once and the scale is taken
  // from the radius at that moment. The scale is a diameter, so a radius of 3 gives 6.
  if (aura != nullptr && aura0_indicator && !aura0_indicator->active_self() && aura->aura_radius > 0.0f) {
    aura0_indicator->SetActive(true);
    aura0_indicator->transform()->set_local_scale(engine::Vector3::one() * (aura->aura_radius * 2.0f));
    PlaySound(kAura0Sound);
  }
  if (toggle_on && toggle_object && player != nullptr) toggle_object->set_position(FollowPoint(*player));
  if (aura != nullptr && aura1_indicator && aura->slow_range_sq > 0.0f) {
    if (aura1_indicator->game_object()->active_self()) {
      if (player != nullptr) aura1_indicator->set_position(FollowPoint(*player));
    } else {
      aura1_indicator->game_object()->SetActive(true);
      PlaySound(kAura1Sound);
    }
  }
  // The driver exists from the first update, but it ticks only while the summon modifier is found
  // with a non-zero stat key.
  if (summon_driver && RunModifiers::FindActiveModifier(kModSummonSkill).stat_key != 0) summon_driver->Tick();
  if (timed_object_timer > 0.0f) {
    timed_object_timer -= dt;
    HudGaugeBar* gauges = player != nullptr && player->hud ? player->hud->gaugeBar.get() : nullptr;
    // The gauge is written before the end test, so on the last frame it is updated and then
    // hidden. With 0.01 s left and a frame of 0.02 s the timer ends at -0.01, and the block is
    // skipped from the next frame on.
    if (gauges != nullptr) gauges->SetGaugeTimed(kTimedObjectGauge, timed_object_timer, kTimedObjectGauge, kTimedGaugeMode);
    if (timed_object_timer <= 0.0f) {
      if (timed_object) timed_object->game_object()->SetActive(false);
      if (gauges != nullptr) gauges->HideGauge(kTimedObjectGauge);
    }
  }
}

// Each call with true needs one matching call with false. Two requests and one release leave the
// count at 1 and the glow on; the second release brings it to 0 and puts it out.
void PlayerAttachments::AdjustGlow(bool up) {
  glow_count += up ? 1 : -1;
  const float glow = glow_count > 0 ? 1.0f : 0.0f;
  SetFloatOn(glow_material_a.get(), kGlowProperty, glow);
  SetFloatOn(glow_material_b.get(), kGlowProperty, glow);
}

void PlayerAttachments::AddCharge(float seconds, int /*value*/) {
  PlayerController* player = PlayerController::Current();
  if (player == nullptr || seconds <= 0.0f) return;
  // Must be read before the timer is raised, since afterwards the timer is always above zero and
  // no glow request would be opened. With 2 s left, a charge of 5 s makes it 5, a charge of 1 s
  // leaves 2, and neither opens a second request.
  const bool running = player->attachment_timer > 0.0f;
  player->attachment_timer = std::max(player->attachment_timer, seconds);
  if (!running) AdjustGlow(true);
}

// Runs in full even when the state does not change, so a call with false also resets the material
// and stops the sound when the toggle was already off.
void PlayerAttachments::SetToggleActive(bool on) {
  toggle_on = on;
  if (toggle_object) toggle_object->game_object()->SetActive(on);
  if (SoundPlayer* sounds = GameState::sound_player.get()) {
    if (on) sounds->PlaySound(std::string(kToggleSound), 0, 1.0f);
    else sounds->StopSound(std::string(kToggleSound));
  }
  SetFloatOn(toggle_material.get(), kToggleProperty, on ? 1.0f : 0.0f);
}

void PlayerAttachments::SetAltObjectActive(bool on) {
  // The early return on an unchanged state means the zone is released once per hiding, not on each
  // repeated call with false.
  if (!alt_object || alt_object->active_self() == on) return;
  if (!on && alt_damage_source) alt_damage_source->zone.Release();
  alt_object->SetActive(on);
}

// Meant to be called repeatedly while aiming: it shows the preview, picks the set and the slot's
// child, then casts for the ground. The point is zeroed first, so a caller that gets false holds
// the zero vector, not an old aim.
bool PlayerAttachments::AimPreview(int slot, engine::Vector3& point, bool no_charges) {
  point = engine::Vector3::zero();
  if (!preview) return false;
  engine::GameObject& shown = *preview->game_object();
  if (!shown.active_self()) shown.SetActive(true);
  engine::GameObject* can = ChildObject(*preview, 0);
  engine::GameObject* cannot = ChildObject(*preview, 1);
  engine::GameObject* marker = ChildObject(*preview, 2);
  engine::GameObject* used = nullptr;
  if (!no_charges) {
    // The other set and the marker change only when the wanted set is not yet active, that is, on
    // the first call and when the charge state flips.
    if (can != nullptr && !can->active_self()) {
      can->SetActive(true);
      if (cannot != nullptr) cannot->SetActive(false);
      if (marker != nullptr) marker->SetActive(true);
    }
    used = can;
  } else {
    if (cannot != nullptr && !cannot->active_self()) {
      cannot->SetActive(true);
      if (can != nullptr) can->SetActive(false);
      if (marker != nullptr) marker->SetActive(false);
    }
    used = cannot;
  }
  if (used != nullptr) ShowOnly(*used->transform(), slot);

  const PlayerController* player = PlayerController::Current();
  const engine::Transform* camera = player != nullptr ? player->camera_transform.get() : nullptr;
  if (player == nullptr || camera == nullptr) {
    shown.SetActive(false);
    return false;
  }
  engine::Vector3 direction = camera->forward();
  // A forward vector too short to normalise becomes zero instead of being divided by a length near
  // zero.
  direction = direction.magnitude() > 1e-5f ? direction.normalized() : engine::Vector3::zero();
  engine::RaycastHit hit;
  // The ray starts at the player's position, not at the camera, and takes only its direction from
  // the camera. It is tested against the ground mask alone and ends after 30 units.
  if (engine::Physics::Raycast(player->transform()->position(), direction, hit, kAimRange, EnemyManager::ground_mask())) {
    preview->set_position(hit.point);
    point = hit.point;
    return true;
  }
  if (shown.active_self()) shown.SetActive(false);
  return false;
}

// An index out of range or a slot without a weapon is ignored. The same weapon object serves every
// deployment of its slot, so it is shown, moved and given zeroed upgrade counts each time before
// its tower values are read.
void PlayerAttachments::Deploy(int slot, engine::Vector3 point) {
  if (slot < 0 || slot >= static_cast<int>(deployables.size()) || !deployables[static_cast<size_t>(slot)]) return;
  WeaponBase& deployable = *deployables[static_cast<size_t>(slot)];
  deployable.game_object()->SetActive(true);
  deployable.transform()->set_position(point);
  deployable.upgrade_counts.assign(WeaponBase::kUpgradeCount, 0);
  const WeaponBase::DeploymentValues values = deployable.GetDeploymentValues();
  PlayerTower tower;
  tower.tower_origin = values.origin;
  tower.tower_head = values.head;
  tower.tower_range = values.range;
  // The weapon's base duration is passed through the turret lifetime modifier here, once, so the
  // entry starts with its final time.
  tower.time_left = RunModifiers::GetModifiedStat(values.base_duration, kModTurretLifetime, true);
  tower.tower_weapon = deployables[static_cast<size_t>(slot)];
  tower.tower_kind = 1;  // a turret: the list activates its weapon
  tower.aim_disabled = slot == 3;
  tower.gauge_icon = DeployGauge(slot);
  TimedEntryList* list = GameState::timed_entry_list.get();
  if (list == nullptr) {
    engine::Debug::LogError("player attachments: no timed entry list in the scene; the deployable does not run");
    return;
  }
  // The list hands out the id; keeping it on the weapon ties the slot to its entry.
  deployable.timed_entry_id = list->AddTimedEntry(tower).tower_id;
  deployable.deploy_slot = slot;
}

void PlayerAttachments::GlowDeployables(float seconds) {
  for (const engine::Ref<WeaponBase>& deployable : deployables) {
    if (deployable) deployable->StartAbilityGlow(seconds);
  }
}

void PlayerAttachments::HidePreview() {
  if (preview) preview->game_object()->SetActive(false);
  if (PlayerController* player = PlayerController::Current()) player->skill_armed = false;
}

void PlayerAttachments::RemoveDeployed(int slot) {
  if (slot < 0 || slot >= static_cast<int>(deployables.size()) || !deployables[static_cast<size_t>(slot)]) return;
  WeaponBase& deployable = *deployables[static_cast<size_t>(slot)];
  if (TimedEntryList* list = GameState::timed_entry_list.get()) list->RemoveEntry(deployable.timed_entry_id);
  // The slot may be deployed again.
  deployable.timed_entry_id = 0;
}

bool PlayerAttachments::IsDeployed(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(deployables.size()) || !deployables[static_cast<size_t>(slot)]) return false;
  const int id = deployables[static_cast<size_t>(slot)]->timed_entry_id;
  const TimedEntryList* list = GameState::timed_entry_list.get();
  // The id alone is not enough: it stays on the weapon when the entry leaves the list by other
  // means than RemoveDeployed, so the list has to confirm it. Zero means no entry.
  return id != 0 && list != nullptr && list->Find(id) != nullptr;
}

// Holds the references assigned from outside. What Awake, Start and Update make or count
// themselves, such as the deployables, the preview and the timers, is left out.
const engine::FieldTable<PlayerAttachments> PlayerAttachments::fields{
    {"glow_material_a", &PlayerAttachments::glow_material_a},
    {"glow_material_b", &PlayerAttachments::glow_material_b},
    {"alt_object", &PlayerAttachments::alt_object},
    {"alt_damage_source", &PlayerAttachments::alt_damage_source},
    {"fx_object_1", &PlayerAttachments::fx_object_1},
    {"toggle_prefab", &PlayerAttachments::toggle_prefab},
    {"aura0_indicator", &PlayerAttachments::aura0_indicator},
    {"aura1_prefab", &PlayerAttachments::aura1_prefab},
    {"fx_object_2", &PlayerAttachments::fx_object_2},
    {"fx_object_3", &PlayerAttachments::fx_object_3},
    {"fx_object_4", &PlayerAttachments::fx_object_4},
    {"fx_object_5", &PlayerAttachments::fx_object_5},
    {"fx_object_6", &PlayerAttachments::fx_object_6},
    {"toggle_material", &PlayerAttachments::toggle_material},
    {"timed_object", &PlayerAttachments::timed_object},
    {"preview_prefab", &PlayerAttachments::preview_prefab},
    {"deployable_prefabs", &PlayerAttachments::deployable_prefabs},
    {"flash_material", &PlayerAttachments::flash_material},
    {"boost_material", &PlayerAttachments::boost_material},
    {"aura_particles", &PlayerAttachments::aura_particles}};

ENGINE_COMPONENT(PlayerAttachments);

}  // namespace game
