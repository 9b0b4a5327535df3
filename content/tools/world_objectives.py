"""The arenas' own goals and timed pickups: the beacon delivery of mode kind 11 with its kind-81
enemy, the seal objective's charge shrines, the pickup beacons and their arrows, and the
collectible hunt with its table and reward track.

generate_arena.py calls add_to_arena for every arena and enemy_pools for the arena enemy manager;
generate_tables.py reads RECORDS. shrine_set builds a seal objective for any scene that wants one."""

SOUNDS = ["BeaconSpawned", "BeaconCharged", "BeaconDelivered", "ShrineActivated"]

# The kind that comes out of the delivery objective's gate: a sturdy walker.
DELIVERY_KIND = 81
DELIVERY_SLUG = "brawler"
RECORDS = {DELIVERY_KIND: (140.0, 12.0, 4.0)}

GLOW = "prefabs/materials/pickup_xp_small"
HUD = "Player/Hud/HudGroup"
HUD_CANVAS = "Player/Hud"

# Survival arenas hold a seal objective; the shrines keep clear of the pillars, the ember patch, the
# station and the delivery objective's spots. The final shrine stands north, where the seals' player
# does not circle.
SEAL_STAGES = range(1, 9)
SEAL_SPOTS = [[24, 0, 6], [-24, 0, 6], [6, 0, 24]]
FINAL_SPOT = [-6, 0, 24]
# The monument the lit seals raise stands this far east of the final shrine and rises this high.
MONUMENT_OFFSET = 4
MONUMENT_RISE = 4

# The delivery objective: the gate the kind-81 enemies come through (west), the beacons (north and
# east) and the targets (south), more than a delivery radius apart.
BEACON_GATE = [-27, 1, -20]
BEACON_SPAWN = [-24, 0, -20]
BEACON_SPOTS = [[16, 0, 22], [-16, 0, 22], [24, 0, -6]]
TARGET_SPOTS = [[-16, 0, -24], [16, 0, -24], [0, 0, -26]]
DELIVERY_RADIUS = 5.0

# Pickup beacons: five points, a kind-9 item once a minute in, a chest later and a timed bonus every
# two minutes after the first minute and a half.
BEACON_POINTS = [[12, 0, 0], [-12, 0, 0], [0, 0, 14], [-4, 0, -6], [18, 0, 16]]
BEACON_TABLE = [{"kind": 9, "lifetime": 45.0, "steady_time": 30.0, "color": [1, 0.8, 0.2, 1]},
                {"kind": 4, "lifetime": 40.0, "steady_time": 25.0, "color": [0.4, 0.8, 1, 1]},
                {"kind": 13, "lifetime": 30.0, "steady_time": 20.0, "color": [0.6, 1, 0.4, 1]}]
BEACON_SCHEDULE = [{"start_time": 90.0, "key": 13, "interval": 120.0,
                    "events": [{"time": 60.0, "key": 9}, {"time": 150.0, "key": 4}]}]

# The hunt: stage 1 and mode kind 15's arena, five items in the corners and by the north wall; the
# table asks for three or all five.
HUNT_STAGES = (1, 15)
HUNT_SPOTS = [[26, 0.6, -26], [-26, 0.6, 26], [26, 0.6, 26], [-26, 0.6, -26], [-14, 0.6, 28]]
HUNT_TABLE = [{"item_count": 3}, {"item_count": 5}]
HUNT_LOOK_RADIUS = 6.0
REWARD_CLIP = "audio/clips/music_hunt_reward"


def _look(name, material=GLOW, active=True, position=(0, 0, 0)):
    o = {"name": name, "transform": {"position": list(position)},
         "components": [{"type": "MeshRenderer", "fields": {"materials": [{"asset": material}]}}]}
    if not active:
        o["active"] = False
    return o


def shrine(path, name, position, reward_kind):
    """A charge shrine at the position; path is where its object sits in the scene."""
    me = f"{path}/{name}"
    return {"name": name, "transform": {"position": position}, "components": [
        {"type": "AudioSource", "fields": {"loop": True}},
        {"type": "ChargeShrine", "fields": {
            "spinner": {"object": me + "/Spinner"}, "orb": {"object": me + "/Orb"},
            "charge_audio": {"object": me}, "fill_renderer": {"object": me + "/Spinner"},
            "idle_look": {"object": me + "/Idle"}, "active_look": {"object": me + "/Active"},
            "reward_kind": reward_kind}}],
        "children": [_look("Spinner"), _look("Orb", position=(0, 1.5, 0)), {"name": "Idle"},
                     {"name": "Active", "active": False}]}


