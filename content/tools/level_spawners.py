"""The level spawners and props of the first arenas and the corridor: the decor scatterers (a
scatter, a ring and a navmesh scatter) of stages 1 to 3, the wave encounters of stage 2 and the
corridor (one per point source), the corridor's swarm ambush, wave lanes and wall volume, and the
respawners, training dummies and shop dwell zones of stage 1 and the corridor.

Nothing here carries a collider in the crowd's way: the decor and the spawn pads are bare renderers,
and the spawners' volumes are triggers."""

# The swarm kinds the corridor's ambush draws from, each with its pool (the standard build plays
# them, as for the corridor's other kinds).
SWARM_KINDS = [22, 23, 24]
SOUNDS = ["EncounterEnd"]
# An encounter's doors open this long after the fight starts (the waves and shops take less).
ENCOUNTER_TIME = 60.0
# The corridor's lanes open this far into the run, once the player is on his way north.
LANE_START = 40.0
CORRIDOR_WAVE_KINDS = (40, 48, 41)


def setup(gen):
    """The prefabs and the doors' controller."""
    for name, slug, scale in (("DecorRock", "decor_rock", [1.5, 1, 1.5]), ("DecorPost", "decor_post", [0.4, 2, 0.4]),
                              ("DecorTuft", "decor_tuft", [0.6, 0.4, 0.6]), ("SpawnPad", "spawn_pad", [4, 1, 4])):
        gen.write(f"prefabs/level/{slug}.json", {"prefab": {"name": name, "transform": {"scale": scale},
                                                             "components": [{"type": "MeshRenderer"}]}})
    # The fight holds the doors shut; at the end of its time the relay beside the animator ends it.
    gen.write("animation/level/encounter_doors.json", {"asset": "RuntimeAnimatorController", "fields": {
        "parameters": [{"name": "Open", "type": "Trigger"}, {"name": "Stage", "type": "Trigger"}],
        "layers": [{"name": "Base", "default_state": "Fight", "states": [
            {"name": "Fight", "length": ENCOUNTER_TIME, "events": [{"time": 0.99, "function": "Fire1"}]},
            {"name": "Opened", "length": 1.0, "loop": True}],
            "transitions": [{"from": "Fight", "to": "Opened", "conditions": [{"parameter": "Open", "mode": "If"}]}]}]}})


def swarm_pools(gen):
    return [{"count": 6, "kind": k, "prefab": gen.asset("prefabs/enemies/enemy_basic"),
             "ragdoll_prefab": gen.asset("prefabs/corpses/corpse_basic")} for k in SWARM_KINDS]


def decor(gen):
    """A scatter of rocks, a ring of posts and tufts over the navmesh, all within the walls."""
    corner = 27
    return [
        {"name": "DecorScatter", "components": [{"type": "ScatterSpawner", "fields": {
            "prefab": gen.asset("prefabs/level/decor_rock"), "max_candidates": 400, "attempts": 30, "step": 4,
            "area_max": [corner, 0, corner], "area_min": [-corner, 0, -corner], "place_count": 10, "min_spacing": 9}}]},
        {"name": "DecorRing", "components": [{"type": "RingSpawner", "fields": {
            "prefab": gen.asset("prefabs/level/decor_post"), "count": 8, "radius": 24.0, "angle_step": 15.0}}]},
        {"name": "NavDecor", "components": [{"type": "NavMeshScatter", "fields": {
            "prefab": gen.asset("prefabs/level/decor_tuft"), "seed_point": [4, 0, 4], "attempts": 20, "step": 6,
            "area_max": [corner, 0, corner], "area_min": [-corner, 0, -corner]}}]}]


def waves(kinds):
    """Two waves of two groups: each group one stream on its own point, the second starting later."""
    def group(kind, start, interval):
        return {"phases": [{"start": start, "end": 12.0, "entries": [
            {"enemy_kind": kind, "interval": interval, "initial_timer": interval + 0.5}]}]}
    return [{"groups": [group(kinds[0], 0.0, 3.0), group(kinds[1], 4.0, 4.0)]},
            {"groups": [group(kinds[2], 0.0, 3.0), group(kinds[0], 4.0, 4.0)]}]


