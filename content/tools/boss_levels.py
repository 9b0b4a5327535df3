"""The boss levels of variant A, written by generate_arena.py (which imports this module): the chase
boss's corridor (modes 3 and 6) with its body, flyers, rocks and lane warnings, and the prefabs,
animator controllers, materials, sounds and effects they use."""
import copy
import json
import os

# The chase runs along +z, as the corridor and its runner mover do: the boss follows the player.
CHASE_SCENE = "scenes/boss_corridor_01.json"
CHASE_MODE = 3
CHASE_BOSS_KIND, FLYER_KIND, FLYER_SLOTS = 8, 18, 8
# The corridor is long enough for the whole run: the mode counts the distance beyond 200 m up to the
# game manager's progress target (2665 m), and the boss's death needs room after that.
CHASE_Z = (-60, 3000)
CHASE_HALF_WIDTH = 10
LANES = (-6, 0, 6)
# The boss starts this far behind the player: a player who stands still on the mover (3.2 m/s) is
# caught after some ten seconds by the body's 4.5 m/s, a walking one is never caught.
BOSS_START_Z = -22
CATCH_DISTANCE = 6.0
ROCK_DROP_HEIGHT = 30
LANE_WARNING_AHEAD = (-40, -70, -100)  # from the drop line, towards the player

SOUNDS = ["ChaseBossCatch", "ChaseBossCatchImpact", "ChaseBossRockHit", "ChaseBossRockGrunt", "RockHit",
          "LaneWarningLeft", "LaneWarningMiddle", "LaneWarningRight", "BossPartAttack", "BossPartBreak"]
EFFECTS = {"RockWarningHigh": 1.0, "RockWarningLow": 1.0, "RockBurst": 0.8}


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
                {"name": "Death", "length": 3.0, "events": [gen.ev(0.95, "ResetOnSpawn")]}],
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


def enemy_manager(gen):
    """The corridor's manager, with the flyers' pool: they fire bolts while they hover."""
    with open(os.path.join(gen.ROOT, "prefabs/level/corridor_enemy_manager.json")) as f:
        doc = json.load(f)
    doc = copy.deepcopy(doc)
    fields = doc["prefab"]["components"][0]["fields"]
    fields["enemy_pools"].append({"count": FLYER_SLOTS, "kind": FLYER_KIND, "prefab": gen.asset("prefabs/enemies/enemy_ranged"),
                                  "ragdoll_prefab": gen.asset("prefabs/corpses/corpse_basic")})
    gen.write("prefabs/level/boss_corridor_enemy_manager.json", doc)


def chase_scene(gen):
    """The corridor of corridor_01 made long, with the runner mover carrying the player, the chase boss
    behind him, its rocks and flyers, and the timeline that starts the chase."""
    captured = {}
    write = gen.write
    gen.write = lambda rel, doc: captured.__setitem__(rel, doc)
    try:
        gen.corridor_scene()
    finally:
        gen.write = write
    scene = captured["scenes/corridor_01.json"]
    objects = [o for o in scene["objects"] if o["name"] != "BossGroup"]
    by_name = {o["name"]: o for o in objects}
    z0, z1 = CHASE_Z
    mid, length = (z0 + z1) / 2, z1 - z0
    w = CHASE_HALF_WIDTH
    level = [gen.box("Floor", [0, -0.5, mid], [2 * w, 1, length], gen.FLOOR_LAYER, "Floor"),
             gen.box("WallEast", [w + 0.5, 2, mid], [1, 4, length], gen.OBSTACLE_LAYER, "Obstacle"),
             gen.box("WallWest", [-w - 0.5, 2, mid], [1, 4, length], gen.OBSTACLE_LAYER, "Obstacle"),
             gen.box("WallNorth", [0, 2, z1 + 0.5], [2 * w + 2, 4, 1], gen.OBSTACLE_LAYER, "Obstacle"),
             gen.box("WallSouth", [0, 2, z0 - 0.5], [2 * w + 2, 4, 1], gen.OBSTACLE_LAYER, "Obstacle")]
    by_name["Arena"]["children"] = level
    manager = by_name["GameManager"]["components"][0]["fields"]
    manager.pop("part_boss_group", None)
    manager.pop("completion_achievement", None)
    manager.update({"mode": CHASE_MODE, "boss": gen.obj("ChaseBoss"), "mover": gen.obj("Mover")})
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
    gen.write(CHASE_SCENE, {"objects": objects})


def build(gen):
    chase_boss_controller(gen)
    enemy_manager(gen)
    chase_scene(gen)
