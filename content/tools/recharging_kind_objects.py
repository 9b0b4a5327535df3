"""The prefab parts of the later recharging weapon kinds (src/weapon_kinds): the strike with its
flash, the wide beam, the chain sweep, the sticky throw, the pickup orb, the thrown zone with its
launch pad, the hopping decoy and the animated slam. recharging_weapons.py hands these classes to
kind_content here and calls write_content for the objects they throw, open or summon."""
SOUNDS = ["StrikeFlashHit", "ThrownZoneOpen", "ChainBurn", "DecoyThrow", "DecoyHop", "DecoyBlast"]
EFFECTS = {"StrikeFlash": 0.5, "WideBeamMuzzle": 2.0, "ChainSweepScorch": 1.5, "StickyThrowStick": 0.6,
           "StickyThrowPulse": 0.6, "DecoyBlast": 0.8}


def obj(path):
    return {"object": path}


def asset(path):
    return {"asset": path}


def ev(time, function):
    return {"time": time, "function": function}


def particles(name, duration=1.0, loop=True, active=True):
    return {"name": name, "active": active, "components": [
        {"type": "ParticleSystem", "fields": {"loop": loop, "duration": duration, "play_on_awake": False}},
        {"type": "ParticleSystemRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}}]}


# The wide beam's clip: the attack bool starts it and BeamStart lights the beam; the weapon holds
# it until its time is up and then fires the end trigger, whose clip puts the beam out and re-arms.
WIDE_BEAM = "animation/weapons/wide_beam"
WIDE_BEAM_SECONDS = 2.0

# Each kind's attack clip: the controller of recharging_weapons.CONTROLLERS it plays.
KIND_CONTROLLER = {"EffectStrikeWeapon": "strike_effect", "WideBeamWeapon": "wide_beam", "ChainSweepWeapon": "pulse",
                   "StickyThrowWeapon": "sticky_throw", "PickupOrbWeapon": "shot",
                   "SlamAnimationWeapon": "pulse"}
KINDS = set(KIND_CONTROLLER) | {"ThrownZoneWeapon", "DecoySummonWeapon"}
# The hand each kind is held in: group 2 for the throws and beams, 3 for the strikes and sweeps,
# 4 for the kinds that act on their own.
HAND_GROUPS = {16: 3, 22: 2, 44: 3, 47: 2, 54: 2, 59: 3, 55: 4, 56: 4}
# The hopping decoy: a body that rests on the floor, a wider trigger the player picks it up with,
# and under it the enemy of kind 0 (no kill, drop or score when it ends) with its one hitbox.
DECOY = "prefabs/weapons/projectiles/hopping_decoy"
DECOY_CLIP = "animation/weapons/hopping_decoy"
# The thrown zone's body, its zone, and the clips: the weapon's equip clip enables it, the body
# shows its landing, the zone's clip runs while it stands.
THROWN_BODY = "prefabs/weapons/projectiles/thrown_zone_body"
THROWN_ZONE = "prefabs/weapons/projectiles/thrown_zone"
THROWN_ZONE_EQUIP = "animation/weapons/thrown_zone_equip"
THROWN_BODY_CLIP = "animation/weapons/thrown_body"
THROWN_ZONE_CLIP = "animation/weapons/thrown_zone"
THROWN_ZONE_SECONDS = 4.0
ZONE_RADIUS = 15.0  # scaled by the weapon level: 4.2 m at level 0, 11.4 m at level 4, past the reach at which the enemies stop to strike the player
# The slam object's own clip: it plays once from its start each time the object comes out.
SLAM_OBJECT = "animation/weapons/slam_object"
SLAM_SECONDS = 0.8
SLAM_RADIUS = 6.0
PICKUP_ORB = "prefabs/weapons/projectiles/pickup_orb"


def tune_stats(w, s):
    """The weapon-stat values of these kinds that differ from the generator's defaults: the decoy's
    blast deals half its damage around it (the burst factor)."""
    if w == 56:
        s["value_6"] = 0.5


def tune_level(w, lv, stats):
    """The level-row values of these kinds that differ from the generator's defaults: the pickup
    orb is slow (speed), wide (its radius is the area value) and lives a few seconds (reach); the
    thrown zone's body and the decoy are thrown gently, and the decoy's blast is wide."""
    if w == 54:
        stats[5], stats[6], stats[7] = 6.0, round(3.0 + 0.25 * lv, 2), round(4.0 + 0.5 * lv, 2)
    if w == 55:
        stats[5] = 7.0  # the thrown body lands some 6 m out
    if w == 56:
        stats[5], stats[6] = 7.0, round(5.0 + 0.5 * lv, 2)  # a gentle throw; the blast's radius
# The sticky throw's sounds: the throw, the stick and the recall.
STICKY_THROW_CLIPS = [f"audio/clips/sticky_throw_{n}" for n in ("throw", "stick", "recall")]


def write_content(write, attack_controller):
    """The objects and the clips of these kinds."""
    # The throw lets go of its object halfway through its clip.
    attack_controller(write, "sticky_throw", 0.4, [ev(0.5, "Throw")])
    # The orb passes through the enemies and the floor, deals its damage per second to what is
    # inside it, and ends at a wall or when its life is over.
    write(PICKUP_ORB + ".json", {"prefab": {"name": "PickupOrb", "layer": 13, "components": [
        {"type": "PickupOrbProjectile", "fields": {"motion": "Aimed", "use_gravity": False, "hit_tags": ["Obstacle"],
                                                   "orb_visual": obj("PickupOrb/Orb"),
                                                   "trail_particles": obj("PickupOrb/Trail")}},
        {"type": "Rigidbody", "fields": {"is_kinematic": True, "use_gravity": False}},
        {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": 0.4}}],
        "children": [{"name": "Orb", "components": [
            {"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}}]},
            particles("Trail")]}})
    write(SLAM_OBJECT + ".json", {"asset": "RuntimeAnimatorController", "fields": {
        "parameters": [{"name": "Level", "type": "Int"}],
        "layers": [{"name": "Base", "default_state": "Slam", "states": [
            {"name": "Slam", "length": SLAM_SECONDS}], "transitions": []}]}})
    write_thrown_zone(write)
    write_contact_clip(write)
    write_decoy(write)
    for clip in STICKY_THROW_CLIPS:
        write(clip + ".json", {"asset": "AudioClip", "fields": {"length": 0.4}})
    write(WIDE_BEAM + ".json", {"asset": "RuntimeAnimatorController", "fields": {
        "parameters": [{"name": "Attack", "type": "Bool"}, {"name": "BeamEnd", "type": "Trigger"}],
        "layers": [{"name": "Base", "default_state": "Rest", "states": [
            {"name": "Rest", "length": 1, "loop": True},
            {"name": "Start", "length": 0.3, "events": [ev(0.9, "BeamStart")]},
            {"name": "Beam", "length": 1, "loop": True},
            {"name": "End", "length": 0.4, "events": [ev(0.1, "BeamEnd"), ev(0.5, "HideMuzzle"), ev(0.95, "ChargeStarted")]}],
            "transitions": [{"from": "Rest", "to": "Start", "conditions": [{"parameter": "Attack", "mode": "If"}]},
                            {"from": "Start", "to": "Beam", "has_exit_time": True, "exit_time": 1},
                            {"from": "Beam", "to": "End", "conditions": [{"parameter": "BeamEnd", "mode": "If"}]},
                            {"from": "End", "to": "Rest", "has_exit_time": True, "exit_time": 1}]}]}})


def add_contact_zone(cls, root, links):
    """The chain beam's links also burn: while the chain is out, the enemies around the hand take
    the weapon's damage per second (a SoundHitZone under the links, which the chain shows at each
    discharge). The zone's own looping clip sounds it as the links come out and, at the end of the
    chain's flight, lets go of the enemies inside and puts the links away."""
    if cls != "ChainBeamWeapon":
        return
    links["children"].append({"name": "Burn", "layer": 13, "components": [
        {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": CONTACT_RADIUS}},
        {"type": "Rigidbody", "fields": {"is_kinematic": True, "use_gravity": False}},
        {"type": "SoundHitZone", "fields": {"owner": obj(root), "sound_name": "ChainBurn"}},
        {"type": "Animator", "fields": {"controller": asset(CONTACT_CLIP)}}]})


CONTACT_RADIUS = 3.5
CONTACT_CLIP = "animation/weapons/chain_burn"


def write_contact_clip(write):
    # Looping, so that each showing of the links (the animator keeps its place while they are put
    # away) runs one whole pass: the sound at its start, the release at its end.
    write(CONTACT_CLIP + ".json", {"asset": "RuntimeAnimatorController", "fields": {
        "parameters": [],
        "layers": [{"name": "Base", "default_state": "Burn", "states": [
            {"name": "Burn", "length": 0.7, "loop": True,
             "events": [ev(0.01, "PlayHitSound"), ev(0.99, "ReleaseAndHide")]}], "transitions": []}]}})


def write_decoy(write):
    write(DECOY_CLIP + ".json", {"asset": "RuntimeAnimatorController", "fields": {
        "parameters": [{"name": "Hop", "type": "Trigger"}, {"name": "Land", "type": "Trigger"}],
        "layers": [{"name": "Base", "default_state": "Idle", "states": [{"name": "Idle", "length": 1, "loop": True}],
                    "transitions": []}]}})
    body = "HoppingDecoy/Body"
    write(DECOY + ".json", {"prefab": {"name": "HoppingDecoy", "components": [
        {"type": "HoppingDecoySummon", "fields": {"decoy_enemy": obj(body), "decoy_hitbox": obj(body),
                                                  "rigidbody": obj("HoppingDecoy"), "hop_interval": 1.0,
                                                  "animator": obj("HoppingDecoy")}},
        {"type": "Rigidbody", "fields": {"is_kinematic": False, "use_gravity": True}},
        {"type": "SphereCollider", "fields": {"is_trigger": False, "radius": 0.4}},
        {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": 1.0}},
        {"type": "Animator", "fields": {"controller": asset(DECOY_CLIP)}},
        {"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}}],
        "children": [{"name": "Body", "tag": "Enemy", "layer": 7, "components": [
            {"type": "Enemy", "fields": {"kind_id": 0, "health": 1.0, "max_health": 1.0, "main_hitbox": obj(body),
                                         "effect_anchor": obj(body)}},
            {"type": "EnemyHitbox", "fields": {"owner": obj(body), "damage_multiplier": 1.0}},
            {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": 0.5}}]}]}})


def mesh(name, active=True):
    return {"name": name, "active": active, "components": [
        {"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}}]}


def write_thrown_zone(write):
    write(THROWN_ZONE_EQUIP + ".json", {"asset": "RuntimeAnimatorController", "fields": {
        "parameters": [{"name": "Equip", "type": "Trigger"}],
        "layers": [{"name": "Base", "default_state": "Rest", "states": [
            {"name": "Rest", "length": 1, "loop": True},
            {"name": "Equip", "length": 0.3, "events": [ev(0.9, "EnableWeapon")]}],
            "transitions": [{"from": "Any", "to": "Equip", "conditions": [{"parameter": "Equip", "mode": "If"}]},
                            {"from": "Equip", "to": "Rest", "has_exit_time": True, "exit_time": 1}]}]}})
    write(THROWN_BODY_CLIP + ".json", {"asset": "RuntimeAnimatorController", "fields": {
        "parameters": [{"name": "Landed", "type": "Bool"}],
        "layers": [{"name": "Base", "default_state": "Idle", "states": [{"name": "Idle", "length": 1, "loop": True}],
                    "transitions": []}]}})
    write(THROWN_ZONE_CLIP + ".json", {"asset": "RuntimeAnimatorController", "fields": {
        "parameters": [],
        "layers": [{"name": "Base", "default_state": "Open", "states": [
            {"name": "Open", "length": THROWN_ZONE_SECONDS, "events": ZONE_EVENTS}], "transitions": []}]}})
    write(THROWN_BODY + ".json", {"prefab": {"name": "ThrownZoneBody", "layer": 13, "components": [
        {"type": "ThrownBody", "fields": {"landing_particles": obj("ThrownZoneBody/Dust"),
                                          "body_animator": obj("ThrownZoneBody"),
                                          "body_rigidbody": obj("ThrownZoneBody")}},
        {"type": "Rigidbody", "fields": {"is_kinematic": False, "use_gravity": True}},
        {"type": "SphereCollider", "fields": {"is_trigger": False, "radius": 0.3}},
        {"type": "Animator", "fields": {"controller": asset(THROWN_BODY_CLIP)}},
        {"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}}],
        "children": [particles("Dust", 0.5, loop=False)]}})
    visual = mesh("Hits")
    visual["layer"] = 13
    visual["components"] += [
        {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": ZONE_RADIUS}},
        {"type": "Rigidbody", "fields": {"is_kinematic": True, "use_gravity": False}},
        {"type": "WeaponHitTrigger", "fields": {}}]
    pad = {"name": "Pad", "components": [
        {"type": "Animator", "fields": {"controller": asset(THROWN_ZONE_CLIP)}}] + PAD_COMPONENTS,
        "children": [visual, particles("Particles", 0.5, loop=False)]}
    write(THROWN_ZONE + ".json", {"prefab": {"name": "ThrownZone", "children": [pad]}})


# The zone's clip: as it opens the pad forgets the enemies it struck and is armed, its particles
# play; at its end the pad puts itself away (its visual is the pad), with the hit zone under it,
# until the weapon opens the zone again.
ZONE_EVENTS = [ev(0.0, "ResetHits"), ev(0.02, "Arm"), ev(0.02, "PlayParticles"), ev(0.95, "HideVisual")]
PAD_RADIUS = 4.0  # scaled with the zone: 1.1 m at level 0, 3 m at level 4
PAD_COMPONENTS = [
    {"type": "LaunchPadZone", "fields": {"visual": obj("ThrownZone/Pad"), "hit_zone": obj("ThrownZone/Pad/Hits"),
                                         "particles": obj("ThrownZone/Pad/Particles")}},
    {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": PAD_RADIUS}},
    {"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}},
    {"type": "Rigidbody", "fields": {"is_kinematic": True, "use_gravity": False}}]


def kind_content(cls, root):
    import recharging_weapons as rw  # it imports this module first
    fields, components, model_children = rw.charge_parts(root, KIND_CONTROLLER.get(cls))
    children = []
    if cls == "EffectStrikeWeapon":
        fields.update({"hit_collider": rw.obj(root + "/HitZone"), "hit_zone": rw.obj(root + "/HitZone"),
                       "effect_name": "StrikeFlash"})
        children.append(rw.hit_zone(root))
    if cls == "WideBeamWeapon":
        fields.update({"beam_duration": WIDE_BEAM_SECONDS, "impact_particles": obj(root + "/Impact"),
                       "beam_body": obj(root + "/Model/Body"), "effect_point": obj(root + "/Model/Glow")})
        model_children.append({"name": "Glow", "active": False, "transform": {"position": [0, 0.05, 0.6]}})
        body = {"name": "Body", "transform": {"position": [0, 0.05, 0.6]}, "components": [
            {"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}}],
            "children": [particles("Core"), particles("Sparks")]}
        model_children.append(body)
        impact = particles("Impact", WIDE_BEAM_SECONDS)
        impact["children"] = [particles("Core"), particles("Dust")]
        children.append(impact)
    if cls == "ChainSweepWeapon":
        fields.update({"sweep_time": 0.5, "hit_particles": obj(root + "/Model/SweepParticles"),
                       "trail": obj(root + "/Trail"), "sweep_zone": obj(root + "/Sweep"),
                       "aim_reference": obj(root + "/Model/Muzzle"), "chain": obj(root + "/Chain"),
                       "hit_collider": obj(root + "/Sweep"), "hit_zone": obj(root + "/Sweep"),
                       "effect_point": obj(root + "/Marker"), "trail_effect": "ChainSweepScorch"})
        model_children.append(particles("SweepParticles", 0.5))
        # The sweep's box is stretched along its line each frame: 2 m wide, as long as the line.
        children += [
            {"name": "Sweep", "layer": 13, "components": [
                {"type": "BoxCollider", "fields": {"is_trigger": True, "size": [2, 2, 1]}},
                {"type": "Rigidbody", "fields": {"is_kinematic": True, "use_gravity": False}},
                {"type": "WeaponHitTrigger", "fields": {"owner": obj(root)}}]},
            {"name": "Chain", "active": False, "children": [{"name": "Links", "children": [
                {"name": f"Link{i}", "components": [
                    {"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}}]}
                for i in range(4)]}]},
            {"name": "Marker", "active": False, "components": [
                {"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}}]},
            {"name": "Trail", "active": False, "components": [
                {"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}}]}]
    if cls == "StickyThrowWeapon":
        thrown = root + "/Thrown"
        fields.update({"held_model": obj(root + "/Model/Held"), "thrown_body": obj(thrown), "thrown_transform": obj(thrown),
                       "hand": obj(root + "/Model/Muzzle"), "throw_audio": obj(root),
                       "throw_clips": [asset(c) for c in STICKY_THROW_CLIPS],
                       "hit_collider": obj(thrown + "/HitZone"), "hit_zone": obj(thrown + "/HitZone")})
        components.append({"type": "AudioSource"})
        model_children.append({"name": "Held", "components": [
            {"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}}]})
        # A solid core that strikes the floor and walls, and a wider trigger that strikes the enemies
        # it flies through.
        children.append({"name": "Thrown", "layer": 13, "active": False, "components": [
            {"type": "StickyThrowable", "fields": {"owner": obj(root)}},
            {"type": "Rigidbody", "fields": {"is_kinematic": False, "use_gravity": True}},
            {"type": "SphereCollider", "fields": {"is_trigger": False, "radius": 0.3}},
            {"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}}],
            "children": [{"name": "HitZone", "layer": 13, "components": [
                {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": 1.0}},
                {"type": "WeaponHitTrigger", "fields": {"owner": obj(root)}}]}]})
    if cls == "ThrownZoneWeapon":
        # Not a recharging kind: only its own parts.
        return {"fields": {"pool_prefab": asset(THROWN_BODY), "pool_prewarm_count": 0,
                           "held_model": obj(root + "/Model/Held"), "zone_prefab": asset(THROWN_ZONE)},
                "components": [{"type": "Animator", "fields": {"controller": asset(THROWN_ZONE_EQUIP)}}],
                "children": [], "model_children": [mesh("Held")]}
    if cls == "DecoySummonWeapon":
        return {"fields": {"pool_prefab": asset(DECOY), "pool_prewarm_count": 0, "held_model": obj(root + "/Model/Held"),
                           "rethrow_delay": 1.0},
                "components": [], "children": [], "model_children": [mesh("Held")]}
    if cls == "PickupOrbWeapon":
        fields.update({"pool_prefab": asset(PICKUP_ORB), "pool_prewarm_count": 3})
    if cls == "SlamAnimationWeapon":
        slam = root + "/Slam"
        fields.update({"slam_object": obj(slam), "slam_animator": obj(slam),
                       "first_impact_particles": obj(root + "/ImpactA"), "second_impact_particles": obj(root + "/ImpactB"),
                       "launch_particles": [obj(root + "/Model/Launch")],
                       "hit_zone": obj(slam + "/Arm/Head/Tip/Impact")})
        model_children.append(particles("Launch", 0.3, loop=False))
        # The impact point, four levels down the slam object, carries the hit zone, live while the
        # slam object is out.
        impact = {"name": "Impact", "layer": 13, "components": [
            {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": SLAM_RADIUS}},
            {"type": "Rigidbody", "fields": {"is_kinematic": True, "use_gravity": False}},
            {"type": "WeaponHitTrigger", "fields": {"owner": obj(root)}}]}
        children += [
            {"name": "Slam", "active": False, "components": [
                {"type": "Animator", "fields": {"controller": asset(SLAM_OBJECT)}}],
             "children": [{"name": "Arm", "children": [{"name": "Head", "components": [
                 {"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}}],
                 "children": [{"name": "Tip", "children": [impact]}]}]}]},
            particles("ImpactA", 0.3, loop=False), particles("ImpactB", 0.3, loop=False)]
    return {"fields": fields, "components": components, "children": children, "model_children": model_children}
