"""The warp-and-clone boss of the boss-objective stage and its copies (imported by
generate_arena.py and generate_tables.py): their prefabs and animator states, the pools every arena's
enemy manager holds for them and their shots, the effects they name, their attribute rows, and the
stage's intro that brings the boss in, with the hazard spots its zones land on. Every function takes
the arena generator's module, `g`, for its shared helpers."""

SLUG = "warp_clone"
CLASSES = {SLUG: "WarpCloneBehaviour"}
BOSS_KIND, COPY_KIND = 105, 106
# Health, damage and speed. The boss objective gives the boss its own health when it spawns it, and
# the boss gives each copy a fifth of its own; these are the rows of a body that comes any other way.
RECORDS = {BOSS_KIND: (60000.0, 30.0, 14.0), COPY_KIND: (12000.0, 20.0, 14.0)}
# Boss tier: their attacks come from their animations, which must play on behind the camera too.
BOSS_TIER = 5
POOL_COUNT = {BOSS_KIND: 1, COPY_KIND: 2}
# The shots' projectile pools: the rising homing shot, the ring burst (36 a burst: the pool grows to
# that on the first one) and the aimed throw.
RISING_SHOT, RING_SHOT, THROWN_SHOT = 12, 13, 14
SHOTS = {RISING_SHOT: ("rising_shot", 2), RING_SHOT: ("ring_shot", 12), THROWN_SHOT: ("thrown_shot", 2)}
# The warps' two effects, the slam's ring (it grows for the ring's three seconds) and the hazard
# zone's mark (it lies for the zone's ten).
EFFECTS = {"WarpOut": 0.8, "WarpIn": 0.8, "SlamRing": 3.2, "HazardZone": 10.0}
STAGE = 15
# Where its hazard zones may land: a grid over the arena floor, clear of the pillars.
HAZARD_SPOTS = [[x, 0, z] for x in (-21, -7, 7, 21) for z in (-21, -7, 7, 21)]
SLAM_CLIPS = ["audio/clips/arena_exploderblast", "audio/clips/arena_meleehit"]
TRIGGERS = ["Charge", "Throw", "Slam", "Burst", "RisingShot"]


def register(g):
    """Its class and effects for the arena generator's prefab and effect writers, and its animator
    states: the charge aims, runs and ends in a slam; the throw shows its projectile before it
    flies; the burst fires its ring of shots and then seeds the hazard zones; the rising shot comes
    twice. Every attack hands the enemy back to its chase at its end."""
    g.CLASS_OF.update(CLASSES)
    g.CONTROLLER_BOOLS[SLUG] = ("Dead",)
    g.EFFECTS.update(EFFECTS)
    states = [
        {"name": "Charge", "length": 2.5, "events": [g.ev(0.05, "AimCharge"), g.ev(0.2, "ArmCharge"), g.ev(0.8, "Slam"),
                                                     g.ev(0.95, "EndAttack")]},
        {"name": "Throw", "length": 1.5, "events": [g.ev(0.2, "ShowHeldProjectile"), g.ev(0.6, "ThrowProjectile"),
                                                    g.ev(0.95, "EndAttack")]},
        {"name": "Slam", "length": 1.6, "events": [g.ev(0.5, "Slam"), g.ev(0.95, "EndAttack")]},
        {"name": "Burst", "length": 2.0, "events": [g.ev(0.35, "FireRingBurst"), g.ev(0.6, "SeedHazardZones"),
                                                    g.ev(0.95, "EndAttack")]},
        {"name": "RisingShot", "length": 1.8, "events": [g.ev(0.3, "FireRisingShot"), g.ev(0.6, "FireRisingShot"),
                                                         g.ev(0.95, "EndAttack")]}]
    transitions = []
    for name in TRIGGERS:
        transitions += [g.trig("Locomotion", name, name), g.on_exit(name, "Locomotion")]
    g.controller(SLUG, TRIGGERS, states, transitions)