def encounter(gen, name, position, size, source, source_child, kinds=(47, 40, 48)):
    """A fight whose trigger is the volume; its doors (shown while it runs) end it at their time."""
    field, value = {1: ("scatter_source", "Points"), 2: ("ring_source", "Points"), 4: ("list_source", "Points")}[source]
    return {"name": name, "layer": gen.TRIGGER_LAYER, "transform": {"position": position}, "components": [
        {"type": "BoxCollider", "fields": {"is_trigger": True, "size": size}},
        {"type": "ArenaWaveEncounter", "fields": {
            field: gen.obj(f"{name}/{value}"), "point_source": source, "waves": waves(kinds),
            "start_object": gen.obj(f"{name}/Doors"), "animator": gen.obj(f"{name}/Doors"),
            "end_object": gen.obj(f"{name}/Barrier")}}],
        "children": [
            # The sources stand on the floor below the trigger's centre.
            dict(source_child, name="Points", transform={"position": [0, -position[1], 0]}),
            {"name": "Doors", "active": False, "components": [
                {"type": "Animator", "fields": {"controller": gen.asset("animation/level/encounter_doors")}},
                {"type": "EventRelay", "fields": {"event1": [{"target": gen.obj(name), "message": "EndEncounter"}]}}]},
            {"name": "Barrier", "components": [{"type": "MeshRenderer"}]}]}


def scatter_points(gen):
    return {"components": [{"type": "ScatterSpawner", "fields": {
        "prefab": gen.asset("prefabs/level/spawn_pad"), "max_candidates": 200, "attempts": 20, "step": 6,
        "area_max": [12, 0, 12], "area_min": [-12, 0, -12], "place_count": 4, "min_spacing": 10}}]}


def ring_points(gen):
    return {"components": [{"type": "RingSpawner", "fields": {
        "prefab": gen.asset("prefabs/level/spawn_pad"), "count": 4, "radius": 9.0, "angle_step": 45.0}}]}


def list_points(gen, name, spots):
    return {"components": [{"type": "PointList", "fields": {
        "objects": [gen.obj(f"{name}/Points/P{i}") for i in range(len(spots))]}}],
        "children": [{"name": f"P{i}", "transform": {"position": p, "scale": [4, 1, 4]}} for i, p in enumerate(spots)]}


def training_ground(gen, dummy_at, slots, guard_at, guard_kind=47):
    """A training dummy whose first hurt wakes a respawner of two slots, and a dwell zone at the shop
    station that, after 20 s of standing there, switches on a guard respawner beside it."""
    return [
        {"name": "Dummy", "transform": {"position": dummy_at}, "components": [
            {"type": "DpsDummy", "fields": {"dummy": gen.obj("Dummy/Target"), "register_enemy": False}}],
         "children": [{"name": "Target", "prefab": "prefabs/enemies/enemy_basic", "components": [
             {"type": "Enemy", "fields": {"health": 100000.0, "max_health": 100000.0, "is_objective": True}}]}]},
        # Hides itself once it has fired, so it stands apart from the dummy.
        {"name": "DummyWatch", "components": [
            {"type": "DamageWakeTrigger", "fields": {"watched": gen.obj("Dummy/Target"), "target": gen.obj("Respawner")}}]},
        {"name": "Respawner", "components": [{"type": "EnemyRespawner", "fields": {
            "respawn_delay": 15.0, "active": False,
            "slots": [{"kind": kind, "point": gen.obj(f"Respawner/Slot{i}")} for i, (kind, _) in enumerate(slots)]}}],
         "children": [{"name": f"Slot{i}", "transform": {"position": p}} for i, (_, p) in enumerate(slots)]},
        {"name": "ShopDwell", "components": [{"type": "DwellActivator", "fields": {
            "boxes": [gen.obj("ShopDwell/Box")], "targets": [gen.obj("StationGuard")], "dwell_time": 20.0}}],
         "children": [{"name": "Box", "transform": {"position": gen.STATION, "scale": [6, 2, 6]}}]},
        {"name": "StationGuard", "components": [{"type": "EnemyRespawner", "enabled": False, "fields": {
            "respawn_delay": 30.0, "active": True, "slots": [{"kind": guard_kind, "point": gen.obj("StationGuard/Point")}]}}],
         "children": [{"name": "Point", "transform": {"position": guard_at}}]}]


