"""The prefab parts of the later recharging weapon kinds (src/weapon_kinds): the strike with its
flash, the wide beam, the chain sweep, the sticky throw, the pickup orb, the thrown zone with its
launch pad, the hopping decoy and the animated slam. recharging_weapons.py hands these classes to
kind_content here and calls write_content for the objects they throw, open or summon."""
SOUNDS = ["StrikeFlashHit"]
EFFECTS = {"StrikeFlash": 0.5}

# Each kind's attack clip: the controller of recharging_weapons.CONTROLLERS it plays.
KIND_CONTROLLER = {"EffectStrikeWeapon": "strike_effect"}
KINDS = set(KIND_CONTROLLER)
# The hand each kind is held in: group 2 for the throws and beams, 3 for the strikes and sweeps,
# 4 for the kinds that act on their own.
HAND_GROUPS = {16: 3}


def write_content(write, attack_controller):
    """The objects and the clips of these kinds."""


def kind_content(cls, root):
    import recharging_weapons as rw  # it imports this module first
    fields, components, model_children = rw.charge_parts(root, KIND_CONTROLLER.get(cls))
    children = []
    if cls == "EffectStrikeWeapon":
        fields.update({"hit_collider": rw.obj(root + "/HitZone"), "hit_zone": rw.obj(root + "/HitZone"),
                       "effect_name": "StrikeFlash"})
        children.append(rw.hit_zone(root))
    return {"fields": fields, "components": components, "children": children, "model_children": model_children}
