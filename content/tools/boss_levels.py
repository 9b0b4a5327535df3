"""The boss levels of variant A, written by generate_arena.py (which imports this module): the chase
boss's corridor (modes 3 and 6) with its body, flyers, rocks and lane warnings; the beam boss's arena
(modes 4 and 7: the boss, its ring and the trigger that starts the fight), which beam_boss_objects
returns for any level that holds it and beam_boss_01 holds on its own; and the prefabs, animator
controllers, materials, sounds and effects they use."""
import copy
import json
import math
import os

import chase_base
import chase_corridor
import consoles

# The chase runs along +z, as the corridor and its runner mover do: the boss follows the player.
CHASE_SCENE = "scenes/boss_corridor_01.json"
CHASE_MODE = 3
CHASE_BOSS_KIND, FLYER_KIND, FLYER_SLOTS = 8, 18, 8
# The corridor is long enough for the whole run: the mode counts the distance beyond 200 m up to the
# game manager's progress target (2665 m), and the boss's death needs room after that.
CHASE_Z = (-60, 3000)
CHASE_HALF_WIDTH = 10
# The side walls are thick: a runner sprinting along one can end a frame more than half a metre
# inside it, and a thin wall then lets him out on its far side, off the floor, for good.
CHASE_WALL_THICKNESS = 4
LANES = (-6, 0, 6)
# The boss starts this far behind the player: a player who stands still on the mover (3.2 m/s) is
# caught after some ten seconds by the body's 4.5 m/s, a walking one is never caught.
BOSS_START_Z = -22
CATCH_DISTANCE = 6.0
ROCK_DROP_HEIGHT = 30
LANE_WARNING_AHEAD = (-40, -70, -100)  # from the drop line, towards the player

BEAM_SCENE = "scenes/beam_boss_01.json"
BEAM_MODE = 4
BEAM_BOSS_KIND = 19
RING_ANCHORS, RING_RADIUS = 8, 22
BEAM_BOSS_AT = [0, 0, -10]
BEAM_HALL_HALF = 45  # the beam boss's hall: a square floor this far to each wall from its centre

SOUNDS = ["BeamBoss", "BeamBossBeam", "BossArenaEnter", "ChaseBossCatch", "ChaseBossCatchImpact", "ChaseBossRockHit", "ChaseBossRockGrunt", "RockHit",
          "LaneWarningLeft", "LaneWarningMiddle", "LaneWarningRight", "BossPartAttack", "BossPartBreak"]
EFFECTS = {"RockWarningHigh": 1.0, "RockWarningLow": 1.0, "RockBurst": 0.8, "BeamBossCharge": 1.0,
           "BeamBossFire": 0.6, "AnchorBreak": 0.8}


def setup(gen):
    """Adds the boss levels' sounds and effects to the arena generator's lists."""
    gen.SOUNDS.extend(s for s in SOUNDS if s not in gen.SOUNDS)
    gen.EFFECTS.update(EFFECTS)


def material(gen, rel, colour, floats=()):
    gen.write(rel + ".json", {"asset": "Material", "fields": {
        "shader": "EnemyBody", "colors": [{"name": "_Color", "value": colour}, {"name": "_TintColor", "value": [1, 1, 1, 1]}],
        "floats": [{"name": "_TintAmount", "value": 0}] + [{"name": n, "value": v} for n, v in floats]}})
    return gen.asset(rel)


