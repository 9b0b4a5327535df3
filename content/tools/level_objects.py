"""The arenas' level objects (imported by generate_arena.py): pads, hazard volumes for the player
and for enemies, movers, a door, the corridor's death front and spinners, and the props that only
show (bobbers, a streamer, a vent's hiss). Machines that act on a beat run an animator whose looping
clip calls their scene events. Every function takes the arena generator's module, `g`, for its
shared helpers."""

SOUNDS = ["PadLaunch", "VentHiss", "StructureStage", "BossGate", "GateGust"]
EFFECTS = {"Streamer": 1.5}

# The corridor's death front stands just inside its south wall, facing north along the corridor:
# the player starts well in front of it, and the strip behind it is one unit deep.
DEATH_FRONT = [0, 1.75, -39]
CORRIDOR_RINGS = [[0, 8, 10], [0, 8, 50]]


def cycle_controller(g, name, length, events):
    """A looping clip of `length` seconds whose events (normalised time, message, int argument or
    None) call the machine's scene events on every loop."""
    rows = [{"time": t, "function": f, **({"int_parameter": a, "has_int": True} if a is not None else {})}
            for t, f, a in events]
    g.write(f"animation/level/{name}.json", {"asset": "RuntimeAnimatorController", "fields": {
        "parameters": [], "layers": [{"name": "Base", "default_state": "Cycle",
                                      "states": [{"name": "Cycle", "length": length, "loop": True, "events": rows}],
                                      "transitions": []}]}})
    return g.asset(f"animation/level/{name}")


def trigger_box(g, name, position, size, components, children=(), kinematic=False, tag=None):
    o = {"name": name, "layer": g.TRIGGER_LAYER, "transform": {"position": position}, "components": [
        {"type": "BoxCollider", "fields": {"is_trigger": True, "size": size}}]
        + ([g.KINEMATIC] if kinematic else []) + components}
    if tag:
        o["tag"] = tag
    if children:
        o["children"] = list(children)
    return o


def props(g, root):
    """What only shows: two bobbing lanterns that a proximity toggle keeps out of sight from afar,
    and a streamer of sparks along the north wall."""
    lanterns = [{"name": f"Lantern{i}", "transform": {"position": p}, "components": [
        {"type": "MeshRenderer"}, {"type": "Bobber", "fields": {"speed": 1.5, "amplitude": 0.4}}]}
        for i, p in enumerate(([-24, 3, 24], [24, 3, 24]))]
    return {"name": "Props", "components": [{"type": "ProximityToggle", "fields": {
        "targets": [g.obj(f"{root}/Lantern{i}") for i in range(len(lanterns))]}}],
        "children": lanterns + [{"name": "Streamer", "transform": {"position": [-20, 2, 28]}, "components": [
            {"type": "EffectStreamer", "fields": {"interval": 3.0, "stream_speed": 12.0}}]}]}


