"""The prefab parts of the stream, beam, effect-granting and projectile-cycling weapon kinds
(src/weapon_kinds) and of the projectiles they launch, written by generate_arena.py through setup():
each kind's fields and child objects on its weapon prefab, its pooled projectile, and the sounds it
names."""

# The multi-stream weapon drives one stream more per level, five at the highest.
STREAM_COUNT = 5


def multi_stream_parts(gen, root):
    """Five streams side by side at the muzzle's height, hidden until their first shot aims them."""
    names = [f"Stream{k}" for k in range(STREAM_COUNT)]
    streams = [{**gen.particles(n), "active": False,
                "transform": {"position": [0.08 * (k - STREAM_COUNT // 2), 0.05, 0.6]}} for k, n in enumerate(names)]
    return ({"streams": [gen.obj(f"{root}/{n}") for n in names],
             "stream_particles": [gen.obj(f"{root}/{n}") for n in names]}, streams)


# The beam weapon's level salvo: a marker every eight seconds that stands for six as a beam tower.
BEAM_MARKER = "prefabs/weapons/projectiles/beam_marker"
BEAM_MARKER_GROUND = "prefabs/weapons/projectiles/beam_marker_ground"
MARKER_FADE = "prefabs/materials/beam_marker_fade"


def beam_parts(gen, root):
    """The beam turns with its pivot at the muzzle."""
    return ({"beam": gen.obj(f"{root}/BeamPivot/Beam"), "marker_time": 6.0, "marker_value": 1.0,
             "salvo_interval": 8.0},
            [{"name": "BeamPivot", "transform": {"position": [0, 0.05, 0.6]}, "children": [gen.particles("Beam")]}])


def beam_marker(gen):
    """The marker projectile falls where it is thrown; the ground marker it leaves is a stand whose
    head, above an enemy's height (it must see the one it landed under), turns the tower's origin,
    with the beam's particles on the origin's first child."""
    gen.write(BEAM_MARKER_GROUND + ".json", {"prefab": {"name": "BeamMarkerGround", "children": [
        {"name": "Base", "children": [
            {"name": "Stand", "components": [
                {"type": "MeshRenderer", "fields": {"materials": [gen.asset(MARKER_FADE)]}},
                # The stand fades out over the tower's first five seconds.
                {"type": "MaterialFader", "fields": {"fade_target": gen.obj("BeamMarkerGround/Base/Stand")}}]},
            {"name": "Head", "transform": {"position": [0, 3.5, 0]}, "children": [
                {"name": "Origin", "children": [gen.particles("Beam")]}]}]}]}})
    gen.write(MARKER_FADE + ".json", {"asset": "Material", "fields": {
        "shader": "EffectFade", "floats": [{"name": "_Fade", "value": 5}, {"name": "_FadeEdge", "value": 5}]}})
    gen.write(BEAM_MARKER + ".json", {"prefab": {"name": "BeamMarker", "layer": 13, "components": [
        {"type": "BeamMarkerProjectile", "fields": {"motion": "Aimed", "use_gravity": True, "face_velocity": True,
                                                    "flight_visual": gen.obj("BeamMarker/Flight"),
                                                    "marker_prefab": gen.asset(BEAM_MARKER_GROUND)}},
        {"type": "Rigidbody", "fields": {"is_kinematic": False, "use_gravity": True}},
        {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": 0.25}}],
        "children": [gen.mesh("Flight")]}})


def periodic(kind, period):
    """A run effect of the player's frame that acts every `period` seconds."""
    return {"type": "PeriodicEffect", "fields": {"event_id": 12, "type": kind, "period": period}}


def effect_shot_parts(gen, root):
    """At the highest level a blast every twelve seconds, shared by every such weapon there."""
    return {"linked_effect": periodic("Blast", 12.0)}, []


def target_beam_parts(gen, root):
    """The beam stretches along z from the muzzle; its particles ride on it. At the highest level
    the enemies are marked and struck every ten seconds."""
    return ({"beam": gen.obj(f"{root}/Beam"), "beam_particles": gen.obj(f"{root}/Beam/Particles"),
             "area_visual": gen.obj(f"{root}/Area"), "level_effect": periodic("MarkAndStrike", 10.0)},
            [{"name": "Beam", "active": False, "transform": {"position": [0, 0.05, 0.6]},
              "components": [{"type": "MeshRenderer"}], "children": [gen.particles("Particles")]},
             {"name": "Area", "active": False, "components": [{"type": "MeshRenderer"}]}])


# The weapon-form revive heals this much of the maximum health, by level.
REVIVE_HEAL = [30, 40, 50, 60, 75]


def reactive_effect_parts(gen, root):
    """The whole form shows the alternate model; a spent one the normal model."""
    return ({"normal_model": gen.obj(f"{root}/Forms/Normal"), "alternate_model": gen.obj(f"{root}/Forms/Alternate"),
             "effect_values": REVIVE_HEAL},
            [{"name": "Forms", "children": [{**gen.mesh("Normal"), "active": False}, gen.mesh("Alternate")]}])


BOLT = "prefabs/weapons/projectiles/bolt"
# Each kind's row: its weapon id, its class, its parts, its pool (prefab and size, or none), the
# sounds it names and those of them that loop until stopped. A row is written only once the
# weapon-id map gives the id to that class, so that every id keeps one class and its parts.
KINDS = [
    (45, "MultiStreamWeapon", multi_stream_parts, (BOLT, 6), ["MultiStreamLoop"], {"MultiStreamLoop"}),
    (51, "BeamWeapon", beam_parts, (BEAM_MARKER, 4), ["BeamLoop", "BeamMarker"], {"BeamLoop"}),
    (70, "EffectShotWeapon", effect_shot_parts, (BOLT, 6), [], set()),
    (76, "TargetBeamWeapon", target_beam_parts, None, ["TargetBeamLoop", "TargetBeamEnd"], {"TargetBeamLoop"}),
    (33, "ReactiveEffectWeapon", reactive_effect_parts, None, [], set()),
]
POOL_WRITERS = {BEAM_MARKER: beam_marker}

# Bolts of a projectile kind of their own, pooled by the weapons that launch them: the weapon id,
# the prefab's name, the class, the sounds it names and its motion. An aimed bolt flies along the
# aim by its own step and the crawler moves itself along the floor: both bodies are kinematic, so
# that no velocity of the body adds to the step.
PROJECTILE_KINDS = [
    (77, "split_shot", "SplitProjectile", ["SplitShot"], "Aimed"),
    (67, "visual_stop_shot", "VisualStopProjectile", [], "Aimed"),
    (78, "crawler_shot", "CrawlerProjectile", [], "Free"),
]


def aimed_bolt(gen, slug, cls, motion):
    root = "".join(w.title() for w in slug.split("_"))
    gen.write(f"prefabs/weapons/projectiles/{slug}.json", {"prefab": {"name": root, "layer": 13, "components": [
        {"type": cls, "fields": {"motion": motion, "face_velocity": motion == "Aimed"}},
        {"type": "Rigidbody", "fields": {"is_kinematic": True, "use_gravity": False}},
        {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": 0.2}},
        {"type": "MeshRenderer", "fields": {"materials": [gen.asset("prefabs/materials/impact")]}}]}})
    return f"prefabs/weapons/projectiles/{slug}"


def setup(gen):
    """Adds the parts, pools and sounds of the kinds the weapon-id map plays to the arena
    generator's tables, and writes their projectiles."""
    for type_id, cls, parts, pool, sounds, loops in KINDS:
        if gen.weapon_class(type_id) != cls:
            continue
        gen.KIND_PARTS[type_id] = lambda root, parts=parts: parts(gen, root)
        if pool:
            gen.POOLED_WEAPONS[type_id] = pool
            if pool[0] in POOL_WRITERS:
                POOL_WRITERS[pool[0]](gen)
        gen.WEAPON_SOUNDS.extend(s for s in sounds if s not in gen.WEAPON_SOUNDS)
        gen.WEAPON_LOOPS.update(loops)
    for type_id, slug, cls, sounds, motion in PROJECTILE_KINDS:
        gen.POOLED_WEAPONS[type_id] = (aimed_bolt(gen, slug, cls, motion), 8)
        gen.WEAPON_SOUNDS.extend(s for s in sounds if s not in gen.WEAPON_SOUNDS)
