"""The arena content of the later enemy kinds and of the player's allied units, written by
generate_arena.py (which imports this module): their prefabs, animator controllers, projectiles and
effects, the pools the arena's enemy manager adds for them, and the scene objects every arena holds
for them. The table generator reads the kinds' records from here too."""
import math

import level_machines


def setup(write, asset, obj, ev, trig, on_exit):
    """Takes the arena generator's writers, so that this module writes the same way."""
    globals().update(write=write, asset=asset, obj=obj, ev=ev, trig=trig, on_exit=on_exit)


# --- Allied units -------------------------------------------------------------------------------
# The five unit kinds, by index: what the unit's attack animation fires, how fast it walks, and
# whether its body hangs above its agent (the flyers). Kind 4 is the weapon's landing creature,
# which strikes once on contact and needs no attack of its own.
ALLY_KINDS = [
    ("ground_striker", "StrikeTarget", 6.0, False),
    ("flying_shooter", "LaunchProjectileA", 7.0, True),
    ("ground_blaster", "AreaAttack", 5.0, False),
    ("flying_bomber", "LaunchProjectileB", 6.0, True),
    ("landing_creature", None, 9.0, False),
]
ALLY_EFFECTS = {"AllyDismiss": 0.8, "AllyContact": 0.6}
ALLY_SHOTS = {"AllyShotA": "ally_shot_a", "AllyShotB": "ally_shot_b"}
PLAYER_PROJECTILE_LAYER, EFFECT_LAYER = 13, 15


def ally_controller(name, attack):
    """Layer 0 walks; layer 1, weighted in by the allied units while the unit attacks, repeats its
    attack once a second."""
    attack_states = [{"name": "Idle", "length": 1, "loop": True}]
    if attack:
        attack_states = [{"name": "Attack", "length": 1.0, "loop": True, "events": [ev(0.5, attack)]}]
    write(f"animation/allies/{name}.json", {"asset": "RuntimeAnimatorController", "fields": {
        "parameters": [{"name": "Speed", "type": "Float", "default_float": 0}],
        "layers": [{"name": "Base", "default_state": "Move", "states": [{"name": "Move", "length": 1, "loop": True}],
                    "transitions": []},
                   {"name": "Attack", "default_weight": 0, "default_state": attack_states[0]["name"],
                    "states": attack_states, "transitions": []}]}})
    return asset(f"animation/allies/{name}")


def ally_prefabs():
    out = []
    for kind, (name, attack, speed, flies) in enumerate(ALLY_KINDS):
        root = "Ally" + "".join(w.title() for w in name.split("_"))
        body_y = 4.0 if flies else 1.0
        write(f"prefabs/allies/{name}.json", {"prefab": {"name": root, "layer": EFFECT_LAYER, "components": [
            {"type": "NavMeshAgent", "fields": {"speed": speed, "acceleration": 20, "angular_speed": 360, "radius": 0.4,
                                                "height": 1.8, "stopping_distance": 0.5}},
            {"type": "Animator", "fields": {"controller": ally_controller(name, attack)}},
            {"type": "InvocationReferences", "fields": {
                "rootObject": obj(root), "body": obj(root + "/Body"), "kind": kind, "agent": obj(root),
                "animator": obj(root), "muzzle": obj(root + "/Body/Muzzle"), "damage": 10.0}},
            {"type": "InvocationAttacks", "fields": {"unit": obj(root)}}],
            "children": [{"name": "Body", "transform": {"position": [0, body_y, 0]},
                          "components": [{"type": "MeshRenderer"}],
                          "children": [{"name": "Muzzle", "transform": {"position": [0, 0.2, 0.6]}}]}]}})
        out.append({"label": kind, "prefab": asset(f"prefabs/allies/{name}")})
    return out