def seal_mover(path, final_spot):
    """The monument that three lit seals raise out of the floor beside the final shrine: a stone
    with no collider (the crowd walks through it), with dust shown while it rises."""
    me = f"{path}/Monument"
    x, z = final_spot[0] + MONUMENT_OFFSET, final_spot[2]
    return {"name": "Monument", "components": [
        {"type": "AudioSource"},
        {"type": "TriggeredBounceMover", "fields": {
            "from_point": {"object": me + "/Below"}, "to_point": {"object": me + "/Above"},
            "moved": {"object": me + "/Stone"}, "show_on_trigger": {"object": me + "/Dust"},
            "sound_a": {"object": me}}}],
        "children": [{"name": "Below", "transform": {"position": [x, -MONUMENT_RISE, z]}},
                     {"name": "Above", "transform": {"position": [x, 0, z]}},
                     _look("Stone", position=(x, -MONUMENT_RISE, z)),
                     {"name": "Dust", "transform": {"position": [x, 0, z]}, "components": [{"type": "ParticleSystem"}]}]}


def shrine_set(name, seal_spots, final_spot, parent=""):
    """A seal objective named `name` (under `parent`, a scene path, when given): three bonus shrines
    of reward kinds 0 to 2 at the seal spots, each with its glowing surface, the kind-3 shrine at
    the final spot and the monument the lit seals raise. Set the scene's
    LevelPoints.mode_effect_object to its path."""
    path = f"{parent}/{name}" if parent else name
    seals = [shrine(path, f"Seal{i}", spot, i) for i, spot in enumerate(seal_spots)]
    glows = [_look(f"Glow{i}", position=[spot[0], 3, spot[2]]) for i, spot in enumerate(seal_spots)]
    return {"name": name, "components": [{"type": "SealObjective", "fields": {
        "seals": [{"object": f"{path}/Seal{i}"} for i in range(len(seal_spots))],
        "final_object": {"object": f"{path}/Final"},
        "glow_renderers": [{"object": f"{path}/Glow{i}"} for i in range(len(seal_spots))],
        "mover": {"object": f"{path}/Monument"}}}],
        "children": seals + [shrine(path, "Final", final_spot, 3)] + glows + [seal_mover(path, final_spot)]}


def beacon_objective(path, beacon_spots=BEACON_SPOTS, target_spots=TARGET_SPOTS, gate=BEACON_GATE,
                     spawn=BEACON_SPAWN):
    """The delivery objective of mode kind 11 at `path`: hidden beacons and target markers, the
    gate and the spawn point of its enemies."""
    def beacon(i, spot):
        me = f"{path}/Beacon{i}"
        return {"name": f"Beacon{i}", "active": False, "transform": {"position": spot}, "components": [
            {"type": "AudioSource", "fields": {"loop": True}},
            {"type": "ChargeBeacon", "fields": {
                "renderer_a": {"object": me + "/Spinner"}, "renderer_b": {"object": me + "/Floater"},
                "spinner": {"object": me + "/Spinner"}, "floater": {"object": me + "/Floater"},
                "delivery_radius": DELIVERY_RADIUS, "charge_sound": {"object": me}}}],
            "children": [_look("Spinner"), _look("Floater", position=(0, 1.5, 0))]}

    def target(i, spot):
        return {"name": f"Target{i}", "transform": {"position": spot}, "children": [_look("Marker", active=False)]}

    slots = [{"beacon": {"object": f"{path}/Beacon{i}"}, "target": {"object": f"{path}/Target{i}"},
              "target_marker": {"object": f"{path}/Target{i}/Marker"}} for i in range(len(beacon_spots))]
    return {"name": path.split("/")[-1], "components": [{"type": "BeaconDeliveryObjective", "fields": {
        "spawn_interval": 6.0, "spawn_point": {"object": path + "/Spawn"}, "gate": {"object": path + "/Gate"},
        "reveal_object": {"object": path + "/Reveal"}, "slots": slots}}],
        "children": [_look("Gate", position=gate), {"name": "Spawn", "transform": {"position": spawn}},
                     {"name": "Reveal", "active": False, "transform": {"position": gate}}]
        + [beacon(i, s) for i, s in enumerate(beacon_spots)] + [target(i, s) for i, s in enumerate(target_spots)]}


