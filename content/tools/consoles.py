"""The arenas' two consoles (imported by level_machines.py): a crusher whose weight hangs over the
east gate's mouth and crushes what comes through it, and a launcher whose muzzles fire a volley into
the arena from beside the west gate. The player works either one from close by with interact: the crusher by
looking at its lever, the launcher by standing with a clear line to its desk. Every function takes
the arena generator's module, `g`, for its shared helpers."""

SOUNDS = ["CrusherRaise", "CrusherDrop", "LauncherFire"]
MARKER_PREFAB = "prefabs/hud/console_marker"
SHOT = "LauncherShot"  # the pooled effect of each muzzle
SHOT_PREFAB = "prefabs/effects/launcher_shot"
SHOT_LIFETIME = 1.5  # 60 units at the launch speed: across the arena
SHOT_DAMAGE = 60.0
CRUSHER_COOLDOWN = 3.0
LAUNCHER_COOLDOWN = 10.0

# Where the consoles stand: in the stage arenas the crusher before the east gate and the launcher
# against the west wall beside the west gate, firing across the arena, both in the southern half
# (interact in the north-east and north-west takes the player to the grapple points); the consoles
# stand by the walls, out of the gates' lanes and the ring a player walks round the arena, where
# their desks would stop him. In the corridor the crusher hangs before its west gate and both
# consoles stand by its west wall, the launcher firing north along it; the levels built on the
# corridor keep that layout against their own west wall (the x below are measured from its inner
# face), and the walled arena on the run clock, of the stage arenas' shape, takes theirs.
ARENA = {"crusher": ([22, 0, 0], [23, 0, -8]), "launcher": ([-28, 0, -8], 90)}
CORRIDOR = {"crusher": ([6, 0, 20], [2, 0, 12]), "launcher": ([2, 0, 0], 0)}


def marker_prefab(write):
    """The console's screen marker: the root lights while the console is ready, the icon and the
    radial fill show the cooldown left. It takes no pointer: over the screen's centre it would hold
    the player's fire."""
    def image(name):
        return {"name": name, "components": [{"type": "RectTransform", "fields": {"size_delta": [40, 40]}},
                                             {"type": "Image", "fields": {"raycast_target": False}}]}
    write(MARKER_PREFAB + ".json", {"prefab": {"name": "ConsoleMarker", "components": [
        {"type": "RectTransform", "fields": {"size_delta": [48, 48]}}, {"type": "Image", "fields": {"raycast_target": False}}],
        "children": [image("Icon"), image("Fill")]}})


