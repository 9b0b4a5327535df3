#include "src/weapon_kinds/rapid_laser_weapon.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"

namespace game {

const engine::FieldTable<RapidLaserWeapon> RapidLaserWeapon::fields{TurretWeapon::fields,
                                                                    {{"laser_line", &RapidLaserWeapon::laser_line}}};
ENGINE_COMPONENT(RapidLaserWeapon);

void RapidLaserWeapon::ExtraHookA() { Shoot(true, 0, false, false, 0, false, 0, true, muzzle); }

bool RapidLaserWeapon::DrawShotVisual(engine::Vector3 /*from*/, engine::Vector3 to, engine::Color /*color*/,
                                      int /*count*/, int /*column*/) {
  if (!laser_line) return true;
  laser_line->game_object()->SetActive(true);
  if (fire_audio && !fire_audio->is_playing()) fire_audio->Play();
  // Measured from the line's own place: the model is one unit long from its base.
  const float d = engine::Vector3::Distance(laser_line->position(), to);
  laser_line->set_local_scale({kLineWidth, kLineWidth, d * 0.5f});
  laser_line->LookAt(to);
  return true;
}

}  // namespace game