def player_hazards(g):
    """The second arena's pads and hazards, in its corners and along its south wall, away from the
    gates' mouths and the shop station."""
    root = "LevelHazards"
    vent = cycle_controller(g, "vent", 4.0, [(0.0, "SetTargetActive", 1), (0.2, "SetTargetActive", 0)])
    pulse = cycle_controller(g, "mine_charge", 8.0, [(0.0, "SetTargetActive", 1), (0.5, "SetTargetActive", 0)])
    children = [
        # Throws the player from the south-west corner to the north-west, over the west gate.
        trigger_box(g, "LaunchPad", [-24, 0.5, -24], [3, 1, 3], [
            {"type": "ArcLaunchPad", "fields": {"landing": g.obj(f"{root}/LaunchPad/Landing"), "apex_height": 12.0,
                                                "particles": g.obj(f"{root}/LaunchPad/Glow"),
                                                "ready_audio": g.obj(f"{root}/LaunchPad/Hum")}},
            {"type": "ArcGizmo", "fields": {"linked": g.obj(f"{root}/LaunchPad"), "offset_b": [6, 0, 48]}}],
            children=[{"name": "Landing", "transform": {"position": [6, 0, 48]}},
                      {"name": "Glow", "components": [{"type": "ParticleSystem", "fields": {"loop": True}}]},
                      {"name": "Hum", "components": [{"type": "AudioSource", "fields": {
                          "clip": g.asset("audio/clips/arena_padlaunch"), "loop": True, "play_on_awake": True}}]}]),
        # Shoves the player north along the east wall.
        trigger_box(g, "PushPad", [24, 0.5, -24], [3, 1, 3], [{"type": "PushPad", "fields": {"push": 400.0, "lift": 10.0}}]),
        trigger_box(g, "Bumper", [24, 1, 22], [2, 2, 2], [{"type": "SideBumper", "fields": {"damage": 5.0, "lift": 6.0}}]),
        # A steam vent: every 4 s its pulse comes up for 0.8 s (hurting once inside its window) and hisses.
        {"name": "Vent", "transform": {"position": [-14, 0, -24]}, "components": [
            {"type": "Animator", "fields": {"controller": vent}},
            {"type": "ObjectToggle", "fields": {"target": g.obj(f"{root}/Vent/Pulse")}},
            {"type": "DeferredSound", "fields": {"sound_name": "VentHiss"}}],
         "children": [trigger_box(g, "Pulse", [0, 0.5, 0], [2, 1, 2], [
             {"type": "HazardPulse", "fields": {"active_window": 0.5, "damage": 6.0}}])]},
        # A shuttle along the south wall: its deck carries a rider, its front edge hurts a player
        # whose push-wall damage is pending.
        {"name": "Shuttle", "transform": {"position": [2, 0, -27]}, "components": [
            {"type": "ShuttlePlatform", "fields": {"travel_time": 2.0, "travel_distance": 8.0, "carry_flag": True,
                                                   "carried": g.obj(f"{root}/Shuttle/Deck"),
                                                   "moved": g.obj(f"{root}/Shuttle/Deck")}}],
         "children": [trigger_box(g, "Deck", [0, 0.5, 0], [3, 1, 2], [
             {"type": "RideZone", "fields": {"ridden": g.obj(f"{root}/Shuttle/Deck")}}], children=[
             trigger_box(g, "Edge", [1.75, 0.5, 0], [0.5, 1, 2], [
                 {"type": "ShuttleHitbox", "fields": {"shuttle": g.obj(f"{root}/Shuttle"),
                                                      "hit_collider": g.obj(f"{root}/Shuttle/Deck/Edge"),
                                                      "damage": 8.0}}])], kinematic=True)]},
        # A cache behind bars in the south-east, opened from level 3.
        {"name": "Door", "transform": {"position": [14, 0, -27]}, "components": [
            {"type": "Animator"},
            {"type": "LevelGateDoor", "fields": {"point_a": g.obj(f"{root}/Door/Front"),
                                                 "point_b": g.obj(f"{root}/Door/Back"), "radius": 3.0,
                                                 "animator": g.obj(f"{root}/Door"), "required_level": 3,
                                                 "hidden_on_open": [g.obj(f"{root}/Door/Bars")]}}],
         "children": [{"name": "Front", "transform": {"position": [0, 0, 2]}},
                      {"name": "Back", "transform": {"position": [0, 1.75, -1]}},
                      g.box("Bars", [0, 1, 0], [3, 2, 0.3], g.PROPS_LAYER)]},
    ]
    # For the enemies: an aura before the north gate, two contact plates, touch mines beside the
    # north gate and a mine that blasts its ring every 8 s in the east.
    children += [
        {"name": "AuraVisual", "transform": {"position": [0, 0, 20]}, "children": [
            {"name": "Aura", "components": [{"type": "EnemyDamageAura", "fields": {
                "radius": 3.0, "damage_per_second": 15.0}}]}]},
        trigger_box(g, "PlateEast", [20, 0.5, -6], [2, 1, 2], [
            {"type": "EnemyContactDamage", "fields": {"damage": 25.0}}], kinematic=True),
        trigger_box(g, "PlateWest", [-20, 0.5, 6], [2, 1, 2], [
            {"type": "EnemyContactDamage", "fields": {"damage": 25.0, "critical": True}}], kinematic=True),
    ]
    children += [trigger_box(g, f"Mine{i}", p, [1.5, 1, 1.5], [
        {"type": "EnemyMine", "fields": {"radius": 4.0, "damage": 60.0}}], kinematic=True)
        for i, p in enumerate(([8, 0.5, 21], [-8, 0.5, 21]))]
    children.append({"name": "MineCharge", "transform": {"position": [20, 0, 8]}, "components": [
        {"type": "Animator", "fields": {"controller": pulse}},
        {"type": "ObjectToggle", "fields": {"target": g.obj(f"{root}/MineCharge/Ring")}}],
        "children": [{"name": "Ring", "active": False, "components": [{"type": "EnemyMine", "fields": {
            "radius": 5.0, "damage": 30.0, "damage_kind": 0, "fire_on_enable": True}}]}]})
    return {"name": root, "children": children}


def corridor_objects(g):
    """The corridor's death front behind the start, and two rings over the corridor that a beat
    turns a quarter at a time."""
    beat = cycle_controller(g, "ring_beat", 3.0, [(0.5, "StartSpin", None)])
    rings = [{"name": f"Ring{i}", "transform": {"position": p}, "components": [
        {"type": "MeshRenderer"}, {"type": "Animator", "fields": {"controller": beat}},
        {"type": "KeySpinner", "fields": {"spin_speed": 90.0, "spin_step": 90.0, "use_key_g": i == 0}}]}
        for i, p in enumerate(CORRIDOR_RINGS)]
    return [{"name": "DeathFront", "transform": {"position": DEATH_FRONT}, "components": [{"type": "DeathFront"}]},
            {"name": "Rings", "children": rings}]


def add_to_arena(g, stage, objects):
    """The level objects of a stage's arena: the props in the first three, the hazards in the second."""
    if 1 <= stage <= 3:
        objects.append(props(g, "Props"))
    if stage == 2:
        objects.append(player_hazards(g))


def showcase(g):
    """The developer stage's showcase: two animated figures on the number keys, its props shown by
    key 4 and hidden by key 3."""
    figures = [{"name": f"Figure{c}", "transform": {"position": [x, 0, 20]}, "components": [
        {"type": "Animator"}, {"type": "MeshRenderer"}]} for c, x in (("A", -4), ("B", 4))]
    return {"name": "Showcase", "components": [{"type": "AnimatorKeyDriver", "fields": {
        "animator_a": g.obj("Showcase/FigureA"), "animator_b": g.obj("Showcase/FigureB"),
        "props": [g.obj("Showcase/Stand")]}}],
        "children": figures + [{"name": "Stand", "transform": {"position": [0, 0, 20]},
                                "components": [{"type": "MeshRenderer"}]}]}