def add_effects(write, asset, pairs, known):
    """The launcher's shot: a trigger flown by its body that hurts the enemy it meets."""
    write(SHOT_PREFAB + ".json", {"prefab": {"name": SHOT, "layer": 17, "components": [
        {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": 0.6}},
        {"type": "Rigidbody", "fields": {"is_kinematic": False, "use_gravity": False}},
        {"type": "EnemyContactDamage", "fields": {"damage": SHOT_DAMAGE}},
        {"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}}]}})
    if SHOT not in known:
        pairs.append({"key": SHOT, "value": {"max_instances": 16, "lifetime": SHOT_LIFETIME, "prefab": asset(SHOT_PREFAB)}})


def crusher(g, zone, console):
    """The weight over the crush box, its landed slab (which hurts a player under it as it lands)
    and the console beside it with the lever to look at."""
    root = "Machines/Crusher"
    x, _, z = zone
    cx, _, cz = console
    clip = lambda name: g.asset("audio/clips/arena_" + name.lower())
    return {"name": "Crusher", "components": [
        {"type": "AudioSource"},
        {"type": "CrusherMachine", "fields": {
            "crush_point": g.obj(root + "/Low"), "raised_point": g.obj(root + "/High"),
            "weight": g.obj(root + "/Weight"), "crush_zone": g.obj(root + "/Zone"),
            "landed_object": g.obj(root + "/Slab"), "aim_target": g.obj(root + "/Console/Lever"),
            "cooldown": CRUSHER_COOLDOWN, "marker_prefab": g.asset(MARKER_PREFAB), "console": g.obj(root + "/Console"),
            "audio": g.obj(root), "raise_clip": clip("CrusherRaise"), "drop_clip": clip("CrusherDrop")}}],
        "children": [
            {"name": "Low", "transform": {"position": [x, 1.5, z]}},
            {"name": "High", "transform": {"position": [x, 8, z]}},
            {"name": "Weight", "transform": {"position": [x, 1.5, z]}, "components": [{"type": "MeshRenderer"}]},
            # The box the weight sweeps: the gate's mouth (6 wide) and a metre either side, from the floor
            # to 3 up.
            {"name": "Zone", "transform": {"position": [x, 1.5, z], "scale": [4, 3, 8]}},
            {"name": "Slab", "layer": g.TRIGGER_LAYER, "transform": {"position": [x, 1.5, z]}, "components": [
                {"type": "BoxCollider", "fields": {"is_trigger": True, "size": [4, 3, 8]}},
                {"type": "HazardPulse", "fields": {"active_window": 0.3, "damage": 20.0}}]},
            {"name": "Console", "transform": {"position": [cx, 0, cz]}, "children": [
                g.box("Lever", [0, 1.5, 0], [0.8, 0.8, 0.8], g.PROPS_LAYER)]}]}


def launcher(g, spot, yaw):
    """The desk whose two muzzles, a metre ahead of it on either side, fire along its forward."""
    root = "Machines/Launcher"
    return {"name": "Launcher", "transform": {"position": spot, "rotation": [0, yaw, 0]}, "components": [
        {"type": "AudioSource", "fields": {"clip": g.asset("audio/clips/arena_launcherfire")}},
        {"type": "LauncherConsole", "fields": {
            "muzzles": [g.obj(root + "/MuzzleA"), g.obj(root + "/MuzzleB")], "console": g.obj(root + "/Desk"),
            "marker_prefab": g.asset(MARKER_PREFAB), "cooldown": LAUNCHER_COOLDOWN, "audio": g.obj(root),
            "projectile_effect": SHOT}}],
        "children": [
            {"name": "MuzzleA", "transform": {"position": [-1.5, 1, 2]}},
            {"name": "MuzzleB", "transform": {"position": [1.5, 1, 2]}},
            g.box("Desk", [0, 0.75, 0], [1, 1.5, 1], g.PROPS_LAYER)]}


def add(g, objects, machines, spots=ARENA):
    """The two consoles into the scene's machines, and the level points' parent of their markers
    (the HUD group)."""
    marker_prefab(g.write)
    machines["children"] += [crusher(g, *spots["crusher"]), launcher(g, *spots["launcher"])]
    for o in objects:
        if o["name"] == "LevelPoints":
            o["components"][0]["fields"]["marker_parent"] = g.obj(g.HUD)


def west_face(objects):
    """The x of the inner face of the level's west wall."""
    arena = next(o for o in objects if o["name"] == "Arena")
    wall = next(c for c in arena["children"] if c["name"] == "WallWest")
    size = next(c["fields"]["size"] for c in wall["components"] if c["type"] == "BoxCollider")
    return wall["transform"]["position"][0] + size[0] / 2


def against_west_wall(objects):
    """The corridor's layout with its x measured from the level's west wall."""
    face = west_face(objects)
    x = int(face) if face == int(face) else face
    (zone, console), (spot, yaw) = CORRIDOR["crusher"], CORRIDOR["launcher"]
    shift = lambda p: [x + p[0], p[1], p[2]]  # noqa: E731
    return {"crusher": (shift(zone), shift(console)), "launcher": (shift(spot), yaw)}


def fit_corridor(g, objects, spots=None):
    """Places the consoles of a level built on the corridor: against its west wall, or at `spots`."""
    for o in objects:
        if o["name"] == "Machines":
            o["children"] = [c for c in o["children"] if c["name"] not in ("Crusher", "Launcher")]
            add(g, objects, o, spots or against_west_wall(objects))