def chase_boss_controller(gen):
    """Layer 0 runs (its speed follows the chase) and plays the death, whose end starts the dissolve;
    layer 1 flinches at a rock; layer 2 plays the catch."""
    gen.write("animation/enemies/chase_boss.json", {"asset": "RuntimeAnimatorController", "fields": {
        "parameters": [{"name": "MoveSpeed", "type": "Float", "default_float": 1.5}, {"name": "Death", "type": "Trigger"}],
        "layers": [
            {"name": "Base", "default_state": "Run", "states": [
                {"name": "Run", "length": 1.2, "loop": True},
                # The scene's relay on the boss passes the death's end on to the stage's boss.
                {"name": "Death", "length": 3.0, "events": [gen.ev(0.95, "ResetBossOnSpawn")]}],
             "transitions": [gen.trig("Any", "Death", "Death")]},
            {"name": "RockHit", "default_state": "Idle", "states": [
                {"name": "Idle", "length": 1, "loop": True}, {"name": "RockHitA", "length": 0.6},
                {"name": "RockHitB", "length": 0.6}],
             "transitions": [gen.on_exit("RockHitA", "Idle"), gen.on_exit("RockHitB", "Idle")]},
            {"name": "Catch", "default_state": "Idle", "states": [
                {"name": "Idle", "length": 1, "loop": True}, {"name": "Catch", "length": 0.8}],
             "transitions": [gen.on_exit("Catch", "Idle")]}]}})
    # The level's timeline: a shake as the boss rises behind the player, then the chase.
    gen.write("animation/level/chase_boss_timeline.json", {"asset": "RuntimeAnimatorController", "fields": {
        "parameters": [],
        "layers": [{"name": "Base", "default_state": "Intro", "states": [
            {"name": "Intro", "length": 2.0, "events": [gen.ev(0.3, "ApplyBossPose"), gen.ev(0.99, "ActivateBossPart")]},
            {"name": "Chase", "length": 1, "loop": True}],
            "transitions": [gen.on_exit("Intro", "Chase")]}]}})


