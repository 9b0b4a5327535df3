"""The content of the recharging weapon kinds (src/weapon_kinds/recharging_weapon.h and its kinds),
written by generate_arena.py: each kind's fields, components and child objects on its weapon prefab,
the animator controllers whose clips call the kinds' entries, the raised-hand clip of the side
mounts, and the sounds and effects the kinds name."""
import json

import recharging_kind_objects

# The charge look: the ready and the charging material of the charge part.
READY_MATERIAL = "prefabs/materials/weapon_charge_ready"
CHARGING_MATERIAL = "prefabs/materials/weapon_charge_charging"

# The side hands raise their weapons as they come up: the clip's first frame turns the hand's
# indicator on, and a recharging weapon of that hand starts charging.
HAND_RAISE = "animation/weapons/hand_raise"

# A swing reaches 3 m ahead of the hand, from 0.5 m in front of it: the enemies a melee weapon
# meets stand within that, and the same radius is the range at which the kind swings by itself.
SWING_CENTRE = [0, 0, 1.5]
SWING_RADIUS = 3.0

SOUNDS = ["StrikeStackHit", "StrikeEvolveHit", "GrenadeZoneLand", "ChainBeamDischarge", "ChainBeamDischargeBig", "DiscHum",
          "DiscCatch", "StickyBombExplode", "StompHit", "SlamHit",
          "StrikeBoostHit", "ShieldPulse", "AuraLoop",
          "AuraReady", "AuraEnd"]
EFFECTS = {"SwingTrail": 0.4, "StrikeBloom": 0.5, "StickyBombBlast": 0.6, "StompImpact": 0.5, "SlamImpact": 0.5,
           "RelaySlash": 0.4}

SOUNDS += recharging_kind_objects.SOUNDS
EFFECTS.update(recharging_kind_objects.EFFECTS)

# The evolving strike's ready look, one property per stage it lights.
STAGE_MATERIAL = "prefabs/materials/weapon_charge_stages"


def obj(path):
    return {"object": path}


def asset(path):
    return {"asset": path}


def ev(time, function, value=None):
    e = {"time": time, "function": function}
    if value is not None:
        e.update({"int_parameter": value, "has_int": True})
    return e


def attack_controller(write, slug, length, events):
    """A weapon's attack: the attack bool starts the clip from rest; it plays once and goes back."""
    write(f"animation/weapons/{slug}.json", {"asset": "RuntimeAnimatorController", "fields": {
        "parameters": [{"name": "Attack", "type": "Bool"}, {"name": "Level", "type": "Int"}],
        "layers": [{"name": "Base", "default_state": "Rest", "states": [
            {"name": "Rest", "length": 1, "loop": True},
            {"name": "Attack", "length": length, "events": events}],
            "transitions": [{"from": "Rest", "to": "Attack", "conditions": [{"parameter": "Attack", "mode": "If"}]},
                            {"from": "Attack", "to": "Rest", "has_exit_time": True, "exit_time": 1}]}]}})
    return asset(f"animation/weapons/{slug}")


# Each kind's attack clip: its length in seconds and the entries it calls at its key frames.
# The swing opens its hit window a third of the way in, closes it past the middle and, at its end,
# re-arms the weapon (ChargeStarted), which the charge started by the discharge then makes ready.
# A strike is quicker: its window opens at 0.35 and its effect goes with the window.
CONTROLLERS = {
    "swing": (0.6, [ev(0.3, "EnableHitZone"), ev(0.6, "DisableHitZone"), ev(0.95, "ChargeStarted")]),
    "strike": (0.5, [ev(0.35, "EnableHitZone"), ev(0.65, "DisableHitZone"), ev(0.95, "ChargeStarted")]),
    "strike_effect": (0.5, [ev(0.35, "EnableHitZone"), ev(0.65, "HideEffect"), ev(0.65, "DisableHitZone"),
                            ev(0.95, "ChargeStarted")]),
}
CONTROLLERS["shot"] = (0.5, [ev(0.9, "ChargeStarted")])
KIND_CONTROLLER = {"SwingWeapon": "swing", "StackingStrikeWeapon": "strike", "EvolvingStrikeWeapon": "strike_effect",
                   "ChargedShotWeapon": "shot"}
