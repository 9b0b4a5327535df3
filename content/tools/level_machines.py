"""The level machines, movers, hazard boxes, drop zones, tokens and props of the arenas (imported
by generate_arena.py): `add` puts a stage's objects into its scene's object list. Every function
takes the arena generator's module, `g`, for its shared helpers."""

import consoles

# Named sounds of these objects (the scene relay's cue and reveal, the damage box's loop).
SOUNDS = ["SceneCue", "SceneReveal", "HazardZone"] + consoles.SOUNDS
add_effects = consoles.add_effects  # the launcher's shot among the pooled effects
# The stages a fresh profile plays, and the corridor (stage 1's set-up in a corridor's shape),
# carry the machines and props; every arena registers its hand-placed enemies.
MACHINE_STAGES = (1, 2, 3)
ZONE_STAGE = 3
# Sixteen tokens, four per scene: the first three stages and the corridor, which builds on stage 1's
# objects and so is told by its own index block. The spots lie inside the corridor's walls too.
TOKEN_SPOTS = [[-12, 0.75, 24], [12, 0.75, -24], [-4, 0.75, 24], [8, 0.75, 4]]
TOKEN_BLOCKS = {1: 0, 2: 4, 3: 8, "corridor": 12}
TRIGGER_LAYER = 17
CARRIER_HEALTH = 400.0  # twenty drops of experience for a player who shoots it down
ZONE_BUDGET = 5000  # pickup value each drop zone may hand out: more than a stage's kills give


def timed_events(g, slug, length, events):
    """A one-state controller that plays once when the scene starts and calls the events."""
    g.write(f"animation/level/{slug}.json", {"asset": "RuntimeAnimatorController", "fields": {
        "parameters": [], "layers": [{"name": "Base", "default_state": "Play", "states": [
            {"name": "Play", "length": length, "events": events}], "transitions": []}]}})
    return g.asset(f"animation/level/{slug}")


def link_zone_prefab(write):
    """The damage-link zone every standard enemy carries while the player owns link items: five
    beams, each shaped by four points."""
    root = "DamageShare"
    beams = [{"name": f"Beam{i}", "active": False, "components": [{"type": "VisualEffect"}],
              "children": [{"name": "Chain", "children": [{"name": f"P{k}"} for k in range(4)]}]} for i in range(5)]
    write("prefabs/effects/damage_share.json", {"prefab": {"name": root, "layer": 15, "components": [
        {"type": "AreaHitZone", "fields": {"entries": [
            {"effect": {"object": f"{root}/Beam{i}"}, "chain_root": {"object": f"{root}/Beam{i}/Chain"}}
            for i in range(5)]}}], "children": beams}})


def hazard_boxes(g):
    """A slow box and a damage box on the floor, west and east of the centre: the player's feet
    (1.75 below his root) stand in them."""
    def zone(name, effect, x):
        return {"name": name, "components": [{"type": "PlayerZoneEffect", "fields": {
            "effect": effect, "boxes": [g.obj(f"HazardBoxes/{name}/Box")]}}],
            "children": [{"name": "Box", "transform": {"position": [x, 0.25, -4], "scale": [4, 1.5, 4]}}]}
    return {"name": "HazardBoxes", "children": [zone("Slow", 0, -12), zone("Damage", 1, 12)]}


def props(g):
    """The shop sign that hovers from the start, a weight that drops onto the south floor
    once the stage is under way, a banner that the player carries off a post, and a walker."""
    sign = {"name": "ShopSign", "transform": {"position": [4, 2, -12]}, "components": [
        {"type": "HoverProp", "fields": {"spinner": g.obj("Props/ShopSign/Sign")}},
        {"type": "Animator", "fields": {"controller": timed_events(g, "hover_sign", 1.0, [g.ev(0.05, "BeginHover")])}}],
        "children": [{"name": "Sign", "components": [{"type": "MeshRenderer"}]}]}
    weight = {"name": "DropWeight", "components": [
        {"type": "TriggeredBounceMover", "fields": {
            "from_point": g.obj("Props/DropWeight/Top"), "to_point": g.obj("Props/DropWeight/Bottom"),
            "moved": g.obj("Props/DropWeight/Weight"), "show_on_trigger": g.obj("Props/DropWeight/Dust"),
            "hide_at_end": g.obj("Props/DropWeight/Warning")}},
        {"type": "Animator", "fields": {"controller": timed_events(g, "drop_weight", 10.0, [g.ev(0.9, "Trigger")])}}],
        "children": [{"name": "Top", "transform": {"position": [-10, 8, -20]}},
                     {"name": "Bottom", "transform": {"position": [-10, 0.5, -20]}},
                     {"name": "Weight", "transform": {"position": [-10, 8, -20]}, "components": [{"type": "MeshRenderer"}]},
                     {"name": "Dust", "components": [{"type": "ParticleSystem"}]},
                     {"name": "Warning", "components": [{"type": "MeshRenderer"}]}]}
    banner = {"name": "BannerPost", "layer": TRIGGER_LAYER, "transform": {"position": [-6, 1, 6]}, "components": [
        {"type": "BoxCollider", "fields": {"is_trigger": True, "size": [2, 3, 2]}},
        {"type": "AttachOnEnter", "fields": {"anchor": g.obj("Props/BannerPost/Mount"),
                                             "attached": g.obj("Props/BannerPost/Banner")}}],
        "children": [{"name": "Mount", "transform": {"position": [0, 2, 0]}},
                     {"name": "Banner", "active": False, "components": [{"type": "MeshRenderer"}]}]}
    walker = {"name": "Walker", "transform": {"position": [6, 0, 20]}, "components": [
        {"type": "NavMeshAgent", "fields": {"speed": 2.0, "radius": 0.4}}, {"type": "NavWalker", "fields": {"mode": 2}}]}
    return {"name": "Props", "children": [sign, weight, banner, walker]}


