"""The beam kinds' prefab parts, written by generate_arena.py through setup(). The joint beam
(src/weapon_kinds/joint_beam_weapon.h): a gently bent chain of joints under the muzzle, which turns
to the target, the beam's renderer with its progress material, the end marker, what shows while it
fires, and its two firing sounds (the first of them loops until the beam stops). The charging beam
(src/weapon_kinds/charging_beam_weapon.h): the run effect its highest level registers."""

TYPE_ID = 73
CLASS = "JointBeamWeapon"
MATERIAL = "prefabs/materials/joint_beam"
SOUNDS = ["JointBeamA", "JointBeamB"]
LOOPS = {"JointBeamA"}
# The chain, in the muzzle's space: it bows a little to the side and up, and ends 20 units out on
# the muzzle's axis, where the view's aim point lies.
JOINTS = [[0, 0, 0], [0.1, 0.08, 5.0], [0.1, 0.08, 12.0], [0, 0, 20.0]]
CHARGING_ID = 74
CHARGING_CLASS = "ChargingBeamWeapon"
# At the highest level the charging beam sets off a blast around the player every ten seconds.
CHARGING_EFFECT = {"type": "PeriodicEffect", "fields": {"event_id": 12, "type": "Blast", "period": 10.0}}


def muzzle_parts(gen, root):
    """The weapon's fields and the objects under its muzzle."""
    muzzle = f"{root}/Model/Muzzle"
    gen.write(MATERIAL + ".json", {"asset": "Material", "fields": {
        "shader": "JointBeam", "floats": [{"name": "_Progress", "value": 1}]}})
    joints = [{"name": f"Joint{i}", "transform": {"position": p}} for i, p in enumerate(JOINTS)]
    fields = {"joints": [gen.obj(f"{muzzle}/Joints/Joint{i}") for i in range(len(JOINTS))],
              "beam_renderer": gen.obj(f"{muzzle}/Beam"), "beam_end": gen.obj(f"{muzzle}/BeamEnd"),
              "firing_extra_a": gen.obj(f"{muzzle}/FiringGlow"), "firing_extra_b": gen.obj(f"{muzzle}/FiringSparks"),
              "beam_particles": gen.obj(f"{muzzle}/BeamParticles"), "progress_property": "_Progress",
              "sound_a": SOUNDS[0], "sound_b": SOUNDS[1]}
    children = [{"name": "Joints", "children": joints},
                {"name": "Beam", "components": [{"type": "MeshRenderer", "fields": {"materials": [gen.asset(MATERIAL)]}}]},
                {**gen.mesh("BeamEnd"), "active": False},
                {**gen.mesh("FiringGlow"), "active": False},
                {**gen.mesh("FiringSparks"), "active": False},
                gen.particles("BeamParticles")]
    return fields, children


def setup(gen):
    """Once the weapon-id map gives an id to its kind, its prefab gets these parts and sounds."""
    joint = gen.weapon_class(TYPE_ID) == CLASS
    charging = gen.weapon_class(CHARGING_ID) == CHARGING_CLASS
    base = gen.weapon_parts

    def weapon_parts(type_id, root):
        if type_id == TYPE_ID and joint:
            fields, children = muzzle_parts(gen, root)
            return fields, children, [], []
        fields, muzzle, model, rest = base(type_id, root)
        if type_id == CHARGING_ID and charging:
            fields = {**fields, "run_effect": CHARGING_EFFECT}
        return fields, muzzle, model, rest

    gen.weapon_parts = weapon_parts
    if not joint:
        return
    gen.WEAPON_SOUNDS.extend(s for s in SOUNDS if s not in gen.WEAPON_SOUNDS)
    gen.WEAPON_LOOPS.update(LOOPS)