# The kinds' pooled projectiles: the prefab and how many the pool holds ready.
CHARGED_BOLT = "prefabs/weapons/projectiles/charged_bolt"
ZONE_GRENADE = "prefabs/weapons/projectiles/ground_zone_grenade"
KIND_POOLS = {"ChargedShotWeapon": (CHARGED_BOLT, 4), "ZoneGrenadeWeapon": (ZONE_GRENADE, 4)}
KIND_CONTROLLER["ZoneGrenadeWeapon"] = "shot"
# The chain flies out, its zone hits on the way out and again on the way back, and it is home at the end.
CONTROLLERS["chain"] = (0.8, [ev(0.2, "OpenWindow"), ev(0.5, "ClearHits"), ev(0.8, "CloseWindow"),
                              ev(0.95, "ChargeStarted")])
KIND_CONTROLLER["ChainBeamWeapon"] = "chain"
# The throw lets the disc go halfway through; its catch, not the clip, starts the charge again.
CONTROLLERS["throw"] = (0.4, [ev(0.5, "LaunchDisc")])
KIND_CONTROLLER["DiscThrowWeapon"] = "throw"
# The hit-window strikes: the slam hides its effect after the window; the relay passes its charge
# on once the window has closed; the critical strike's window is one shot.
CONTROLLERS["slam"] = (0.6, [ev(0.3, "HitStart"), ev(0.6, "HitEnd"), ev(0.7, "EffectOff"), ev(0.95, "ChargeStarted")])
CONTROLLERS["strike_window"] = (0.5, [ev(0.35, "HitStart"), ev(0.65, "HitEnd"), ev(0.95, "ChargeStarted")])
CONTROLLERS["relay"] = (0.5, [ev(0.35, "HitStart"), ev(0.65, "HitEnd"), ev(0.75, "Relay"), ev(0.95, "ChargeStarted")])
CONTROLLERS["crit_shot"] = (0.4, [ev(0.4, "Shot"), ev(0.95, "ChargeStarted")])
KIND_CONTROLLER.update({"SlamWeapon": "slam", "StrikeBoostWeapon": "strike_window", "RelayStrikeWeapon": "relay",
                        "CritStrikeWeapon": "crit_shot"})
# The kinds that strike through the hit zone while their attack holds it open.
HIT_WINDOW_KINDS = {"SwingWeapon", "StackingStrikeWeapon", "EvolvingStrikeWeapon", "SlamWeapon", "StrikeBoostWeapon",
                    "RelayStrikeWeapon", "SwingShotWeapon"}
