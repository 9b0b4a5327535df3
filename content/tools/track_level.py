"""The rail level of variant A's track modes (imported by generate_arena.py): scenes/track_01.json.
A cart rolls north from the start along the track; at the junction two guards and two structures
choose the route (or the cart picks one when it gets there first), the chosen gate bursts open and
the cart turns 60 degrees into its branch. The player passing the junction registers its section as
a track point. Both branches run into the boss gate's wall in the north, behind which lies the beam
boss's arena; the cart's arrival ends the gate's structure and the gate takes the player in, and
hands him back before the boss with its bar shown: the fight of modes 4 and 7 is this level's end. A
trench along the east edge is the pit: a ground enemy over it sinks and dies at its bottom.
Every function takes the arena generator's module, `g`, for its shared helpers."""
import chase_base


TRACK_MODE = 4  # the game-mode kind of the track level (mode 7 plays it too)
CART_SPEED = 6.0
X_EDGE, Z_START, Z_END = 150, -20, 300
TRENCH = (120, 130)  # the pit's x range, the whole level's length
SECTION = [0, 0, 100]  # the junction's section, its up axis along the track (north)
BRANCHES = {"Left": [-25, 0, 130], "Right": [25, 0, 130]}
GUARDS = {"Left": [-20, 0, 90], "Right": [20, 0, 90]}
STRUCTURES = {"Left": [-30, 0, 110], "Right": [30, 0, 110]}
GATE_Z = 175  # the boss gate's wall; both branches meet it within 110 of the centre line
LOOK_POINT = [0, 6, 240]
# The beam boss's arena, turned to face the gate: its own layout (the boss 10 south of its origin,
# facing north, the entrance 26 north of the boss) turned half round about this point, so the boss
# stands at z 265 facing south and the player the gate pulls to the look point crosses the entrance.
BOSS_ARENA_PIVOT = 255
GATES = [("North", [0, 0, 150]), ("South", [0, 0, -15]), ("East", [40, 0, 60]), ("West", [-40, 0, 60])]


def gate_controller(g):
    """A route gate: shut at rest; its open trigger bursts it open, and the burst's gust (the
    knockback hazard beside the animator) hits the player once."""
    g.write("animation/level/route_gate.json", {"asset": "RuntimeAnimatorController", "fields": {
        "parameters": [{"name": "Open", "type": "Trigger"}, {"name": "Close", "type": "Trigger"}],
        "layers": [{"name": "Base", "default_state": "Shut", "states": [
            {"name": "Shut", "length": 1, "loop": True},
            {"name": "Burst", "length": 1.0, "events": [{"time": 0.2, "function": "Arm"}]},
            {"name": "Open", "length": 1, "loop": True}],
            "transitions": [g.trig("Shut", "Burst", "Open"), g.on_exit("Burst", "Open")]}]}})
    return g.asset("animation/level/route_gate")


def boss_gate_controller(g):
    g.write("animation/level/boss_gate.json", {"asset": "RuntimeAnimatorController", "fields": {
        "parameters": [{"name": n, "type": "Trigger"} for n in ("Rest", "Open", "Close", "Reset")],
        "layers": [{"name": "Base", "default_state": "Rest", "states": [
            {"name": s, "length": 1, "loop": True} for s in ("Rest", "Open", "Closed")],
            "transitions": [g.trig("Any", "Rest", "Rest"), g.trig("Any", "Open", "Open"),
                            g.trig("Any", "Closed", "Close")]}]}})
    return g.asset("animation/level/boss_gate")


def standing_enemy(g, name, position, health):
    """A standing enemy of the basic prefab with its own health: a guard or a structure's body."""
    return {"name": name, "prefab": "prefabs/enemies/enemy_basic", "transform": {"position": position},
            "components": [{"type": "Enemy", "fields": {"health": health, "max_health": health}}]}


def structure(g, path, name, position):
    """A destructible structure: its shell (which takes the stages) and core, and its stage visuals
    (children 2 to 6 used: the first stage's shown, the wreck 5 standing until the core dies)."""
    p = f"{path}/{name}"
    return {"name": name, "transform": {"position": position}, "components": [
        {"type": "Animator"},
        {"type": "StagedStructure", "fields": {
            "body": g.obj(f"{p}/Shell"), "core": g.obj(f"{p}/Core"), "animator": g.obj(p),
            "final_piece": g.obj(f"{p}/Spire"), "stage_root": g.obj(f"{p}/Stages")}}],
        "children": [standing_enemy(g, "Shell", [0, 0, 0], 400), standing_enemy(g, "Core", [0, 0, 3], 150),
                     {"name": "Spire", "transform": {"position": [0, 4, 0]}, "components": [{"type": "MeshRenderer"}]},
                     {"name": "Stages", "children": [{"name": f"Stage{i}", "active": i in (2, 5), "components": [
                         {"type": "MeshRenderer"}]} for i in range(7)]}]}