def ally_effects(pairs, known):
    """The units' dismissal and contact effects and their two shots, held by the effect spawner."""
    for name, lifetime in ALLY_EFFECTS.items():
        rel = "prefabs/effects/ally_" + name.lower()
        write(rel + ".json", {"prefab": {"name": name, "layer": EFFECT_LAYER, "components": [
            {"type": "ParticleSystem", "fields": {"loop": False, "duration": lifetime}},
            {"type": "ParticleSystemRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}}]}})
        if name not in known:
            pairs.append({"key": name, "value": {"max_instances": 16, "lifetime": lifetime, "prefab": asset(rel)}})
    # Shot A hurts the first enemy it touches; shot B bursts over the enemies around where it is one
    # frame after it is fired, in front of its unit.
    body = {"type": "Rigidbody", "fields": {"is_kinematic": False, "use_gravity": False}}
    shape = {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": 0.3}}
    look = {"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}}
    write("prefabs/allies/ally_shot_a.json", {"prefab": {"name": "AllyShotA", "layer": PLAYER_PROJECTILE_LAYER,
                                                         "components": [{"type": "TouchDamage"}, body, shape, look]}})
    write("prefabs/allies/ally_shot_b.json", {"prefab": {"name": "AllyShotB", "layer": PLAYER_PROJECTILE_LAYER,
                                                         "components": [{"type": "BlastDamage", "fields": {
                                                             "radius": 4.0, "keep_alive": True}}, body, shape, look]}})
    # The damage-link zone every standard enemy carries while the player owns link items.
    level_machines.link_zone_prefab(write)
    if "DamageShare" not in known:
        pairs.append({"key": "DamageShare", "value": {"max_instances": 64, "lifetime": 0,
                                                      "prefab": asset("prefabs/effects/damage_share")}})
    for name, slug in ALLY_SHOTS.items():
        if name not in known:
            pairs.append({"key": name, "value": {"max_instances": 24, "lifetime": 3.0,
                                                 "prefab": asset("prefabs/allies/" + slug)}})


def allied_units_object():
    """The arena's allied units: one component that owns every unit of the run's spawners."""
    return {"name": "AlliedUnits", "components": [{"type": "AlliedUnit", "fields": {"unitPrefabs": ally_prefabs()}}]}


# --- Gunners and charge-slammers ----------------------------------------------------------------
# The stages' ids that these classes play (the prefab carries the kind, its record the numbers).
GUNNER_KINDS = [35, 63, 80, 97, 112, 120, 3, 57]
CHARGE_SLAM_KINDS = [45, 64, 74, 99, 108, 125, 2, 49]
LAUNCHER_KINDS = [79, 96, 115, 119, 12]
NEST_KIND = 34  # settles on a nest point and releases kind 49
SLUGS = {"gunner": "GunnerBehaviour", "charge_slam": "ChargeSlamBehaviour",
         "charge_slam_launcher": "ChargeSlamLauncherBehaviour", "nest": "SpawnerNestBehaviour"}
KIND_SLUGS = {**{k: "gunner" for k in GUNNER_KINDS}, **{k: "charge_slam" for k in CHARGE_SLAM_KINDS},
              **{k: "charge_slam_launcher" for k in LAUNCHER_KINDS}, NEST_KIND: "nest"}
# The nests settle at one of these, in the arena's corners beyond the pillars (within the corridor's
# width too).
NEST_POINTS = [[12, 0, 20], [-12, 0, 20], [12, 0, -20], [-12, 0, -20]]
GATE_KIND, GATE_MINION = 53, 57
# The gate enemy's parts rise at three of these, on the arena's east and west sides and its north.
GATE_POINTS = [[22, 0, 6], [-22, 0, 6], [0, 0, 24]]

COLORED_SHOT, SHOCKWAVE = 11, 15  # the enemy projectile pools their attacks draw from
EFFECTS = {"SlamImpact": 0.6, "ShockwaveHop": 0.5, "VolleyFire": 0.6}
SOUNDS = ["GunnerShot", "ChargeRoar", "SlamHit", "GateRise", "TurretDeath"]


def controllers(controller):
    """The attack animations: the gunner shoots at its key frame and then recovers for a moment
    before it runs again; the charge-slammers charge until their slam lands and end the attack
    after it."""
    slam = [{"name": "Charge", "length": 1.2, "events": [
        ev(0.05, "PlayVoice"), ev(0.55, "OnImpact"), ev(0.75, "HideAttackObject"), ev(0.95, "EndAttack")]}]
    slam_transitions = [trig("Locomotion", "Charge", "Attack"), on_exit("Charge", "Locomotion")]
    controller("gunner", ["Attack", "Run"], [
        {"name": "Shoot", "length": 0.8, "events": [ev(0.05, "PlayVoice"), ev(0.35, "Fire"), ev(0.6, "HideMuzzleFlash"),
                                                    ev(0.95, "BeginRecover")]},
        {"name": "Recover", "length": 1, "loop": True}],
        [trig("Locomotion", "Shoot", "Attack"), on_exit("Shoot", "Recover"), trig("Recover", "Locomotion", "Run")])
    for slug in ("charge_slam", "charge_slam_launcher"):
        controller(slug, ["Attack"], slam, slam_transitions)
    controller("nest", [], [], [])


def fill_behaviour(slug, root, behaviour, children, extra_components, hit):
    """The prefab parts of the classes above, on the arena generator's enemy skeleton."""
    clips = [asset("audio/clips/arena_meleeattacka"), asset("audio/clips/arena_meleehit")]
    if slug == "nest":
        children.append({"name": "Release", "transform": {"position": [0, -2, 2.5]}})
        behaviour["releasePoint"] = obj(root + "/Release")
        return
    extra_components.append({"type": "AudioSource"})
    if slug == "gunner":
        children.append({"name": "Muzzle", "transform": {"position": [0, -0.6, 0.8]}})
        children.append({"name": "MuzzleFlash", "active": False, "transform": {"position": [0, -0.6, 0.9]},
                         "components": [{"type": "MeshRenderer"}]})
        # It shoots from farther than the melee kinds strike: the box reaches 12 m ahead.
        attack_box = next(c for c in children if c["name"] == "AttackBox")
        attack_box["transform"] = {"position": [0, -1, 6.0], "scale": [4, 4, 12]}
        behaviour.update({"muzzle": obj(root + "/Muzzle"), "muzzleFlash": obj(root + "/MuzzleFlash"),
                          "attackBox": obj(root + "/AttackBox"), "attackRange": 12.0, "castDistance": 12.0,
                          "fireAudio": obj(root), "voiceAudio": obj(root), "voiceClips": clips,
                          "projectileLightColor": [1.0, 0.6, 0.2, 1.0],
                          "tuning": {"speedFactor": 0, "size": 0, "projectileSpeed": 15.0, "animParam": 0}})
        return
    # The slam lands where the charge ended, beside or over the player it ran at: its volume
    # stands around the body, not ahead of it.
    slam = {**hit, "transform": {"position": [0, -1, 0]}, "components": [
        {"type": "BoxCollider", "fields": {"is_trigger": True, "size": [6, 3, 6]}}] + hit["components"][1:]}
    children.append(slam)
    behaviour.update({"attackObject": obj(root + "/Hit"), "attackBox": obj(root + "/AttackBox"),
                      "attackRange": 8.0, "castDistance": 8.0, "chargeSound": obj(root), "impactSound": obj(root),
                      "voiceSource": obj(root), "voiceClips": clips})
    if slug == "charge_slam_launcher":
        behaviour["projectileSpawnPoint"] = obj(root + "/EffectPoint")


def projectiles():
    """The gunner's coloured shot and the launcher's hopping shockwave, with the pools that hold
    them."""
    root = "ColoredShot"
    write("prefabs/enemies/colored_shot.json", {"prefab": {"name": root, "layer": 14, "tag": "Projectile", "components": [
        {"type": "ColoredEnemyProjectile", "fields": {
            "pool_kind": COLORED_SHOT, "speed": 15.0, "lifetime": 6.0, "breaks_on_environment": True,
            "particleSystems": [obj(root + "/Sparks")], "glowLight": obj(root), "trail": obj(root)}},
        {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": 0.3}},
        {"type": "Rigidbody", "fields": {"is_kinematic": True, "use_gravity": False}},
        {"type": "Light"}, {"type": "TrailRenderer"},
        {"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/seeker")]}}],
        "children": [{"name": "Sparks", "components": [
            {"type": "ParticleSystem", "fields": {"loop": True, "duration": 1.0}},
            {"type": "RandomParticleColor", "fields": {"particleSystems": [obj(root + "/Sparks")]}}]}]}})
    root = "Shockwave"
    write("prefabs/enemies/shockwave.json", {"prefab": {"name": root, "layer": 14, "components": [
        {"type": "HoppingShockwave", "fields": {"pool_kind": SHOCKWAVE, "lifetime": 5.0, "marker": obj(root),
                                                "damageBox": obj(root + "/Box")}}],
        "children": [{"name": "Box", "transform": {"position": [0, 1, 0], "scale": [3, 3, 3]}}]}})
    return [{"count": 40, "kind": TURRET_SHOT, "prefab": asset("prefabs/enemies/volley_shot")},
            {"count": 24, "kind": COLORED_SHOT, "prefab": asset("prefabs/enemies/colored_shot")},
            {"count": 8, "kind": SHOCKWAVE, "prefab": asset("prefabs/enemies/shockwave")}]


def gate_prefabs():
    """The gate enemy's host (no body of its own: nothing of it can be hit) and the release
    animation of its gate points."""
    write("animation/level/gate_point.json", {"asset": "RuntimeAnimatorController", "fields": {
        "parameters": [{"name": "Release", "type": "Int"}],
        "layers": [{"name": "Base", "default_state": "Closed", "states": [
            {"name": "Closed", "length": 1, "loop": True},
            {"name": "Release", "length": 1.0, "events": [ev(0.9, "MarkReady"), ev(0.95, "ApplyAlternate")]}],
            "transitions": [{"from": "Closed", "to": "Release",
                             "conditions": [{"parameter": "Release", "mode": "Equals", "threshold": 1}]},
                            on_exit("Release", "Closed")]}]}})
    root = f"Enemy{GATE_KIND}"
    write("prefabs/enemies/enemy_53_gate.json", {"prefab": {"name": root, "tag": "Enemy", "layer": 7, "components": [
        {"type": "Enemy", "fields": {"kind_id": GATE_KIND, "tier": 0, "drop_kind": 0, "behaviour": obj(root),
                                     "boss_name_text": f"enemy_{GATE_KIND}_name"}},
        {"type": "PooledChildGroup", "fields": {"colliders": [], "releaseInterval": 5.0}}]}})
    return asset("prefabs/enemies/enemy_53_gate")


def gate_points():
    """The arena's gate points, hidden until a gate enemy raises its parts there: each holds its
    part (an enemy of the gate's kind that weapons aim at), the part's anchor and its release
    animation."""
    out = []
    for i, position in enumerate(GATE_POINTS):
        path = f"GatePoints/Gate{i}"
        out.append({"name": f"Gate{i}", "transform": {"position": position}, "components": [
            {"type": "Animator", "fields": {"controller": asset("animation/level/gate_point")}},
            {"type": "AnimatorIntSetter", "fields": {"animator": obj(path)}}],
            "children": [
                {"name": "Part", "tag": "Enemy", "layer": 7, "active": False, "components": [
                    {"type": "Enemy", "fields": {"kind_id": GATE_KIND, "effect_anchor": obj(path + "/Anchor"),
                                                 "main_hitbox": obj(path + "/Part")}},
                    {"type": "EnemyHitbox", "fields": {"owner": obj(path + "/Part"), "damage_multiplier": 1.0}},
                    {"type": "CapsuleCollider", "fields": {"is_trigger": True, "radius": 1.0, "height": 3,
                                                           "center": [0, 1.5, 0]}},
                    {"type": "MeshRenderer"}]},
                {"name": "Anchor", "transform": {"position": [0, 1.5, 0]}}]})
    return {"name": "GatePoints", "children": out}


# The burst pit: a patch of ground south of the start, on the way of the enemies that come from the
# southern gate, where every enemy that walks in has its burst stacks set off.
BURST_PIT = [0, 1, -8]
BURST_PIT_SIZE = [8, 3, 4]


def burst_pit():
    return {"name": "BurstPit", "layer": 17, "transform": {"position": BURST_PIT}, "components": [
        {"type": "BoxCollider", "fields": {"is_trigger": True, "size": BURST_PIT_SIZE}},
        {"type": "Rigidbody", "fields": {"is_kinematic": True, "use_gravity": False}},
        {"type": "StackBurstZone"}]}


def tier_badge():
    """The badge over the start that shows the player's level tier (gold from 20, silver from 10,
    bronze below) as the arena opens."""
    return {"name": "LevelBadge", "transform": {"position": [0, 4, 6]},
            "components": [{"type": "TierBadge", "fields": {"source": obj("Player")}}],
            "children": [{"name": n, "active": False, "components": [{"type": "MeshRenderer"}]}
                         for n in ("Gold", "Silver", "Bronze")]}


def add_level_points(objects):
    """The level points these kinds settle on, in the arena's Points and its LevelPoints, the burst
    pit and the level badge."""
    objects.append(gate_points())
    objects.append(turret_points())
    objects.append(burst_pit())
    objects.append(tier_badge())
    by_name = {o["name"]: o for o in objects}
    by_name["Points"]["children"] += [{"name": f"Nest{i}", "transform": {"position": p}}
                                      for i, p in enumerate(NEST_POINTS)]
    fields = by_name["LevelPoints"]["components"][0]["fields"]
    fields["summon_points"] = [obj(f"Points/Nest{i}") for i in range(len(NEST_POINTS))]
    fields["start_hidden"] = [obj(f"GatePoints/Gate{i}") for i in range(len(GATE_POINTS))]
    fields["boss_points"] = [obj("TurretPoints/Centre"), obj("TurretPoints/Stand")]
    fields["minion_points"] = [obj(f"TurretPoints/Minion{i}") for i in range(len(MINION_POINTS))]
    fields["parking_point"] = obj("TurretPoints/Parking")


def enemy_pools(enemy_prefab, corpse):
    # One nest at a time: the spawner chooses none while one lives.
    pools = [{"count": 1 if slug == "nest" else 6, "kind": kind, "prefab": asset(enemy_prefab(kind, slug)),
              "ragdoll_prefab": corpse} for kind, slug in sorted(KIND_SLUGS.items())]
    # One gate at a time, as for the nest.
    return pools + [{"count": 1, "kind": GATE_KIND, "prefab": gate_prefabs(), "ragdoll_prefab": corpse}] + turret_prefab(corpse)


TURRET_KIND, TURRET_SHOT = 70, 7
# The turret's places: the arena centre (the point it clears and pushes the player from, holding the
# arena object shown while it lives), its stand in the north, and a ring of minion points before it.
TURRET_STAND = [0, 0, 20]
MINION_POINTS = [[round(7 * math.cos(i * math.pi / 6), 2), 0,
                  round(20 + 7 * math.sin(i * math.pi / 6), 2)] for i in range(12)]
PARKING = [20, 0, 40]  # the pool bay outside the walls


def turret_prefab(corpse):
    """The volley turret: a boss on its stand with its contact box, beam and aim point; its
    animator's charge plays while it charges."""
    write("animation/enemies/volley_turret.json", {"asset": "RuntimeAnimatorController", "fields": {
        "parameters": [{"name": "MoveSpeed", "type": "Float", "default_float": 0}, {"name": "Death", "type": "Trigger"},
                       {"name": "Dead", "type": "Bool"}, {"name": "Charging", "type": "Bool"}],
        "layers": [{"name": "Base", "default_state": "Idle", "states": [
            {"name": "Idle", "length": 1, "loop": True}, {"name": "Charge", "length": 1, "loop": True}],
            "transitions": [{"from": "Idle", "to": "Charge", "conditions": [{"parameter": "Charging", "mode": "If"}]},
                            {"from": "Charge", "to": "Idle", "conditions": [{"parameter": "Charging", "mode": "IfNot"}]}]},
                   # The hit reactions the enemy weighs in over the body.
                   {"name": "Hit", "default_weight": 0, "default_state": "None",
                    "states": [{"name": "None", "length": 1, "loop": True}], "transitions": []}]}})
    root = f"Enemy{TURRET_KIND}"
    write("prefabs/enemies/enemy_70_volley_turret.json", {"prefab": {"name": root, "tag": "Enemy", "layer": 7, "components": [
        {"type": "Enemy", "fields": {"kind_id": TURRET_KIND, "tier": 5, "drop_kind": 0, "shows_boss_bar": True,
                                     "boss_name_text": f"enemy_{TURRET_KIND}_name", "behaviour": obj(root),
                                     "main_hitbox": obj(root), "effect_anchor": obj(root + "/Anchor"),
                                     "animator": obj(root), "body_renderer": obj(root + "/Body"),
                                     "materials": [asset("prefabs/materials/enemy_body")]}},
        {"type": "EnemyHitbox", "fields": {"owner": obj(root), "damage_multiplier": 1.0}},
        {"type": "CapsuleCollider", "fields": {"is_trigger": True, "radius": 1.5, "height": 4, "center": [0, 0, 0]}},
        {"type": "Animator", "fields": {"controller": asset("animation/enemies/volley_turret")}},
        {"type": "AudioSource"},
        {"type": "VolleyTurretBehaviour", "fields": {
            "colliders": [obj(root)], "pushBox": obj(root + "/PushBox"), "aimTarget": obj(root + "/Aim"),
            "beam": obj(root + "/Beam"), "beamEnd": obj(root + "/BeamEnd"), "sweepTime": 1.0, "audio": obj(root),
            "chargeClip": asset("audio/clips/arena_chargeroar"), "fireClip": asset("audio/clips/arena_gunnershot"),
            "pointIndex": 1, "animator": obj(root), "chargeParticles": obj(root + "/Charge")}}],
        "children": [
            {"name": "Body", "components": [{"type": "MeshRenderer", "fields": {"materials": [
                asset("prefabs/materials/enemy_body")]}}]},
            {"name": "Anchor", "transform": {"position": [0, 1, 0]}},
            # The box a player walking into the turret is hurt and thrown back in.
            {"name": "PushBox", "transform": {"position": [0, 0, 0], "scale": [8, 6, 8]}},
            {"name": "Aim", "transform": {"position": [0, 3, 2]}},
            {"name": "Beam", "active": False, "transform": {"position": [0, 3, 2]},
             "components": [{"type": "MeshRenderer"}]},
            {"name": "BeamEnd", "transform": {"position": [0, 4, 4]}},
            {"name": "Charge", "components": [{"type": "ParticleSystem", "fields": {"loop": True, "duration": 1.0,
                                                                                   "play_on_awake": False}}]}]}})
    write("prefabs/enemies/volley_shot.json", {"prefab": {"name": "VolleyShot", "layer": 14, "tag": "Projectile", "components": [
        {"type": "EnemyProjectile", "fields": {"pool_kind": TURRET_SHOT, "speed": 7.0, "lifetime": 6.0,
                                               "breaks_on_environment": True}},
        {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": 0.3}},
        {"type": "Rigidbody", "fields": {"is_kinematic": True, "use_gravity": False}},
        {"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/seeker")]}}]}})
    return [{"count": 1, "kind": TURRET_KIND, "prefab": asset("prefabs/enemies/enemy_70_volley_turret"),
             "ragdoll_prefab": corpse}]


def turret_points():
    return {"name": "TurretPoints", "children": [
        {"name": "Centre", "children": [{"name": "Arena", "active": False, "components": [{"type": "MeshRenderer"}]}]},
        {"name": "Stand", "transform": {"position": TURRET_STAND}},
        {"name": "Parking", "transform": {"position": PARKING}}]
        + [{"name": f"Minion{i}", "transform": {"position": p}} for i, p in enumerate(MINION_POINTS)]}


# Every kind with a class of this module.
OWN_KINDS = set(KIND_SLUGS) | {GATE_KIND, TURRET_KIND}

# The records of the kinds above that the attribute table has no row for, and the minion's row of
# kind 49 (the nest's release): health, damage, speed.
RECORDS = {49: (40.0, 8.0, 5.0), 70: (3000.0, 10.0, 0.0), 57: (30.0, 6.0, 4.0), 74: (140.0, 14.0, 5.0), 79: (160.0, 16.0, 4.5),
           80: (90.0, 10.0, 4.0), 96: (200.0, 18.0, 4.5), 97: (120.0, 12.0, 4.0), 99: (180.0, 18.0, 5.0),
           108: (220.0, 20.0, 5.0), 112: (150.0, 14.0, 4.0), 115: (240.0, 20.0, 4.5), 119: (260.0, 22.0, 4.5),
           120: (170.0, 16.0, 4.0), 125: (250.0, 22.0, 5.0)}