# The swing that shoots at the highest level swings as the plain swing does, with a bolt in its pool.
KIND_CONTROLLER["SwingShotWeapon"] = "swing"
# The volley's clip lasts its burst; its bolts leave to the side of the view and home in on
# the nearest enemy.
CONTROLLERS["volley"] = (1.3, [ev(0.95, "AttackOff"), ev(0.95, "HitColliderOff")])
KIND_CONTROLLER["VolleyWeapon"] = "volley"
# The shield pulse's clip only shows it; its durations per level.
CONTROLLERS["pulse"] = (0.5, [])
KIND_CONTROLLER["ShieldPulseWeapon"] = "pulse"
PULSE_DURATIONS = [4.0, 4.5, 5.0, 5.5, 6.0]
KIND_CONTROLLER["BeamSweepWeapon"] = "pulse"
# The aura: seconds it may stay on and the share of them that drains back per second, per level.
KIND_CONTROLLER["AuraWeapon"] = "pulse"
AURA_DURATIONS = [3.0, 3.5, 4.0, 4.5, 5.0]
AURA_DRAIN = [0.2, 0.2, 0.25, 0.25, 0.3]
AURA_FILL = "prefabs/materials/weapon_aura_fill"
CRIT_BOLT = "prefabs/weapons/projectiles/crit_bolt"
KIND_POOLS["CritStrikeWeapon"] = (CRIT_BOLT, 4)
KIND_POOLS["SwingShotWeapon"] = (CRIT_BOLT, 4)
# The sticky bomb and its bomblets; the bomb needs no attack clip, its throw and blast are its own.
STICKY_BOMB = "prefabs/weapons/projectiles/sticky_bomb"
BOMBLET = "prefabs/weapons/projectiles/cluster_bomblet"
KIND_POOLS["StickyBombWeapon"] = (STICKY_BOMB, 3)
RECHARGING_KINDS = set(KIND_CONTROLLER) | {"StickyBombWeapon"}
DISC_TINT = "prefabs/materials/weapon_disc_tint"
# The seven elements' tints: fire, frost, poison, shock, bleed, void and the black one.
ELEMENT_COLOURS = [[1, 0.4, 0.1, 1], [0.5, 0.8, 1, 1], [0.4, 1, 0.3, 1], [1, 1, 0.3, 1], [0.8, 0.1, 0.1, 1],
                   [0.6, 0.2, 0.9, 1], [0.1, 0.1, 0.1, 1]]
# The ground zone at levels 0 to 4: its radius and its seconds of life; level-4 hits add 2 s each.
ZONE_LEVELS = [(3.0, 4.0), (3.25, 4.5), (3.5, 5.0), (3.75, 5.5), (4.0, 6.0)]
ZONE_LIFE_BONUS = 2.0