def junction(g):
    """The junction's section and its two routes (in world positions, beside the section)."""
    route = {side: f"Track/{side}" for side in BRANCHES}
    sides = []
    for side in BRANCHES:
        sides.append({"name": side, "children": [
            standing_enemy(g, "Guard", GUARDS[side], 120),
            structure(g, route[side], "Structure", STRUCTURES[side]),
            {"name": "Branch", "transform": {"position": BRANCHES[side]}},
            {"name": "Sign", "active": False, "transform": {"position": [GUARDS[side][0] / 2, 3, 95]},
             "components": [{"type": "MeshRenderer"}]},
            g.box("Blocker", [BRANCHES[side][0], 1, 128], [8, 2, 1], g.PROPS_LAYER),
            {"name": "Gate", "transform": {"position": [BRANCHES[side][0], 0, 125]}, "components": [
                {"type": "Animator", "fields": {"controller": gate_controller(g)}},
                {"type": "KnockbackHazard", "fields": {"push": 300.0, "lift": 6.0, "damage": 4.0,
                                                       "hit_sound": "GateGust"}}]}]})
    # The section stands on the track with its up axis pointing north: a track point whose side
    # plane is the track's centre line.
    section = {"name": "Section1", "transform": {"position": SECTION, "rotation": [90, 0, 0]}, "children": [
        {"name": "Junction", "layer": g.TRIGGER_LAYER, "components": [
            # Local y runs north: 4 units deep along the track, 30 wide, 6 high.
            {"type": "BoxCollider", "fields": {"is_trigger": True, "size": [30, 4, 6]}},
            {"type": "RailJunction", "fields": {
                **{f"guard_{k.lower()}": g.obj(f"{route[k]}/Guard") for k in BRANCHES},
                **{f"gate_{k.lower()}": g.obj(f"{route[k]}/Gate") for k in BRANCHES},
                **{f"branch_{k.lower()}": g.obj(f"{route[k]}/Branch") for k in BRANCHES},
                **{f"sign_{k.lower()}": g.obj(f"{route[k]}/Sign") for k in BRANCHES},
                **{f"blocker_{k.lower()}": g.obj(f"{route[k]}/Blocker") for k in BRANCHES},
                **{f"structure_{k.lower()}": g.obj(f"{route[k]}/Structure") for k in BRANCHES}}}]}]}
    return [section] + sides


def boss_gate(g):
    """The boss arena's gate wall across both branches, its structure and the point the player is
    pulled to."""
    root = "BossArena"
    return {"name": root, "children": [
        {"name": "Gate", "layer": g.TRIGGER_LAYER, "transform": {"position": [0, 2, GATE_Z]}, "components": [
            {"type": "BoxCollider", "fields": {"is_trigger": True, "size": [240, 6, 6]}}, g.KINEMATIC,
            {"type": "Animator", "fields": {"controller": boss_gate_controller(g)}},
            {"type": "BossGate", "fields": {"look_point": g.obj(f"{root}/LookPoint"), "boss": g.obj("BeamBoss"),
                                            "door_animator": g.obj(f"{root}/Gate"),
                                            "gate_object": g.obj(f"{root}/Arch"),
                                            "structure": g.obj(f"{root}/Structure")}}]},
        {"name": "Arch", "transform": {"position": [0, 4, GATE_Z + 2]}, "components": [{"type": "MeshRenderer"}]},
        structure(g, root, "Structure", [0, 0, GATE_Z + 12]),
        {"name": "LookPoint", "transform": {"position": LOOK_POINT}},
    ]}


def beam_boss_arena(g):
    """The beam boss's objects, turned half round about the pivot: the boss and the entrance by
    their own transforms, the ring's anchors, pieces and walls by a parent transform."""
    turned = {"rotation": [0, 180, 0]}
    out = []
    for o in g.boss_levels.beam_boss_objects(g):
        t = o.get("transform")
        if t is not None:
            x, y, z = t["position"]
            o["transform"] = {**t, "position": [-x, y, BOSS_ARENA_PIVOT - z], **turned}
        else:
            o["transform"] = {"position": [0, 0, BOSS_ARENA_PIVOT], **turned}
        out.append(o)
    return out