def arena_objects(gen, stage):
    """What the stage's arena scene adds."""
    objects = decor(gen) if stage in (1, 2, 3) else []
    if stage == 1:
        objects += training_ground(gen, [24, 0, 24], [(47, [22, 0, -22]), (40, [-22, 0, 22])], [0, 0, -20])
    if stage == 2:
        objects.append(encounter(gen, "Encounter", [-18, 1.5, 0], [8, 3, 16], 1, scatter_points(gen)))
    return objects


def corridor_objects(gen, objects):
    """What the corridor adds: the ambush, the lanes, the wall volume, two encounters and the
    training ground. Its enemy manager gets the tunnel segment the wall volume places on."""
    for o in objects:
        if o["name"] == "EnemyManager":
            o["components"] = [{"type": "EnemyManager", "fields": {"tunnel_segments": [gen.obj("TunnelSegment")]}}]
    # The corridor's kinds other than its own spawner's striker, so that each stream is told apart.
    lanes = [("East", [8, 0, 60], [40, 48]), ("West", [-8, 0, 60], [48, 40])]
    return [
        # The wall volume's tunnel: a flat segment whose walls stand 8 m from the centre line.
        {"name": "TunnelSegment", "transform": {"position": [0, 8, 0]}},
        {"name": "Ambush", "layer": gen.TRIGGER_LAYER, "transform": {"position": [0, 1.5, 30], "scale": [28, 3, 20]},
         "components": [{"type": "BoxCollider", "fields": {"is_trigger": True, "size": [1, 1, 1]}}, gen.KINEMATIC,
                        {"type": "AmbushSpawner", "fields": {"budget": 60, "swarm_kinds": SWARM_KINDS}}]},
        {"name": "Lanes", "components": [{"type": "WaveLaneController", "fields": {
            "lanes": [gen.obj(f"Lanes/{n}") for n, _, _ in lanes]}}],
         "children": [{"name": n, "transform": {"position": p, "scale": [6, 1, 1]}, "components": [
             {"type": "WaveLane", "fields": {"controller": gen.obj("Lanes"), "waves": [
                 {"phases": [{"start": LANE_START, "end": LANE_START + 12, "entries": [
                     {"enemy_kind": k, "interval": 4.0, "initial_timer": 4.5}]}]}
                 for k in kinds]}}]} for n, p, kinds in lanes]},
        # North of the boss call, ending 35 m short of the far wall, where the enemies it brings stand.
        {"name": "WallSpawner", "layer": gen.TRIGGER_LAYER, "transform": {"position": [0, 8, 32.5], "scale": [28, 16, 25]},
         "components": [{"type": "BoxCollider", "fields": {"is_trigger": True, "size": [1, 1, 1]}}, gen.KINEMATIC,
                        {"type": "DistanceSpawnVolume", "fields": {
                            "enemy_manager": gen.obj("EnemyManager"), "fire_first": True,
                            "entries": [{"enemy_kind": 41, "spacing": 30.0}]}}]},
        encounter(gen, "RingEncounter", [0, 1.5, -24], [26, 3, 6], 2, ring_points(gen), CORRIDOR_WAVE_KINDS),
        encounter(gen, "ListEncounter", [0, 1.5, 66], [26, 3, 6], 4,
                  list_points(gen, "ListEncounter", [[-8, 0, 0], [8, 0, 0], [0, 0, 8]]), CORRIDOR_WAVE_KINDS),
    ] + training_ground(gen, [10, 0, -34], [(48, [9, 0, 40]), (40, [-9, 0, 10])], [0, 0, -22], 41)