def write_content(write):
    write(READY_MATERIAL + ".json", {"asset": "Material", "fields": {
        "shader": "WeaponBody", "colors": [{"name": "_Color", "value": [0.3, 1.0, 0.5, 1]}]}})
    write(CHARGING_MATERIAL + ".json", {"asset": "Material", "fields": {
        "shader": "WeaponBody", "colors": [{"name": "_Color", "value": [0.35, 0.35, 0.4, 1]}]}})
    write(STAGE_MATERIAL + ".json", {"asset": "Material", "fields": {
        "shader": "WeaponBody", "colors": [{"name": "_Color", "value": [0.3, 1.0, 0.5, 1]}],
        "floats": [{"name": f"_Stage{k}", "value": 0} for k in (1, 2, 3)]}})
    sphere = lambda radius: {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": radius}}  # noqa: E731
    look = {"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}}
    # The bomb rests on the floor where it lands (a solid core), and its wider trigger catches the
    # enemy it flies past, which it sticks to.
    write(STICKY_BOMB + ".json", {"prefab": {"name": "StickyBomb", "layer": 13, "components": [
        {"type": "StickyBomb", "fields": {"body": obj("StickyBomb")}},
        {"type": "Rigidbody", "fields": {"is_kinematic": False, "use_gravity": True}},
        {"type": "SphereCollider", "fields": {"is_trigger": False, "radius": 0.15}}, look],
        "children": [{"name": "Catch", "layer": 13, "components": [sphere(0.6)]}]}})
    # Bomblets go off on the enemies they roll into.
    write(BOMBLET + ".json", {"prefab": {"name": "ClusterBomblet", "layer": 13, "components": [
        {"type": "ClusterBomblet", "fields": {"launch_speed": 6.0, "body": obj("ClusterBomblet"),
                                              "trigger_tags": ["Enemy", "EnemyPart"]}},
        {"type": "Rigidbody", "fields": {"is_kinematic": False, "use_gravity": True}}, sphere(0.25), look]}})
    write(AURA_FILL + ".json", {"asset": "Material", "fields": {
        "shader": "WeaponBody", "floats": [{"name": "_Fill", "value": 0}]}})
    write(DISC_TINT + ".json", {"asset": "Material", "fields": {
        "shader": "WeaponBody", "colors": [{"name": "_Color", "value": [0.8, 0.8, 0.85, 1]},
                                           {"name": "_Tint", "value": [1, 1, 1, 1]}]}})
    write(HAND_RAISE + ".json", {"asset": "RuntimeAnimatorController", "fields": {
        "parameters": [], "layers": [{"name": "Base", "default_state": "Raise", "states": [
            {"name": "Raise", "length": 0.4, "events": [ev(0.0, "Set", 1)]}], "transitions": []}]}})
    # The charged bolt flies the arc the firing routine aims and ends on the first thing it meets.
    write(CHARGED_BOLT + ".json", {"prefab": {"name": "ChargedBolt", "layer": 13, "components": [
        {"type": "WeaponProjectile", "fields": {"motion": "Aimed", "use_gravity": True, "face_velocity": True}},
        {"type": "Rigidbody", "fields": {"is_kinematic": False, "use_gravity": True}},
        {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": 0.3}},
        {"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}}]}})
    # The critical strike's bolt flies straight along the view.
    write(CRIT_BOLT + ".json", {"prefab": {"name": "CritBolt", "layer": 13, "components": [
        {"type": "WeaponProjectile", "fields": {"motion": "Aimed", "use_gravity": False, "face_velocity": True}},
        {"type": "Rigidbody", "fields": {"is_kinematic": True, "use_gravity": False}},
        {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": 0.3}},
        {"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}}]}})
    write(ZONE_GRENADE + ".json", {"prefab": {"name": "GroundZoneGrenade", "layer": 13, "components": [
        {"type": "GroundZoneProjectile", "fields": {
            "motion": "Aimed", "use_gravity": True, "face_velocity": True,
            "flight_visual": obj("GroundZoneGrenade/Flight"), "zone": obj("GroundZoneGrenade/Zone"),
            "zone_audio": obj("GroundZoneGrenade/Zone"),
            "zone_levels": [{"size": size, "life": life} for size, life in ZONE_LEVELS]}},
        {"type": "Rigidbody", "fields": {"is_kinematic": False, "use_gravity": True}},
        {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": 0.3}}],
        "children": [
            {"name": "Flight", "components": [
                {"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}}]},
            {"name": "Zone", "active": False, "components": [
                {"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}},
                {"type": "AudioSource"}]}]}})
    for slug, (length, events) in CONTROLLERS.items():
        attack_controller(write, slug, length, events)
    write_stomp_mount(write)
    recharging_kind_objects.write_content(write, attack_controller)


def hit_zone(root):
    """The trigger sphere a strike hits with, held off until the attack opens it."""
    return {"name": "HitZone", "layer": 13, "transform": {"position": SWING_CENTRE}, "components": [
        {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": SWING_RADIUS}},
        {"type": "Rigidbody", "fields": {"is_kinematic": True, "use_gravity": False}},
        {"type": "WeaponHitTrigger", "fields": {"owner": obj(root)}}]}


def charge_parts(root, controller):
    """What every recharging kind's prefab has: the charge part and its looks, the effect point at
    the muzzle, and the animator of its attack clip (none without a clip)."""
    fields = {"charge_renderer": obj(root + "/Model/Charge"),
              "ready_material": asset(READY_MATERIAL), "charging_material": asset(CHARGING_MATERIAL),
              "effect_point": obj(root + "/Model/Muzzle")}
    components = []
    if controller:
        fields["animator"] = obj(root)
        components.append({"type": "Animator", "fields": {"controller": asset("animation/weapons/" + controller)}})
    model_children = [{"name": "Charge", "components": [
        {"type": "MeshRenderer", "fields": {"materials": [asset(CHARGING_MATERIAL)]}}]}]
    return fields, components, model_children


def kind_content(cls, root):
    """What the prefab of a recharging kind adds to the plain weapon prefab: fields of the kind's
    component, components of the root and children; None for other classes."""
    if cls == "StompZoneWeapon":
        return {"fields": {"zone_marker": obj(root + "/Marker")}, "children": [{"name": "Marker"}]}
    if cls in recharging_kind_objects.KINDS:
        return recharging_kind_objects.kind_content(cls, root)
    if cls not in RECHARGING_KINDS:
        return None
    fields, components, model_children = charge_parts(root, KIND_CONTROLLER.get(cls))
    children = []
    if cls == "ChainBeamWeapon":
        fields.update({"hit_collider": obj(root + "/HitZone"), "hit_zone": obj(root + "/HitZone"),
                       "chain_root": obj(root + "/Chain"), "chain_effect": obj(root + "/Chain/Links")})
        children.append(hit_zone(root))
        children.append({"name": "Chain", "children": [{"name": "Links", "active": False, "components": [
            {"type": "VisualEffect"}], "children": [{"name": f"Link{i}"} for i in range(4)]}]})
        recharging_kind_objects.add_contact_zone(cls, root, children[-1]["children"][0])
    if cls == "DiscThrowWeapon":
        mesh = lambda name: {"name": name, "components": [  # noqa: E731
            {"type": "MeshRenderer", "fields": {"materials": [asset(DISC_TINT)]}}]}
        fields.update({"disc": obj(root + "/Disc"), "held_model": obj(root + "/Model/Held"),
                       "element_extra_a": obj(root + "/Model/Held/ExtraA"),
                       "element_extra_b": obj(root + "/Disc/Spin/ExtraB"),
                       "return_point": obj(root + "/Model/Muzzle"), "base_material": asset(DISC_TINT),
                       "glow_renderer": obj(root + "/Model/Held"), "second_tint_renderer": obj(root + "/Disc/Spin"),
                       "state_renderer": obj(root + "/Model/Charge"), "element_colours": ELEMENT_COLOURS,
                       "hit_zone": obj(root + "/Disc/HitZone")})
        held = mesh("Held")
        held["children"] = [dict(mesh("ExtraA"), active=False)]
        model_children.append(held)
        spin = mesh("Spin")
        spin["children"] = [dict(mesh("ExtraB"), active=False)]
        zone = hit_zone(root)
        zone["transform"] = {"position": [0, 0, 0]}
        zone["components"][0]["fields"]["radius"] = 1.5
        children.append({"name": "Disc", "active": False, "children": [spin, zone]})
    if cls in HIT_WINDOW_KINDS:
        fields.update({"hit_collider": obj(root + "/HitZone"), "hit_zone": obj(root + "/HitZone")})
        children.append(hit_zone(root))
    if cls in KIND_POOLS:
        projectile, count = KIND_POOLS[cls]
        fields.update({"pool_prefab": asset(projectile), "pool_prewarm_count": count})
    if cls == "ChargedShotWeapon":
        fields["ready_particles"] = obj(root + "/Model/ReadyGlow")
        model_children.append({"name": "ReadyGlow", "components": [
            {"type": "ParticleSystem", "fields": {"loop": True, "duration": 1.0, "play_on_awake": False}},
            {"type": "ParticleSystemRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}}]})
    if cls == "ShieldPulseWeapon":
        fields.update({"pulse_particles": obj(root + "/Model/Pulse"), "pulse_durations": PULSE_DURATIONS})
        model_children.append({"name": "Pulse", "components": [
            {"type": "ParticleSystem", "fields": {"loop": True, "duration": 1.0, "play_on_awake": False}},
            {"type": "ParticleSystemRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}}]})
    if cls == "BeamSweepWeapon":
        fields.update({"beam_particles": obj(root + "/Model/BeamParticles"), "beam": obj(root + "/Beam"),
                       "beam_origin": obj(root + "/Model/Muzzle")})
        # At the highest level the sweep hands the run a blast that grows with it, every ten seconds.
        fields["level_effect"] = {"type": "PeriodicEffect", "fields": {"event_id": 12, "type": "ScaledBlast", "period": 10.0}}
        model_children.append({"name": "BeamParticles", "components": [
            {"type": "ParticleSystem", "fields": {"loop": True, "duration": 1.5, "play_on_awake": False}},
            {"type": "ParticleSystemRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}}]})
        children.append({"name": "Beam", "active": False, "components": [
            {"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}}]})
    if cls == "AuraWeapon":
        fields.update({"channel_durations": AURA_DURATIONS, "drain_rates": AURA_DRAIN,
                       "aura_materials": [asset(AURA_FILL), asset(CHARGING_MATERIAL), asset(AURA_FILL)],
                       "aura_effect": obj(root + "/AuraEffect"), "hit_collider": obj(root + "/AuraSphere")})
        children.append({"name": "AuraSphere", "layer": 13, "transform": {"position": [0, 0, 0.5]}, "components": [
            {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": 3.5}}]})
        children.append({"name": "AuraEffect", "active": False, "components": [
            {"type": "ParticleSystem", "fields": {"loop": True, "duration": 1.0, "play_on_awake": True}},
            {"type": "ParticleSystemRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}}]})
    if cls == "StickyBombWeapon":
        fields["bomblet_prefab"] = asset(BOMBLET)
    if cls == "ZoneGrenadeWeapon":
        fields["zone_life_bonus"] = ZONE_LIFE_BONUS
    if cls == "EvolvingStrikeWeapon":
        fields.update({"stage_material": asset(STAGE_MATERIAL), "effect_name": "StrikeBloom"})
    return {"fields": fields, "components": components, "children": children, "model_children": model_children}


# The stomp's mount plays one of five stomps on its trigger; the end of each re-arms the weapon.
STOMP_MOUNT = "animation/weapons/stomp_mount"
STOMP_TRIGGERS = [f"Stomp{n}" for n in range(4, 9)]
# The same hand throws the thrown zone's body and the decoy with one of three throws. A throw
# starts only from rest, so that it never cuts a stomp short of its re-arm at the clip's end.
THROW_TRIGGERS = [f"Fire{n}" for n in range(1, 4)]


def write_stomp_mount(write):
    write(STOMP_MOUNT + ".json", {"asset": "RuntimeAnimatorController", "fields": {
        "parameters": [{"name": t, "type": "Trigger"} for t in ["Equip"] + STOMP_TRIGGERS + THROW_TRIGGERS],
        "layers": [{"name": "Base", "default_state": "Rest", "states": [
            {"name": "Rest", "length": 1, "loop": True}, {"name": "Equip", "length": 0.3}] + [
            {"name": t, "length": 0.9, "events": [ev(0.95, "RearmLinkedWeapon")]} for t in STOMP_TRIGGERS] + [
            {"name": t, "length": 0.4} for t in THROW_TRIGGERS],
            "transitions": [{"from": "Any", "to": t, "conditions": [{"parameter": t, "mode": "If"}]}
                            for t in ["Equip"] + STOMP_TRIGGERS] +
            [{"from": "Rest", "to": t, "conditions": [{"parameter": t, "mode": "If"}]} for t in THROW_TRIGGERS] +
            [{"from": t, "to": "Rest", "has_exit_time": True, "exit_time": 1}
             for t in ["Equip"] + STOMP_TRIGGERS + THROW_TRIGGERS]}]}})


def side_mount_components(side):
    """The raised hand of a side group's mount: its indicator and its raise clip."""
    return [{"type": "HandIndicator", "fields": {"side": side}},
            {"type": "Animator", "fields": {"controller": asset(HAND_RAISE)}}]


if __name__ == "__main__":
    print(json.dumps(CONTROLLERS, indent=1))