def rock_prefab(gen):
    """A rock: a kinematic trigger sphere that falls, rolls down the corridor and bursts on what it meets."""
    root = "BossRock"
    gen.write("prefabs/level/boss_rock.json", {"prefab": {"name": root, "layer": 17, "components": [
        {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": 1.5}}, gen.KINEMATIC,
        {"type": "BossRock", "fields": {
            "lifetime": 14.0, "warning_delay": 3.5, "damage": 12.0, "push_strength": 0.6,
            "push_direction": [0, 0.2, -1], "max_roll_speed": 16.0, "roll_accel_time": 2.0,
            "spin_factor": 3.0, "fall_accel": 0.4}},
        {"type": "MeshRenderer"}]}})
    return gen.asset("prefabs/level/boss_rock")


def lane_warnings(gen, parent):
    """Three lane displays ahead of the player, each lighting the left, middle or right lane."""
    keyword = [material(gen, f"prefabs/materials/lane_warning_{g}", [1, 0.3, 0.1, 1]) for g in range(3)]
    pairs = [material(gen, f"prefabs/materials/lane_warning_pair_{i}", [1, 0.5, 0.2, 1], [("_Glow", 0)]) for i in range(6)]
    displays = []
    for i, dz in enumerate(LANE_WARNING_AHEAD):
        name = f"LaneWarning{i}"
        path = f"{parent}/{name}"
        lanes = [{"name": f"Lane{g}", "active": False, "transform": {"position": [x, 0.05, 0], "scale": [5, 0.1, 8]},
                  "components": [{"type": "MeshRenderer", "fields": {"materials": [keyword[g], pairs[2 * g], pairs[2 * g + 1]]}}]}
                 for g, x in enumerate(LANES)]
        displays.append({"name": name, "transform": {"position": [0, -ROCK_DROP_HEIGHT, dz]}, "components": [
            {"type": "TimedGlowGroups", "fields": {
                "glow_duration": 1.5, "keyword_materials": keyword, "pair_materials": pairs,
                **{f"group_objects_{g}": [gen.obj(f"{path}/Lane{g}")] for g in range(3)}}}],
            "children": lanes})
    return displays


def chase_boss(gen):
    root = "ChaseBoss"
    body_material = material(gen, "prefabs/materials/chase_boss_body", [0.35, 0.25, 0.2, 1],
                             [("_DissolveAmount", 0), ("_DissolveOn", 0)])
    steps = [{"health_ratio": 1.0, "value": 4.5}, {"health_ratio": 0.6, "value": 5.0},
             {"health_ratio": 0.3, "value": 5.5}]
    shake = {"duration": 0.6, "shake_speed": 1.0, "position_amplitude": [0.2, 0.2, 0], "position_rate": [8, 9, 0]}
    return {"name": root, "tag": "Enemy", "layer": 7, "transform": {"position": [0, 0, BOSS_START_Z]}, "components": [
        {"type": "Enemy", "fields": {
            "kind_id": CHASE_BOSS_KIND, "tier": 0, "drop_kind": 0, "boss_name_text": "enemy_08_name",
            "shows_boss_bar": True, "projectile_kind": 3, "effect_anchor": gen.obj(root + "/Anchor"),
            "main_hitbox": gen.obj(root), "body_renderer": gen.obj(root + "/Body"), "materials": [body_material],
            "number_offset": [1.0, 0.1, 1.0]}},
        {"type": "EnemyHitbox", "fields": {"owner": gen.obj(root), "damage_multiplier": 1.0}},
        {"type": "BoxCollider", "fields": {"is_trigger": True, "size": [8, 10, 4], "center": [0, 5, 0]}},
        {"type": "Animator", "fields": {"controller": gen.asset("animation/enemies/chase_boss")}},
        {"type": "SceneEventRelay"},
        {"type": "BossController", "fields": {
            "body_collider": gen.obj(root), "body": gen.obj(root), "animator": gen.obj(root),
            "rock_dropper_object": gen.obj("RockDropper"), "start_position": [0, 0, BOSS_START_Z],
            "death_hidden_object": gen.obj(root + "/Alive"), "death_shown_object": gen.obj(root + "/Remains"),
            "cue_shake": shake, "death_shake": shake,
            "rock_slow_amount": 2.5, "rock_slow_time": 3.0, "hit_slow_amount": 0.4, "hit_slow_time": 0.5,
            "catch_cooldown_time": 5.0, "catch_distance": CATCH_DISTANCE, "push_strength": 0.8,
            "push_direction": [0, 0.3, 1], "speed_steps": steps, "dissolve_delay": 1.0, "dissolve_time": 2.0,
            "flyers": [None] * FLYER_SLOTS, "flyer_respawn_timers": [0.0] * FLYER_SLOTS}}],
        "children": [
            {"name": "Body", "components": [{"type": "MeshRenderer", "fields": {"materials": [body_material]}}]},
            {"name": "Anchor", "transform": {"position": [0, 6, 1]}},
            {"name": "Alive", "components": [{"type": "MeshRenderer"}]},
            {"name": "Remains", "active": False, "components": [{"type": "MeshRenderer"}]},
            # What the rocks hit: the boss's front.
            {"name": "RockCatcher", "tag": "Boss", "layer": 17, "transform": {"position": [0, 2, 2]}, "components": [
                {"type": "BoxCollider", "fields": {"is_trigger": True, "size": [2 * CHASE_HALF_WIDTH, 4, 2]}},
                gen.KINEMATIC]}]}


def rock_dropper(gen):
    """The drop points ride a follower 112 m ahead of the player, one over each lane; a drop goes
    faster as the boss weakens."""
    follower = "RockDropper/Follower"
    spawners = [{"interval": 2.4 + 0.6 * i, "spawn_coordinates": gen.obj(f"{follower}/Drop{i}"),
                 "interval_steps": [{"health_ratio": 1.0, "value": 2.4 + 0.6 * i},
                                    {"health_ratio": 0.5, "value": 1.8 + 0.4 * i},
                                    {"health_ratio": 0.25, "value": 1.4 + 0.3 * i}]}
                for i in range(len(LANES))]
    return {"name": "RockDropper", "active": False, "components": [
        {"type": "BossRockDropper", "fields": {
            "follower": gen.obj(follower), "lead_distance": 112.0, "rock_prefab": rock_prefab(gen),
            "drops_per_burst": 2, "aim_cooldown": 1.0, "burst_pause": 2.0, "shuffle_spawn_points": True,
            "spawners": spawners, "pool_size": 6, "rock_parent": gen.obj("Rocks"),
            "lane_warnings": [gen.obj(f"{follower}/LaneWarning{i}") for i in range(len(LANE_WARNING_AHEAD))]}}],
        "children": [{"name": "Follower", "transform": {"position": [0, ROCK_DROP_HEIGHT, 112]},
                      "children": [{"name": f"Drop{i}", "transform": {"position": [x, 0, 0]}} for i, x in enumerate(LANES)]
                      + lane_warnings(gen, follower)}]}


def enemy_manager(gen, rel="prefabs/level/boss_corridor_enemy_manager.json"):
    """The corridor's manager, with the flyers' pool: they fire bolts while they hover. The kinds
    that walk on carriers in the corridor walk them in the boss levels too, on their navmeshes."""
    with open(os.path.join(gen.ROOT, "prefabs/level/corridor_enemy_manager.json")) as f:
        doc = json.load(f)
    doc = copy.deepcopy(doc)
    fields = doc["prefab"]["components"][0]["fields"]
    fields["enemy_pools"].append({"count": FLYER_SLOTS, "kind": FLYER_KIND, "prefab": gen.asset("prefabs/enemies/enemy_ranged"),
                                  "ragdoll_prefab": gen.asset("prefabs/corpses/corpse_basic")})
    gen.write(rel, doc)


def captured_corridor(gen):
    """corridor_01's objects, without its multi-part boss, as the arena generator builds them."""
    captured = {}
    write = gen.write
    gen.write = lambda rel, doc: captured.__setitem__(rel, doc)
    try:
        gen.corridor_scene()
    finally:
        gen.write = write
    scene = captured["scenes/corridor_01.json"]
    # The corridor's set-up ends with its multi-part boss; the level objects after it (its spawners,
    # hazards, machines and training ground) belong to that corridor, not to the boss levels, and
    # what refers to them goes with them.
    names = [o["name"] for o in scene["objects"]]
    objects = scene["objects"][:names.index("BossGroup")]
    kept = {o["name"] for o in objects}
    for o in objects:
        for c in o.get("components", []):
            fields = c.get("fields", {})
            fields.pop("tunnel_segments", None)
            if "placed_enemies" in fields:
                fields["placed_enemies"] = [e for e in fields["placed_enemies"]
                                            if e.get("object", "").split("/")[0] in kept]
    # The navigation keeps the corridor's settings: its static geometry has the same names here.
    captured_corridor.navigation = scene["navigation"]
    return objects, {o["name"]: o for o in objects}


def chase_scene(gen):
    """The corridor of corridor_01 made long, with the runner mover carrying the player, the chase boss
    behind him, its rocks and flyers, and the timeline that starts the chase."""
    objects, by_name = chase_base.keep(captured_corridor(gen)[0])
    z0, z1 = CHASE_Z
    mid, length = (z0 + z1) / 2, z1 - z0
    w = CHASE_HALF_WIDTH
    level = [gen.box("Floor", [0, -0.5, mid], [2 * w, 1, length], gen.FLOOR_LAYER, "Floor"),
             gen.box("WallEast", [w + CHASE_WALL_THICKNESS / 2, 2, mid], [CHASE_WALL_THICKNESS, 4, length], gen.OBSTACLE_LAYER, "Obstacle"),
             gen.box("WallWest", [-w - CHASE_WALL_THICKNESS / 2, 2, mid], [CHASE_WALL_THICKNESS, 4, length], gen.OBSTACLE_LAYER, "Obstacle"),
             gen.box("WallNorth", [0, 2, z1 + 0.5], [2 * w + 2, 4, 1], gen.OBSTACLE_LAYER, "Obstacle"),
             gen.box("WallSouth", [0, 2, z0 - 0.5], [2 * w + 2, 4, 1], gen.OBSTACLE_LAYER, "Obstacle")]
    by_name["Arena"]["children"] = level
    consoles.fit_corridor(gen, objects)
    manager = by_name["GameManager"]["components"][0]["fields"]
    manager.pop("part_boss_group", None)
    manager.pop("completion_achievement", None)
    # Mode 6, the harder chase, plays this level too (its flyers come faster).
    manager.update({"mode": CHASE_MODE, "mode_kinds": [6], "boss": gen.obj("ChaseBoss"), "mover": gen.obj("Mover")})
    by_name["EnemyManager"]["prefab"] = "prefabs/level/boss_corridor_enemy_manager"
    zones = by_name["SpawnZones"]["children"]
    by_name["SpawnZones"]["children"] = [z for z in zones if z["name"] != "BossCall"]
    for zone in by_name["SpawnZones"]["children"]:
        if zone["name"] == "CorridorSpawner":
            zone["transform"] = {"position": [0, 1.5, mid], "scale": [2 * w, 3, length]}
    # The player rides the mover, whose body (measured by the player) pushes him on from behind
    # across the corridor's width.
    start = by_name["Player"]["transform"]["position"]
    mover = {"name": "Mover", "transform": {"position": [0, 0, start[2] - 3]}, "children": [
        {"name": "Frame", "children": [{"name": "Pusher", "layer": 17, "components": [
            {"type": "BoxCollider", "fields": {"is_trigger": True, "size": [2 * w, 4, 6]}}]}]}]}
    objects += [mover,
                chase_boss(gen), rock_dropper(gen), {"name": "Rocks"},
                {"name": "BossTimeline", "components": [
                    {"type": "TimelineSignalRelay"},
                    {"type": "Animator", "fields": {"controller": gen.asset("animation/level/chase_boss_timeline")}}]}]
    objects += chase_corridor.objects(gen, manager, w, z1)
    gen.write(CHASE_SCENE, {"objects": objects, "navigation": chase_corridor.navigation(captured_corridor.navigation)})


def beam_boss_controller(gen):
    """Layer 0 holds the boss's body moves: the climb onto the ring (its grips take hold), the spin
    (which swings its hit volume), the knock-down and the two deaths, whose ends close the fight.
    Layers 1 and 2 carry the standing and the attached beam poses, weighted in by the boss."""
    cond = lambda p, mode="If": {"parameter": p, "mode": mode}
    gen.write("animation/enemies/beam_boss.json", {"asset": "RuntimeAnimatorController", "fields": {
        "parameters": [{"name": n, "type": "Bool"} for n in ("Attached", "PlayerBehind", "Spin")]
        + [{"name": n, "type": "Trigger"} for n in ("Death", "DeathAttached", "GripALost", "GripBLost", "Enter")],
        "layers": [
            {"name": "Base", "default_state": "Stand", "states": [
                {"name": "Stand", "length": 1.0, "loop": True, "events": [gen.ev(0.0, "EnterPoseA")]},
                {"name": "Climb", "length": 1.0, "events": [gen.ev(0.4, "AttachGrips"), gen.ev(0.6, "PlayStompSounds")]},
                {"name": "Hold", "length": 1.0, "loop": True},
                {"name": "Fall", "length": 1.0, "events": [gen.ev(0.1, "EnterPoseB"), gen.ev(0.9, "EnableContactColliders")]},
                {"name": "Spin", "length": 1.6, "events": [
                    {"time": 0.1, "function": "BeginSpin", "int_parameter": 1, "has_int": True},
                    {"time": 0.9, "function": "SetMeleeHitObjectActive", "int_parameter": 0, "has_int": True},
                    gen.ev(0.98, "EndSpinAttack")]},
                {"name": "Death", "length": 2.0, "events": [gen.ev(0.95, "OnDeathAnimationEnd")]},
                {"name": "DeathAttached", "length": 2.0, "events": [gen.ev(0.95, "OnDeathAnimationEnd")]}],
             "transitions": [
                gen.trig("Any", "DeathAttached", "DeathAttached"), gen.trig("Any", "Death", "Death"),
                {"from": "Stand", "to": "Climb", "conditions": [cond("Attached")]},
                gen.on_exit("Climb", "Hold"),
                {"from": "Hold", "to": "Fall", "conditions": [cond("Attached", "IfNot")]},
                gen.on_exit("Fall", "Stand"),
                {"from": "Stand", "to": "Spin", "conditions": [cond("Spin")]},
                {"from": "Spin", "to": "Stand", "has_exit_time": True, "exit_time": 1,
                 "conditions": [cond("Spin", "IfNot")]}]},
            {"name": "StandBeam", "default_state": "Aim", "states": [{"name": "Aim", "length": 1, "loop": True}]},
            {"name": "HoldBeam", "default_state": "Aim", "states": [{"name": "Aim", "length": 1, "loop": True}]}]}})


def beam_object(gen, root, name):
    """A beam: a stretched cylinder (its long axis local y) whose trigger hurts while it is shown."""
    return {"name": name, "active": False, "layer": 17, "components": [
        {"type": "MeshRenderer", "fields": {"materials": [gen.asset("prefabs/materials/beam_boss_beam")]}},
        {"type": "BoxCollider", "fields": {"is_trigger": True, "size": [1, 2, 1]}}, gen.KINEMATIC,
        {"type": "BeamDamageZone", "fields": {"encounter": gen.obj(root)}}]}


def beam_boss_objects(gen):
    """The beam boss's arena: the boss (body kind 19 with two grips), its ring of anchors with their
    breakable pieces, and the trigger at the arena's entrance that starts the fight."""
    root = "BeamBoss"
    p = lambda *names: gen.obj("/".join((root,) + names))
    body_material = material(gen, "prefabs/materials/beam_boss_body", [0.2, 0.3, 0.45, 1],
                             [("_DissolveAmount", 0), ("_DissolveOn", 0)])
    material(gen, "prefabs/materials/beam_boss_beam", [0, 0, 1, 1])
    hitbox = lambda name, at, size, active=True: {
        "name": name, "tag": "EnemyPart", "layer": 8, "active": active, "transform": {"position": at}, "components": [
            {"type": "BoxCollider", "fields": {"is_trigger": True, "size": size}},
            {"type": "EnemyHitbox", "fields": {"owner": p("Body"), "ignore_hits": True}}]}
    grip = lambda name: {"name": name, "tag": "EnemyPart", "layer": 8, "active": False, "components": [
        {"type": "Enemy", "fields": {"kind_id": 0, "max_health": 300.0, "effect_anchor": p(name),
                                     "main_hitbox": p(name), "show_damage_numbers": True}},
        {"type": "EnemyHitbox", "fields": {"owner": p(name)}},
        {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": 1.2}}, gen.KINEMATIC,
        {"type": "MeshRenderer"}]}
    emitter = lambda name, at, active=True: {"name": name, "active": active, "transform": {"position": at}}
    side = lambda name, x: {"name": name, "layer": 17, "transform": {"position": [x, 2, 0]}, "components": [
        {"type": "BoxCollider", "fields": {"is_trigger": True, "size": [2, 4, 6]}}, gen.KINEMATIC,
        {"type": "SidePushZone"}]}
    sets = {"a": [(-1.5, 2, 1), (1.5, 2, 1)], "b": [(-3, 1, 0), (3, 1, 0)], "c": [(-2, 3, -1), (2, 3, -1)],
            "d": [(-4, 2, -1), (4, 2, -1)]}
    # The upper body's frame is pitched by -90 degrees (the boss turns it with that pitch while it
    # holds the ring): a child at (x, y, z) of the boss's frame sits at (x, -z, y) in the pivot's.
    pitched = lambda x, y, z: [x, -z, y]
    pivot = [emitter(f"Emitter{k.upper()}{i + 1}", pitched(*at), k == "a") for k, ats in sets.items() for i, at in enumerate(ats)]
    pivot += [emitter("BeamRest", pitched(0, -8, 14)),
              {"name": "RingHead", "transform": {"position": pitched(0, 2, 2), "rotation": [90, 0, 0]}}]
    pivot += [emitter(f"Rest{k.upper()}", pitched(x, -8, 14)) for k, x in (("b", -6), ("c", 6), ("d", 0))]
    fields = {
        "body": p("Body"), "grip_a": p("GripA"), "grip_b": p("GripB"),
        "grip_a_transform": p("GripA"), "grip_b_transform": p("GripB"),
        "contact_collider_a": p("ContactA"), "contact_collider_b": p("ContactB"),
        "pose_a_object_1": p("PoseA1"), "pose_a_object_2": p("PoseA2"),
        "pose_b_object_1": p("PoseB1"), "pose_b_object_2": p("PoseB2"),
        "extra_hitbox_1": p("Extra1"), "extra_hitbox_2": p("Extra2"), "extra_hitbox_3": p("Extra3"),
        "melee_hit_object": p("MeleeHit"), "phase2_hidden_object": p("Phase2Look"),
        "phase3_hidden_object": p("Phase3Look"), "death_hidden_object": p("AliveLook"),
        "beam_end_speed": 9.0, "charge_time": 1.5, "fire_time": 2.5, "tracking_beam_dps": 14.0,
        "upper_pivot": p("UpperPivot"), "ring_head": p("UpperPivot", "RingHead"),
        "beam_origin_front": p("BeamOriginFront"), "beam_origin_back": p("BeamOriginBack"),
        "sweep_pivot": p("SweepPivot"), "beam_ray_mask": 1 << gen.FLOOR_LAYER | 1 << gen.OBSTACLE_LAYER,
        "beam_rest": p("UpperPivot", "BeamRest"), "recover_look_target": p("RecoverLook"),
        "ring_step_interval": 0.8, "sweep_speed": 40.0, "sweep_turn_speed": 60.0, "sweep_beam_dps": 18.0,
        "turn_speed": 45.0, "idle_time": 2.0, "spin_speed": 200.0, "melee_damage": 20, "summon_interval": 12.0,
        "grip_max_health": 300.0, "contact_damage": 10, "attach_time": 6.0, "animator": gen.obj(root),
        "anchor_root": gen.obj("AnchorRing"), "anchor_object_root": gen.obj("AnchorPieces"),
        "dissolve_time": 6.0, "dissolve_delay": 6.0, "death_object": p("DeathLook"), "body_renderer": p("Body", "Look"),
        "random_ring_start": True}
    for k in "abcd":
        for i in (1, 2):
            fields[f"emitter_{k}{i}"] = p("UpperPivot", f"Emitter{k.upper()}{i}")
            fields[f"beam_{k}{i}"] = p(f"Beam{k.upper()}{i}")
        fields[f"impact_{k}"] = p(f"Impact{k.upper()}")
        if k != "a":
            fields[f"rest_{k}"] = p("UpperPivot", f"Rest{k.upper()}")
    # The boss's rest facing is its frame's: it faces +z, where the player comes from.
    boss = {"name": root, "transform": {"position": BEAM_BOSS_AT}, "components": [
        {"type": "Animator", "fields": {"controller": gen.asset("animation/enemies/beam_boss")}},
        {"type": "BossEncounter", "fields": fields}],
        "children": [
            {"name": "Body", "tag": "Enemy", "layer": 7, "transform": {"position": [0, 6, 0]}, "components": [
                {"type": "Enemy", "fields": {
                    "kind_id": BEAM_BOSS_KIND, "tier": 0, "drop_kind": 0, "boss_name_text": "enemy_19_name",
                    "shows_boss_bar": True, "max_health": 2400.0, "projectile_kind": 3,
                    "effect_anchor": p("Body"), "main_hitbox": p("Body"), "body_renderer": p("Body", "Look"),
                    "materials": [body_material]}},
                {"type": "EnemyHitbox", "fields": {"owner": p("Body")}},
                {"type": "BoxCollider", "fields": {"is_trigger": True, "size": [6, 8, 6]}}],
             "children": [{"name": "Look", "components": [{"type": "MeshRenderer", "fields": {"materials": [body_material]}}]}]},
            grip("GripA"), grip("GripB"), side("ContactA", -4), side("ContactB", 4),
            {"name": "PoseA1", "components": [{"type": "MeshRenderer"}]},
            {"name": "PoseA2", "components": [{"type": "MeshRenderer"}]},
            hitbox("PoseB1", [-3, 4, 2], [2, 2, 2], False), hitbox("PoseB2", [3, 4, 2], [2, 2, 2], False),
            hitbox("Extra1", [0, 10, 1], [3, 2, 3]), hitbox("Extra2", [-2, 7, 2], [1.5, 1.5, 1.5]),
            hitbox("Extra3", [2, 7, 2], [1.5, 1.5, 1.5]),
            {"name": "MeleeHit", "active": False, "layer": 17, "transform": {"position": [0, 1.5, 4]}, "components": [
                {"type": "BoxCollider", "fields": {"is_trigger": True, "size": [12, 3, 6]}}, gen.KINEMATIC,
                {"type": "PushHitbox"}]},
            {"name": "UpperPivot", "transform": {"position": [0, 8, 0], "rotation": [-90, 0, 0]}, "children": pivot},
            {"name": "BeamOriginFront", "transform": {"position": [0, 8, 2]}},
            {"name": "BeamOriginBack", "transform": {"position": [0, 8, -2]}},
            {"name": "SweepPivot", "transform": {"position": [0, 0, 0]}},
            {"name": "RecoverLook", "transform": {"position": [0, 0, 20]}},
            {"name": "Phase2Look", "components": [{"type": "MeshRenderer"}]},
            {"name": "Phase3Look", "components": [{"type": "MeshRenderer"}]},
            {"name": "AliveLook", "components": [{"type": "MeshRenderer"}]},
            {"name": "DeathLook", "active": False, "components": [{"type": "MeshRenderer"}]}]
        + [beam_object(gen, root, f"Beam{k.upper()}{i}") for k in "abcd" for i in (1, 2)]
        + [{"name": f"Impact{k.upper()}", "active": False, "components": [{"type": "MeshRenderer"}]} for k in "abcd"]}
    ring = [[round(BEAM_BOSS_AT[0] + RING_RADIUS * math.sin(2 * math.pi * i / RING_ANCHORS), 3), 6,
             round(BEAM_BOSS_AT[2] + RING_RADIUS * math.cos(2 * math.pi * i / RING_ANCHORS), 3)] for i in range(RING_ANCHORS)]
    anchors = {"name": "AnchorRing", "children": [{"name": f"Anchor{i}", "transform": {"position": at}} for i, at in enumerate(ring)]}
    pieces = {"name": "AnchorPieces", "children": [
        {"name": f"Piece{i}", "transform": {"position": at}, "components": [{"type": "MeshRenderer"}]} for i, at in enumerate(ring)]}
    trigger = {"name": "BossArenaEntrance", "layer": 17, "transform": {"position": [0, 1.5, BEAM_BOSS_AT[2] + RING_RADIUS + 4]},
               "components": [{"type": "BoxCollider", "fields": {"is_trigger": True, "size": [40, 4, 3]}}, gen.KINEMATIC,
                              {"type": "BossArenaTrigger", "fields": {
                                  "encounter": gen.obj(root), "shown_object": gen.obj("BossArenaWalls"),
                                  "animator": gen.obj(root), "trigger": "Enter", "sound": "BossArenaEnter"}}]}
    walls = {"name": "BossArenaWalls", "active": False, "components": [{"type": "MeshRenderer"}]}
    return [boss, anchors, pieces, trigger, walls]


def beam_scene(gen):
    """The beam boss's arena on its own: a square hall, the player at its north end, the entrance
    trigger before the ring. Of the corridor's set-up it keeps what the chase does: the fight is its
    only objective."""
    objects, by_name = chase_base.keep(captured_corridor(gen)[0])
    half = BEAM_HALL_HALF
    level = [gen.box("Floor", [0, -0.5, 10], [2 * half, 1, 2 * half], gen.FLOOR_LAYER, "Floor")]
    level += [gen.box(n, at, size, gen.OBSTACLE_LAYER, "Obstacle") for n, at, size in (
        ("WallEast", [half + 0.5, 2, 10], [1, 4, 2 * half]), ("WallWest", [-half - 0.5, 2, 10], [1, 4, 2 * half]),
        ("WallNorth", [0, 2, 10 + half + 0.5], [2 * half + 2, 4, 1]),
        ("WallSouth", [0, 2, 10 - half - 0.5], [2 * half + 2, 4, 1]))]
    by_name["Arena"]["children"] = level
    consoles.fit_corridor(gen, objects)
    manager = by_name["GameManager"]["components"][0]["fields"]
    manager.pop("part_boss_group", None)
    manager.pop("completion_achievement", None)
    manager["mode"] = BEAM_MODE
    manager["mode_kinds"] = [7]  # the harder track mode fights the same boss
    by_name["EnemyManager"]["prefab"] = "prefabs/level/beam_boss_enemy_manager"
    by_name["SpawnZones"]["children"] = [z for z in by_name["SpawnZones"]["children"]
                                         if z["name"] not in ("BossCall", "CorridorSpawner")]
    by_name["Player"]["transform"]["position"] = [0, 1.75, 40]
    objects += beam_boss_objects(gen)
    gen.write(BEAM_SCENE, {"objects": objects, "navigation": captured_corridor.navigation})


def build(gen):
    chase_boss_controller(gen)
    beam_boss_controller(gen)
    enemy_manager(gen)
    enemy_manager(gen, "prefabs/level/beam_boss_enemy_manager.json")
    chase_scene(gen)
    beam_scene(gen)
