"""The levels of variant A's modes beyond the first corridor, and which card plays which.

Every mode card names its level; a level that serves a harder twin lists the twin's mode kind, and a
run started from the twin's card plays that mode in it. The boss levels come with the bosses.

- corridor_02 (modes 5 and 8): a runner corridor. Its segments move ahead of the player, the level
  mover pushes him on in mode 5 (mode 8 lets him choose his pace), a chaser runs him down from
  behind, and the multi-part formation called up near the corridor's end is its objective: once it
  is down the corridor closes with its end cap and the exit beyond carries him out, which wins it.
- arena_09 (mode 9): a walled arena on the run clock whose exit opens at the end of the loop.
- track_01 (modes 4 and 7, content/tools/track_level.py): the rail level, whose cart leads through
  the boss gate to the beam boss's arena (beam_boss_01 holds that arena on its own).

Stage keys and modes are one number space, and variant B's survival arenas keep keys 1 to 8 with
mode = key: the saves' per-stage counts and progress, the leaderboards and the stage unlocks are kept
by those keys. The rules of modes 3 to 8 act only through objects that variant A's levels hold (the
level mover, the corridor and its exit, the chase boss, the objective formation), which B's arenas
do not, so there they find nothing to act on; a level that serves a second mode lists it in the game
manager's mode_kinds, and only a variant-A mode card's run plays it.
"""
import copy

import consoles

# The level of each variant-A mode card.
MODE_LEVELS = {3: "boss_corridor_01", 6: "boss_corridor_01", 4: "track_01", 7: "track_01",
               5: "corridor_02", 8: "corridor_02", 9: "arena_09"}

RUN_LENGTH = 900.0    # the distance that counts as the corridor's whole run
SEGMENT = 60.0        # one corridor segment's length
SEGMENTS = 6          # segments in play at once
CORRIDOR_END = 1400   # the floor's far end: the gap and the end cap stay on it
OBJECTIVE_CALL = 760  # where the formation is called up, short of the run's length
CHASER_SPEED = 4.0    # a little faster than the mover: standing still is not safe
CHASER_HEALTH = 6000.0


def _find(objects, name):
    return next(o for o in objects if o["name"] == name)


def _segment(ga, i):
    """One corridor segment with its lamp post: a light whose hue cycles and a sign turned to the camera."""
    post = f"Corridor/Segment{i}/Post"
    return {"name": f"Segment{i}", "transform": {"position": [0, 0, SEGMENT * i]}, "children": [
        {"name": "Post", "transform": {"position": [ga.CORRIDOR_X - 1, 3, SEGMENT / 2]}, "children": [
            {"name": "Lamp", "components": [{"type": "Light"}, {"type": "LightHueCycler", "fields": {
                "light": ga.obj(post + "/Lamp")}}]},
            {"name": "Sign", "components": [{"type": "CameraFacingSpinner", "fields": {"spin_speed": 30.0}}]}]}]}


def _corridor(ga):
    """The endless corridor (its segments and the end cap with the exit in it) and the gap object
    beside it, which the corridor places into its gap."""
    cap = "Corridor/EndCap"
    exit_ = cap + "/Exit"
    end_cap = {"name": "EndCap", "children": [
        ga.box("CapWall", [0, 2, 8], [2 * ga.CORRIDOR_X, 4, 1], ga.OBSTACLE_LAYER, "Obstacle"),
        {"name": "Exit", "layer": ga.TRIGGER_LAYER, "transform": {"position": [0, 1.5, 2]}, "components": [
            {"type": "BoxCollider", "fields": {"is_trigger": True, "size": [2 * ga.CORRIDOR_X, 3, 4]}},
            {"type": "PlayerSequenceObject", "fields": {
                "push_target": ga.obj(exit_ + "/Push"), "knockback_source": ga.obj(exit_),
                "travel_offset": [0, 6, 40], "carrier": ga.obj(exit_ + "/Carrier"),
                "reveal_object": ga.obj(exit_ + "/Reveal"), "carrier_marker": ga.obj(exit_ + "/Marker"),
                "hide_on_start": ga.obj(exit_ + "/Closed"), "fog_settings": ga.obj(exit_ + "/Fog"),
                "corridor": ga.obj("Corridor")}}],
         "children": [
             {"name": "Push", "transform": {"position": [0, 0, 3]}},
             {"name": "Carrier", "transform": {"position": [0, -1, 0]}},
             {"name": "Marker", "active": False},
             {"name": "Reveal", "active": False},
             {"name": "Closed"},
             {"name": "Fog", "components": [{"type": "FogSettings", "fields": {
                 "color": [0.1, 0.12, 0.2, 1], "density": 0.04}}]}]}]}
    gap = {"name": "CorridorGap", "active": False, "children": [
        {"name": "Glow", "components": [{"type": "TimedGlowGroups", "fields": {"glow_duration": 1.5}}]}]}
    return {"name": "Corridor", "components": [{"type": "OrderedChildList", "fields": {
        "segment_length": SEGMENT, "front_z": 0.0, "gap_after": 9.0, "gap_object": ga.obj("CorridorGap")}}],
        "children": [_segment(ga, i) for i in range(SEGMENTS)] + [end_cap]}, gap