def machines(g):
    """A shrine by the shop station that opens one level-up screen with an extra choice, and a
    checkpoint zone west of the centre that records the spot ahead of it."""
    shrine = {"name": "Shrine", "transform": {"position": [8, 0, -16]}, "components": [
        {"type": "LevelUpShrine", "fields": {"radius": 4, "prompt": g.obj("Machines/Shrine/Prompt")}}],
        "children": [{"name": "Prompt", "active": False, "components": [{"type": "MeshRenderer"}]}]}
    checkpoint = {"name": "Checkpoint", "transform": {"position": [-10, 1, 4], "scale": [4, 2, 4]}, "components": [
        {"type": "BoxCollider", "fields": {"is_trigger": True}},
        {"type": "KeyCheckpointZone", "fields": {
            "destination_target": g.obj("Machines/Checkpoint/Ahead"), "home_marker": g.obj("Machines/Checkpoint"),
            "zone_collider": g.obj("Machines/Checkpoint")}}],
        "children": [{"name": "Ahead", "transform": {"position": [0, 0, 2]}}]}
    return {"name": "Machines", "children": [shrine, checkpoint]}


def tokens(g, first):
    out = []
    for i, spot in enumerate(TOKEN_SPOTS):
        name = f"Token{first + i}"
        out.append({"name": name, "layer": TRIGGER_LAYER, "transform": {"position": spot}, "components": [
            {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": 1.0}},
            {"type": "CollectibleToken", "fields": {"token_object": g.obj(f"Tokens/{name}"), "active": True,
                                                    "index": first + i}},
            {"type": "MeshRenderer"}]})
    return {"name": "Tokens", "children": out}


def drop_zones(g, objects):
    """Four zones covering the floor's quarters; the enemy manager hands the kills inside them to
    their drop scatter."""
    half = g.HALF / 2
    zones = [{"name": f"Zone{i}", "transform": {"position": [x, 0, z], "scale": [g.HALF, 1, g.HALF]},
              "components": [{"type": "DropScatter", "fields": {"max_amount": ZONE_BUDGET}}]}
             for i, (x, z) in enumerate([(half, half), (-half, half), (half, -half), (-half, -half)])]
    objects.append({"name": "DropZones", "children": zones})
    for o in objects:
        if o["name"] == "EnemyManager":
            o["components"] = [{"type": "EnemyManager", "fields": {"has_zones": True}}]
        if o["name"] == "Player":
            o["components"][0]["fields"]["zone_root"] = g.obj("DropZones")


def add(objects, stage, g):
    """The stage's objects, appended to its scene's list."""
    objects.append({"name": "LevelEnemies", "components": [{"type": "LevelEnemyRegistrar", "fields": {
        "placed_enemies": [g.obj("Objectives/Destroy/TargetA"), g.obj("Objectives/Destroy/TargetB")]}}]})
    if stage not in MACHINE_STAGES:
        return
    objects += [hazard_boxes(g), props(g), machines(g), tokens(g, TOKEN_BLOCKS[stage])]
    consoles.add(g, objects, objects[-2])
    if stage == ZONE_STAGE:
        drop_zones(g, objects)


def add_corridor(objects, g):
    """The corridor's own tokens and its loot carrier: an enemy flown down the corridor ahead of the
    player, registered with the scene's enemies."""
    consoles.fit_corridor(g, objects)
    for o in objects:
        if o["name"] == "Tokens":
            o.update(tokens(g, TOKEN_BLOCKS["corridor"]))
        if o["name"] == "LevelEnemies":
            o["components"][0]["fields"]["placed_enemies"].append(g.obj("LootCarrier/Enemy"))
    objects.append({"name": "LootCarrier", "components": [{"type": "LootCarrier", "fields": {
        "carrier_enemy": g.obj("LootCarrier/Enemy"), "health_per_drop": 20, "forward_speed": 2.0,
        # The course starts level with the player rather than 200 out, so he meets it.
        "travelled": 10.0}}],
        "children": [{"name": "Enemy", "prefab": "prefabs/enemies/enemy_basic", "components": [
            {"type": "Enemy", "fields": {"health": CARRIER_HEALTH, "max_health": CARRIER_HEALTH}}]}]})