def beacon_spawner(write, points=BEACON_POINTS):
    """The pickup beacon spawner on the player's HUD canvas, its arrows under the HUD group."""
    write("prefabs/hud/beacon_arrow.json", {"prefab": {"name": "BeaconArrow", "components": [
        {"type": "RectTransform", "fields": {"size_delta": [48, 48]}}, {"type": "Image"}]}})
    return {"name": "PickupBeacons", "components": [{"type": "PickupBeaconSpawner", "fields": {
        "beacon_table": BEACON_TABLE, "schedule": BEACON_SCHEDULE,
        "beacon_points": [{"object": f"PickupBeacons/Point{i}"} for i in range(len(points))],
        "canvas_holder": {"object": HUD_CANVAS}, "arrow_parent": {"object": HUD},
        "arrow_prefab": {"asset": "prefabs/hud/beacon_arrow"}}}],
        "children": [{"name": f"Point{i}", "transform": {"position": p}} for i, p in enumerate(points)]}


def hunt(write):
    write(REWARD_CLIP + ".json", {"asset": "AudioClip", "fields": {"length": 90.0}})
    write("prefabs/hud/hunt_marker.json", {"prefab": {"name": "HuntMarker", "components": [
        {"type": "RectTransform", "fields": {"size_delta": [40, 40]}}, {"type": "Image"}]}})

    def item(i, spot):
        me = f"Hunt/Item{i}"
        return {"name": f"Item{i}", "transform": {"position": spot}, "components": [
            {"type": "BoxCollider", "fields": {"is_trigger": True, "size": [0.8, 0.8, 0.8]}},
            {"type": "LookCollectible", "fields": {
                "marker_prefab": {"asset": "prefabs/hud/hunt_marker"}, "look_target": {"object": me},
                "skins": [], "renderer_a": {"object": me + "/Model"}, "renderer_b": {"object": me + "/Model"},
                "look_radius": HUNT_LOOK_RADIUS}}],
            "children": [_look("Model")]}

    return {"name": "Hunt", "components": [{"type": "CollectibleHunt", "fields": {
        "collectibles": [{"object": f"Hunt/Item{i}"} for i in range(len(HUNT_SPOTS))],
        "marker_parent": {"object": HUD}}}],
        "children": [item(i, s) for i, s in enumerate(HUNT_SPOTS)]}


def add_to_arena(write, objects, stage):
    """Every arena: the delivery objective and the pickup beacons; the survival arenas a seal
    objective; stages 1 and 15 the hunt and the game manager's hunt table."""
    by_name = {o["name"]: o for o in objects}
    fields = by_name["LevelPoints"]["components"][0]["fields"]
    by_name["Objectives"]["children"].append(beacon_objective("Objectives/Beacons"))
    fields["mode11_objective"] = {"object": "Objectives/Beacons"}
    objects.append(beacon_spawner(write))
    if stage in SEAL_STAGES:
        objects.append(shrine_set("Seals", SEAL_SPOTS, FINAL_SPOT))
        fields["mode_effect_object"] = {"object": "Seals"}
    if stage in HUNT_STAGES:
        objects.append(hunt(write))
        manager = by_name["GameManager"]["components"][0]["fields"]
        manager["hunt_table"] = [dict(row, reward_clip={"asset": REWARD_CLIP}) for row in HUNT_TABLE]


# Variant A's corridor (x within 13 of the centre line, z from -39 to 79) takes stage 1's objects at
# spots inside it, and no hunt.
CORRIDOR_SEALS = [[10, 0, 12], [-10, 0, 30], [10, 0, 48]]
CORRIDOR_FINAL = [0, 0, 62]
CORRIDOR_BEACONS = [[8, 0, 20], [-8, 0, 40], [8, 0, 58]]
CORRIDOR_TARGETS = [[-8, 0, -20], [8, 0, -30], [0, 0, 72]]
CORRIDOR_GATE, CORRIDOR_SPAWN = [-13, 1, 6], [-10, 0, 6]
CORRIDOR_POINTS = [[6, 0, 8], [-6, 0, 16], [0, 0, 28], [6, 0, 40], [-6, 0, 52]]


def fit_corridor(write, by_name):
    by_name["Seals"] = shrine_set("Seals", CORRIDOR_SEALS, CORRIDOR_FINAL)
    by_name["PickupBeacons"] = beacon_spawner(write, CORRIDOR_POINTS)
    objectives = by_name["Objectives"]["children"]
    objectives[:] = [beacon_objective("Objectives/Beacons", CORRIDOR_BEACONS, CORRIDOR_TARGETS, CORRIDOR_GATE,
                                      CORRIDOR_SPAWN) if o["name"] == "Beacons" else o for o in objectives]
    by_name.pop("Hunt", None)


def enemy_pools(gen):
    return [{"count": 6, "kind": DELIVERY_KIND, "prefab": gen.asset(gen.enemy_prefab(DELIVERY_KIND, DELIVERY_SLUG)),
             "ragdoll_prefab": gen.asset("prefabs/corpses/corpse_basic")}]