def build(g, root, children, behaviour, extra_components):
    """The boss's parts: the wide box its charge and slam need the player in (it reaches past where
    its agent stops, 12 units short of him), the muzzle with the
    projectile it holds before a throw, the shield and its two renderers, the final phase's mark and
    the slam's two sounds. The copies' prefab is the boss's with `is_copy` set."""
    copy = root == f"Enemy{COPY_KIND}"
    for child in children:
        if child["name"] == "AttackBox":
            child["transform"] = {"position": g.at(0, 1, 8.0), "scale": [8, 6, 16]}
    children += [
        {"name": "Muzzle", "transform": {"position": g.at(0, 3.5, 1.5)},
         "children": [{"name": "Held", "active": False, "components": [{"type": "MeshRenderer"}]}]},
        {"name": "Shield", "active": False},
        {"name": "ShieldA", "active": False, "components": [
            {"type": "MeshRenderer", "fields": {"materials": [g.asset("prefabs/materials/impact")]}}]},
        {"name": "ShieldB", "active": False, "components": [{"type": "MeshRenderer"}]},
        {"name": "FinalPhase", "active": False},
        {"name": "SlamA", "components": [{"type": "AudioSource", "fields": {"clip": g.asset(SLAM_CLIPS[0])}}]},
        {"name": "SlamB", "components": [{"type": "AudioSource", "fields": {"clip": g.asset(SLAM_CLIPS[1])}}]}]
    behaviour.update({
        "attack_box": g.obj(root + "/AttackBox"), "near_range": 14.0, "sight_range": 40.0,
        "shield_object": g.obj(root + "/Shield"), "muzzle": g.obj(root + "/Muzzle"),
        "held_projectile": g.obj(root + "/Muzzle/Held"), "slam_audio_a": g.obj(root + "/SlamA"),
        "slam_audio_b": g.obj(root + "/SlamB"), "is_copy": copy, "final_phase_object": g.obj(root + "/FinalPhase"),
        "shield_renderer": g.obj(root + "/ShieldA"), "shield_renderer_b": g.obj(root + "/ShieldB")})


def shots(g):
    """The three shots' prefabs: the rising shot climbs from the boss and dives at the player; the
    others fly straight. All end on the level's walls and floor."""
    out = []
    for pool, (name, count) in sorted(SHOTS.items()):
        cls = "CarrierProjectile" if pool == RISING_SHOT else "EnemyProjectile"
        fields = {"pool_kind": pool, "speed": 14.0, "lifetime": 6.0, "breaks_on_environment": True}
        if pool == RISING_SHOT:
            fields.update({"lifetime": 8.0, "rise_duration": 0.75})
        rel = f"prefabs/enemies/{name}"
        g.write(rel + ".json", {"prefab": {"name": "".join(w.title() for w in name.split("_")), "layer": 14,
                                           "tag": "Projectile", "components": [
            {"type": cls, "fields": fields},
            {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": 0.4}},
            g.KINEMATIC,
            {"type": "MeshRenderer", "fields": {"materials": [g.asset("prefabs/materials/seeker")]}}]}})
        out.append({"count": count, "kind": pool, "prefab": g.asset(rel)})
    return out


def enemy_pools(g):
    corpse = g.asset("prefabs/corpses/corpse_basic")
    return [{"count": POOL_COUNT[kind], "kind": kind, "ragdoll_prefab": corpse,
             "prefab": g.asset(g.enemy_prefab(kind, SLUG, {"shows_boss_bar": kind == BOSS_KIND, "tier": BOSS_TIER}))}
            for kind in (BOSS_KIND, COPY_KIND)]


def add_to_stage(g, stage, objects):
    """The boss stage's intro, which speaks and then calls the boss in, and its hazard spots, which
    stand in the level points' first spawn list (the player's free hazard spots come from it)."""
    if stage != STAGE:
        return
    g.write("animation/level/boss_intro.json", {"asset": "RuntimeAnimatorController", "fields": {
        "parameters": [{"name": "Intro", "type": "Trigger"}],
        "layers": [{"name": "Base", "default_state": "Idle", "states": [
            {"name": "Idle", "length": 1, "loop": True},
            {"name": "Intro", "length": 3.0, "events": [{"time": 0.1, "function": "PlayVoiceClip", "int_parameter": 0,
                                                         "has_int": True},
                                                        {"time": 0.9, "function": "SpawnBoss"}]}],
            "transitions": [g.trig("Idle", "Intro", "Intro"), g.on_exit("Intro", "Idle")]}]}})
    by_name = {o["name"]: o for o in objects}
    for objective in by_name["Objectives"]["children"]:
        if objective["name"] == "Boss":
            objective["components"] += [{"type": "Animator", "fields": {"controller": g.asset("animation/level/boss_intro")}},
                                        {"type": "AudioSource"}]
            objective["components"][0]["fields"].update({
                "intro_animator": g.obj("Objectives/Boss"), "voice_source": g.obj("Objectives/Boss"),
                "voice_clips": [g.asset("audio/clips/arena_arenawarning")]})
    objects.append({"name": "HazardSpots", "children": [
        {"name": f"Spot{i}", "transform": {"position": p}} for i, p in enumerate(HAZARD_SPOTS)]})
    fields = by_name["LevelPoints"]["components"][0]["fields"]
    fields["spawn_points_a"] = [g.obj(f"HazardSpots/Spot{i}") for i in range(len(HAZARD_SPOTS))]