def cart(g):
    return {"name": "Cart", "tag": "Cart", "layer": g.TRIGGER_LAYER, "transform": {"position": [0, 0.5, 5]},
            "components": [{"type": "BoxCollider", "fields": {"is_trigger": True, "size": [3, 2, 5]}}, g.KINEMATIC,
                           {"type": "MeshRenderer"}, {"type": "RailCart", "fields": {"yaw": 0.0}},
                           # A player standing in the cart rides it.
                           {"type": "RideZone", "fields": {"ridden": g.obj("Cart")}}]}


def pit(g):
    lo, hi = TRENCH
    mid, z_mid, length = (lo + hi) / 2, (Z_START + Z_END) / 2, Z_END - Z_START
    return {"name": "Pit", "children": [
        {"name": "Fall", "layer": g.TRIGGER_LAYER, "transform": {"position": [mid, 1, z_mid]}, "components": [
            {"type": "BoxCollider", "fields": {"is_trigger": True, "size": [hi - lo, 4, length]}}, g.KINEMATIC,
            {"type": "EnemyFallZone"}]},
        {"name": "Bottom", "layer": g.TRIGGER_LAYER, "transform": {"position": [mid, -15, z_mid]}, "components": [
            {"type": "BoxCollider", "fields": {"is_trigger": True, "size": [hi - lo, 4, length]}}, g.KINEMATIC,
            {"type": "EnemyKillZone"}]}]}


def track_scene(g):
    lo, hi = TRENCH
    z_mid, length = (Z_START + Z_END) / 2, Z_END - Z_START
    west_width = lo + X_EDGE
    level = [g.box("Floor", [lo - west_width / 2, -0.5, z_mid], [west_width, 1, length], g.FLOOR_LAYER, "Floor"),
             g.box("FloorEast", [(hi + X_EDGE) / 2, -0.5, z_mid], [X_EDGE - hi, 1, length], g.FLOOR_LAYER, "Floor"),
             g.box("WallEast", [X_EDGE + 0.5, 2, z_mid], [1, 4, length], g.OBSTACLE_LAYER, "Obstacle"),
             g.box("WallWest", [-X_EDGE - 0.5, 2, z_mid], [1, 4, length], g.OBSTACLE_LAYER, "Obstacle"),
             g.box("WallNorth", [0, 2, Z_END + 0.5], [2 * X_EDGE + 2, 4, 1], g.OBSTACLE_LAYER, "Obstacle"),
             g.box("WallSouth", [0, 2, Z_START - 0.5], [2 * X_EDGE + 2, 4, 1], g.OBSTACLE_LAYER, "Obstacle")]
    # The first stage's set-up without its objectives, exit, shop station and level objects, as the chase
    # keeps the corridor's: the cart carries the player away from them.
    objects, _ = chase_base.keep(g.arena_objects(1)[0])
    by_name = {o["name"]: o for o in objects}
    by_name["GameManager"] = {"name": "GameManager", "prefab": "prefabs/level/game_manager", "components": [
        {"type": "GameManager", "fields": {"mode": TRACK_MODE, "mode_kinds": [7], "wave_entries": [],
                                           "cart_speed": CART_SPEED}}]}
    # Variant A's enemies, walking the track's registered sections.
    by_name["EnemyManager"] = {"name": "EnemyManager", "prefab": "prefabs/level/corridor_enemy_manager",
                               "components": [{"type": "EnemyManager", "fields": {"follows_path_points": True}}]}
    by_name["Arena"] = {"name": "Arena", "children": level}
    by_name["Gates"] = {"name": "Gates", "children": [
        {"name": "Gate" + name, "transform": {"position": pos},
         "children": [{"name": "Spawn", "transform": {"position": [0, 0, 0], "scale": [6, 1, 2]}}]} for name, pos in GATES]}
    # No pillars here: no ledges, grapple points, ember patch, ambush or health point, and no item hunt.
    # No consoles either: the stage's crusher hangs over its east gate's mouth and its launcher stands
    # by its west wall, neither of which this level has, behind the cart's start, where the ride never
    # comes back.
    dropped = ("Ledges", "GrapplePoints", "Hazards", "SpawnZones", "HealthPoints", "Hunt", "Machines")
    out = [by_name[o["name"]] for o in objects if o["name"] not in dropped]
    out += [{"name": "Track", "children": junction(g)}, cart(g), boss_gate(g), pit(g)] + beam_boss_arena(g)
    g.write("scenes/track_01.json", {"objects": out, "navigation": {
        "agent_radius": 0.5, "crowd_capacity": 64, "static": ["Arena/" + o["name"] for o in level]}})