def runner_corridor(ga, corridor_doc):
    doc = copy.deepcopy(corridor_doc)
    objects = doc["objects"]
    z0 = ga.CORRIDOR_Z[0]
    length, mid = CORRIDOR_END - z0, (CORRIDOR_END + z0) / 2
    arena = _find(objects, "Arena")
    for o in arena["children"]:
        if o["name"] in ("Floor", "WallEast", "WallWest"):
            o["transform"]["position"][2] = mid
            o["components"][0]["fields"]["size"][2] = length
        if o["name"] == "WallNorth":
            o["transform"]["position"][2] = CORRIDOR_END + 0.5
    gm = _find(objects, "GameManager")["components"][0]["fields"]
    gm.update({"mode": 5, "mode_kinds": [8], "progress_target": RUN_LENGTH, "mover": ga.obj("Mover"),
               "sequence_list": ga.obj("Corridor"), "sequence_object": ga.obj("Corridor/EndCap/Exit")})
    # The formation is called up near the run's end, the trickle of strikers runs the whole way.
    zones = _find(objects, "SpawnZones")["children"]
    _find(zones, "BossCall")["transform"]["position"][2] = OBJECTIVE_CALL
    spawner = _find(zones, "CorridorSpawner")
    spawner["transform"]["position"][2] = mid
    spawner["transform"]["scale"][2] = length
    _find(objects, "BossGroup")["transform"]["position"][2] = OBJECTIVE_CALL + 18
    objects += [
        # The level mover starts behind the player; in mode 5 it pushes him on.
        {"name": "Mover", "transform": {"position": [0, 0, z0 + 10]}},
        *_corridor(ga),
        # Behind the player from the start: it runs him down if he dawdles, and dies to his weapons.
        {"name": "Chaser", "transform": {"position": [0, 1, z0 + 5]}, "components": [
            {"type": "PlayerChaser", "fields": {"body": ga.obj("Chaser/Body"), "speed": CHASER_SPEED}}],
         "children": [{"name": "Body", "prefab": "prefabs/enemies/enemy_basic", "components": [
             {"type": "Enemy", "fields": {"health": CHASER_HEALTH, "max_health": CHASER_HEALTH}}]}]}]
    ga.write("scenes/corridor_02.json", doc)


def exit_arena(ga, corridor_doc):
    doc = copy.deepcopy(corridor_doc)
    objects = doc["objects"]
    half = ga.HALF
    _find(objects, "Arena")["children"] = [
        ga.box("Floor", [0, -0.5, 0], [2 * half, 1, 2 * half], ga.FLOOR_LAYER, "Floor"),
        ga.box("WallNorth", [0, 2, half + 0.5], [2 * half + 2, 4, 1], ga.OBSTACLE_LAYER, "Obstacle"),
        ga.box("WallSouth", [0, 2, -half - 0.5], [2 * half + 2, 4, 1], ga.OBSTACLE_LAYER, "Obstacle"),
        ga.box("WallEast", [half + 0.5, 2, 0], [1, 4, 2 * half], ga.OBSTACLE_LAYER, "Obstacle"),
        ga.box("WallWest", [-half - 0.5, 2, 0], [1, 4, 2 * half], ga.OBSTACLE_LAYER, "Obstacle")]
    for gate, (_, pos) in zip(_find(objects, "Gates")["children"], ga.GATES):
        gate["transform"]["position"] = pos
    consoles.fit_corridor(ga, objects, consoles.ARENA)
    gm = _find(objects, "GameManager")["components"][0]["fields"]
    gm["mode"] = 9
    del gm["part_boss_group"]
    zones = _find(objects, "SpawnZones")
    zones["children"] = [z for z in zones["children"] if z["name"] not in ("BossCall", "CorridorSpawner")]
    objects[:] = [o for o in objects if o["name"] != "BossGroup"]
    # A fallen prop resets itself: the watcher swaps the standing look for the fallen one.
    objects.append({"name": "Decor", "children": [
        {"name": "Totem", "transform": {"position": [12, 0, -20]}, "children": [
            {"name": "Standing"}, {"name": "Fallen", "active": False}, {"name": "Hidden"},
            {"name": "Line", "components": [{"type": "LineMover", "fields": {"line": ga.obj("Decor/Totem/Line/Visual")}}],
             "children": [{"name": "Visual"}]}],
         "components": [{"type": "FallWatcher", "fields": {
             "hide_on_reset": ga.obj("Decor/Totem/Hidden"), "fallen_object": ga.obj("Decor/Totem/Fallen"),
             "standing_object": ga.obj("Decor/Totem/Standing"), "watched": ga.obj("Decor/Totem/Standing"),
             "line_holder": ga.obj("Decor/Totem/Line"), "line": ga.obj("Decor/Totem/Line/Visual")}}]}]})
    # Scorch marks on the floor, each with a texture of its own drawn at its start.
    for i in range(3):
        ga.write(f"textures/decals/scorch_{i}.json", {"asset": "Texture2D", "fields": {}})
    ga.write("prefabs/materials/scorch_decal.json", {"asset": "Material", "fields": {"shader": "Decal"}})
    objects.append({"name": "Scorch", "children": [
        {"name": f"Mark{i}", "transform": {"position": at}, "components": [
            {"type": "DecalProjector"},
            {"type": "RandomDecalTexture", "fields": {
                "textures": [ga.asset(f"textures/decals/scorch_{k}") for k in range(3)],
                "projector": ga.obj(f"Scorch/Mark{i}"), "source_material": ga.asset("prefabs/materials/scorch_decal")}}]}
        for i, at in enumerate([[-14, 0.05, 8], [9, 0.05, -14], [20, 0.05, 18]])]})
    ga.write("scenes/arena_09.json", doc)


def boss_cutscene(ga):
    """The cutscene a won boss stage plays on its way back to the menu: Escape (or the skip
    request) once shows the prompt, a second time skips."""
    ga.write("scenes/boss_cutscene.json", {"objects": [
        {"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 2, -8]}, "components": [{"type": "Camera"}]},
        {"name": "Cutscene", "components": [
            {"type": "PlayableDirector", "fields": {"duration": 8.0, "play_on_awake": False}},
            {"type": "CutsceneSkipRequest"},
            {"type": "CutsceneDirector", "fields": {
                "director": ga.obj("Cutscene"), "skip_source": ga.obj("Cutscene"),
                "skip_prompt": ga.obj("Cutscene/Prompt")}}],
         "children": [{"name": "Prompt", "components": [{"type": "TextMeshProUGUI", "fields": {
             "text": "cutscene_skip_prompt", "font_size": 24}}]}]},
        # The sky over the fallen boss turns through its colours.
        {"name": "Sky", "components": [{"type": "Light"}, {"type": "LightHueCycler", "fields": {
            "light": ga.obj("Sky"), "speed": 0.5}}]},
        # The registries every scene keeps for its device prompts and its text sizes.
        {"name": "DeviceGlyphs", "components": [{"type": "DeviceGlyphRegistry"}]},
        {"name": "TextSizeListeners", "components": [{"type": "ListenerRegistry"}]}]})


def scenes(ga, corridor_doc):
    runner_corridor(ga, corridor_doc)
    exit_arena(ga, corridor_doc)
    boss_cutscene(ga)
