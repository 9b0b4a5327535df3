"""The hazard casters, chasers, droppers and their kin (imported by generate_arena.py): their
classes by kind id, the animator states their events need, the parts each class's prefab carries,
the falling hazard that the casters and every arena's level points drop, and the sounds and effects
they name. Every function takes the arena generator's module, `g`, for its shared helpers."""

# The kinds these classes play, by id: the survival stages' timed spawns and group kinds. 92 is the
# web spider's egg and 90 what a cocoon hatches; they come wherever 89 and 91 come.
KINDS = {
    55: "hazard_caster",
    52: "sweeping_beam",
    69: "armoured_charger",
    89: "web_spider", 90: "web_spider", 91: "cocoon", 92: "dormant_chaser",
    98: "hazard_emitter", 127: "trail_layer",
    61: "contact_chaser", 44: "contact_chaser", 77: "contact_chaser", 93: "contact_chaser", 111: "contact_chaser",
    122: "contact_chaser", 1: "contact_chaser",
    60: "roaming_dropper", 78: "roaming_dropper", 110: "roaming_dropper", 123: "roaming_dropper",
    25: "roaming_dropper",
    37: "dormant_chaser", 66: "dormant_chaser", 72: "dormant_chaser", 103: "dormant_chaser",
    114: "dormant_chaser", 124: "dormant_chaser", 27: "dormant_chaser",
}
CLASSES = {
    "hazard_caster": "HazardCasterBehaviour",
    "contact_chaser": "ContactChaserBehaviour",
    "roaming_dropper": "RoamingDropperBehaviour",
    "dormant_chaser": "DormantChaserBehaviour",
    "sweeping_beam": "SweepingBeamBehaviour",
    "armoured_charger": "ArmouredChargerBehaviour",
    "web_spider": "WebSpiderBehaviour",
    "cocoon": "CocoonBehaviour",
    "hazard_emitter": "HazardEmitter",
    "trail_layer": "TrailLayerBehaviour",
}
# Health, damage and speed of the kinds; ids above the attribute table's first seventy get their
# records and bestiary entries from generate_tables.py with these.
ATTRIBUTES = {
    "hazard_caster": (160.0, 12.0, 3.0),
    "contact_chaser": (30.0, 6.0, 6.0),
    "roaming_dropper": (80.0, 4.0, 3.5),
    "dormant_chaser": (50.0, 8.0, 4.5),
    "sweeping_beam": (220.0, 6.0, 4.0),
    "armoured_charger": (600.0, 14.0, 3.5),
    "web_spider": (900.0, 10.0, 4.0),
    "cocoon": (400.0, 0.0, 3.5),
    "hazard_emitter": (500.0, 8.0, 3.0),
    "trail_layer": (450.0, 6.0, 3.5),
}
# Enemies of a kind each pool holds: the timed spawns come several at a time, a group step's kind a
# few.
POOL_COUNT = {"hazard_caster": 2, "sweeping_beam": 2, "armoured_charger": 2, "web_spider": 2, "cocoon": 2, "hazard_emitter": 1, "trail_layer": 2, "contact_chaser": 8, "roaming_dropper": 3, "dormant_chaser": 6}

SOUNDS = ["HazardFall", "HazardImpact", "ContactChaserPause", "ChargerCry", "TrailLayerSpawn"]
# The armoured charger's shot.
SHOT_POOL = 9
MARKER_PREFAB = "prefabs/enemies/charge_path_marker"
# A trail segment burns a player standing on it for 4 a second; it lies on the trigger layer.
SEGMENT_PREFAB = "prefabs/enemies/trail_segment"
TRIGGER_LAYER = 17
# Pooled effects by name, with their lifetimes.
EFFECTS = {"DormantWake": 0.8, "SpiderEgg": 0.8, "CocoonHatch": 1.0}

# The falling hazard: a pooled root placed at the drop point, its first child the falling body with
# the hurting trigger and its trail; the marker with its shadow and the impact effect are placed at
# the impact point when it launches.
HAZARD_PREFAB = "prefabs/enemies/falling_hazard"
HAZARD_RADIUS = 1.5
# The level points' strike that the hazard-strike modifier calls: a wave of ten hazards spread over
# three seconds within 9 m of the player, the first a second after the call; a standing player is
# met by one in two waves or so.
LEVEL_STRIKE = {"pool_size": 10, "first_wave_delay": 1.0, "wave_delay": 1.0, "scatter_radius": 9.0,
                "lead_time": 1.0, "drop_height": 20.0, "fall_time": 1.5, "spawn_interval": 0.25,
                "wave_duration": 3.0, "active_count": 0}
# The caster's own rain: six hazards a wave, a wave every four seconds after a first pause of two,
# each led a second ahead of a running player.
CASTER_STRIKE = {"pool_size": 6, "first_wave_delay": 2.0, "wave_delay": 4.0, "scatter_radius": 5.0,
                 "lead_time": 1.0, "drop_height": 18.0, "fall_time": 1.5, "spawn_interval": 0.3,
                 "wave_duration": 0.0, "active_count": 0}


def int_param(name):
    return {"name": name, "type": "Int"}


def controllers(g):
    """The animator states of each class: the cast that ends with its event, the contact chaser's
    pause pose, the dropper's action that sends it on, and the dormant chaser's plain walk."""
    cast_on = {"parameter": "Cast", "mode": "Equals", "threshold": 1}
    pause_on = {"parameter": "Paused", "mode": "Equals", "threshold": 1}
    pause_off = {"parameter": "Paused", "mode": "Equals", "threshold": 0}
    g.controller("hazard_caster", [], [{"name": "Cast", "length": 2.0, "events": [g.ev(0.95, "EndCast")]}],
                 [{"from": "Locomotion", "to": "Cast", "conditions": [cast_on]}, g.on_exit("Cast", "Locomotion")],
                 ints=["Cast"])
    g.controller("contact_chaser", [], [{"name": "Pause", "length": 1.0, "loop": True}],
                 [{"from": "Locomotion", "to": "Pause", "conditions": [pause_on]},
                  {"from": "Pause", "to": "Locomotion", "conditions": [pause_off]}], ints=["Paused"])
    g.controller("roaming_dropper", ["Action"], [{"name": "Action", "length": 1.5, "events": [g.ev(0.95, "EndAction")]}],
                 [g.trig("Locomotion", "Action", "Action"), g.on_exit("Action", "Locomotion")])
    g.controller("dormant_chaser", [], [], [])
    g.controller("sweeping_beam", [], [], [])
    g.controller("hazard_emitter", [], [], [])
    g.controller("trail_layer", [], [], [])
    # The bite shows its object and lunges, then sends the spider chasing; the web's wind-up launches
    # it and holds until the web retracts or the pulled player is bitten.
    g.controller("web_spider", ["Bite", "Web", "WebRetract"], [
        {"name": "Bite", "length": 1.0, "events": [g.ev(0.3, "BiteStart"), g.ev(0.6, "BiteEnd"), g.ev(0.95, "ResumeChase")]},
        {"name": "WebWindup", "length": 0.5, "events": [g.ev(0.9, "LaunchWeb")]},
        {"name": "WebHold", "length": 1.0, "loop": True}],
        [g.trig("Locomotion", "Bite", "Bite"), g.on_exit("Bite", "Locomotion"), g.trig("Locomotion", "WebWindup", "Web"),
         g.on_exit("WebWindup", "WebHold"), g.trig("WebHold", "Locomotion", "WebRetract"), g.trig("WebHold", "Bite", "Bite")])
    # The cocoon murmurs as it pulses.
    g.controller("cocoon", [], [{"name": "Pulse", "length": 2.0, "events": [g.ev(0.5, "PlayVoice")]}],
                 [g.on_exit("Locomotion", "Pulse"), g.on_exit("Pulse", "Locomotion")])
    # The aim fires its shot half-way; the charge cries out; the stop's end sends it walking.
    g.controller("armoured_charger", ["Aim", "Charge", "Stun", "Stop", "Recover"], [
        {"name": "Aim", "length": 1.6, "events": [g.ev(0.5, "Shoot")]},
        {"name": "Charge", "length": 1.0, "loop": True, "events": [g.ev(0.05, "PlayCry")]},
        {"name": "Stun", "length": 1.0, "loop": True},
        {"name": "Stop", "length": 1.0, "events": [g.ev(0.95, "Recover")]}],
        [g.trig("Locomotion", "Aim", "Aim"), g.trig("Aim", "Charge", "Charge"), g.trig("Charge", "Stun", "Stun"),
         g.trig("Charge", "Stop", "Stop"), g.trig("Stun", "Locomotion", "Recover"), g.on_exit("Stop", "Locomotion")])


def build(g, slug, root, children, behaviour, extra_components):
    """The parts of the class's prefab: what each one's fields point to."""
    if slug == "hazard_caster":
        behaviour.update({"spawner": {"prefab": g.asset(HAZARD_PREFAB), **CASTER_STRIKE}, "animator": g.obj(root)})
    elif slug == "contact_chaser":
        # The touch reaches a little past the body; its knockback throws the player a few metres.
        children.append({"name": "Contact", "layer": 7, "transform": {"position": g.at(0, 1, 0)}, "components": [
            {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": 1.3}},
            {"type": "ContactStrike", "fields": {"owner": g.obj(root), "useEnemyAnchor": True, "rearmDelay": 1.0}}]})
        behaviour.update({"contactStrike": g.obj(root + "/Contact"), "knockback": 200.0, "pauseDuration": 1.5})
    elif slug == "roaming_dropper":
        children.append({"name": "DropPoint", "transform": {"position": g.at(0, 0.5, -1.0)}})
        behaviour.update({"dropPoint": g.obj(root + "/DropPoint")})
    elif slug == "sweeping_beam":
        sweeping_beam(g, root, children, behaviour, extra_components)
    elif slug == "armoured_charger":
        armoured_charger(g, root, children, behaviour, extra_components)
    elif slug == "web_spider":
        web_spider(g, root, children, behaviour, extra_components)
    elif slug == "cocoon":
        cocoon(g, root, children, behaviour, extra_components)
    elif slug == "hazard_emitter":
        behaviour.update({"auraRadius": 25.0, "auraStrength": 20.0})
    elif slug == "trail_layer":
        g.write(SEGMENT_PREFAB + ".json", {"prefab": {"name": "TrailSegment", "layer": TRIGGER_LAYER, "components": [
            {"type": "BoxCollider", "fields": {"is_trigger": True, "size": [1.0, 0.6, 1.0]}},
            {"type": "ContactDamage", "fields": {"damage": 4.0, "cooldown": 1.0}},
            {"type": "MeshRenderer", "fields": {"materials": [g.asset("prefabs/materials/impact")]}}]}})
        children.append({"name": "DropPoint", "transform": {"position": g.at(0, 0.1, -1.2)}})
        behaviour.update({"segmentPrefab": g.asset(SEGMENT_PREFAB), "dropPoint": g.obj(root + "/DropPoint"),
                          "growInterval": 10.0, "speedStep": 0.25, "startSize": 1.5, "sizeStep": 0.5})
    elif slug == "dormant_chaser":
        children += [{"name": "Dormant", "components": [{"type": "MeshRenderer"}]},
                     {"name": "Active", "active": False, "components": [{"type": "MeshRenderer"}]}]
        behaviour.update({"dormantForm": g.obj(root + "/Dormant"), "activeForm": g.obj(root + "/Active")})


def particles(name, duration=1.0):
    return {"name": name, "components": [{"type": "ParticleSystem", "fields": {
        "loop": True, "duration": duration, "play_on_awake": False}}]}


def sweeping_beam(g, root, children, behaviour, extra_components):
    """The beam (a stretched renderer with its glow), its emitter, the charge and far-end effects
    and the two sounds: a cooldown of six seconds between sweeps of two."""
    children += [
        {"name": "Beam", "active": False, "layer": 15, "components": [
            {"type": "MeshRenderer", "fields": {"materials": [g.asset("prefabs/materials/impact")]}}],
         "children": [particles("BeamGlow")]},
        {"name": "BeamOrigin", "transform": {"position": g.at(0, 1.6, 0.8)}},
        {"name": "ChargeEffects", "children": [particles("BeamCharge"), particles("Sparks")]},
        {"name": "BeamEnd", "layer": 15, "children": [particles("BeamImpact")]},
        {"name": "StartSound", "components": [{"type": "AudioSource"}]},
        {"name": "LoopSound", "components": [{"type": "AudioSource", "fields": {"loop": True}}]}]
    behaviour.update({"attackCooldown": 6.0, "beamDuration": 2.0, "beam": g.obj(root + "/Beam"),
                      "beamOrigin": g.obj(root + "/BeamOrigin"), "chargeEffects": g.obj(root + "/ChargeEffects"),
                      "beamEnd": g.obj(root + "/BeamEnd"), "beamStartSound": g.obj(root + "/StartSound"),
                      "beamLoopSound": g.obj(root + "/LoopSound")})


def armoured_charger(g, root, children, behaviour, extra_components):
    """The charge path's markers, the front box of the wall test, the muzzle, the body's flash
    material and four sounds."""
    g.write(MARKER_PREFAB + ".json", {"prefab": {"name": "ChargePathMarker", "layer": 15, "components": [
        {"type": "MeshRenderer", "fields": {"materials": [g.asset("prefabs/materials/impact")]}}]}})
    children += [{"name": "FrontBox", "transform": {"position": g.at(0, 1.0, 1.5)}},
                 {"name": "Muzzle", "transform": {"position": g.at(0, 1.5, 1.2)}}]
    children += [{"name": n, "components": [{"type": "AudioSource"}]}
                 for n in ("WalkSound", "StunSound", "ShotSound", "AimSound")]
    behaviour.update({"pathMarkerPrefab": g.asset(MARKER_PREFAB), "frontBox": g.obj(root + "/FrontBox"),
                      "muzzle": g.obj(root + "/Muzzle"), "bodyRenderer": g.obj(root + "/Body"),
                      "bodyMaterial": g.asset("prefabs/materials/enemy_body"),
                      "walkSound": g.obj(root + "/WalkSound"), "stunSound": g.obj(root + "/StunSound"),
                      "shotSound": g.obj(root + "/ShotSound"), "aimSound": g.obj(root + "/AimSound")})


def web_spider(g, root, children, behaviour, extra_components):
    """The bite's volume, the boxes of the bite and the web, the pull and egg points, the mouth, the
    four web segments under the web's root with its tip and particles, and the three sounds."""
    children.append(g.hit_volume(root, "Bite", [0, 1, 3.0], [3.0, 2.5, 4.5]))
    children += [
        {"name": "WebBox", "transform": {"position": g.at(0, 1, 11), "scale": [8, 8, 22]}},
        {"name": "PullPoint", "transform": {"position": g.at(0, 0.5, 3.5)}},
        {"name": "Mouth", "transform": {"position": g.at(0, 1.6, 1.4)}},
        {"name": "EggPoint", "transform": {"position": g.at(0, 0.2, -2.0)}},
        {"name": "WebRoot", "active": False, "layer": 15, "children": [
            {"name": "Strand", "children": [{"name": f"Segment{i}", "components": [{"type": "MeshRenderer"}]}
                                            for i in range(4)]},
            {"name": "Tip", "components": [{"type": "MeshRenderer"}]},
            particles("WebTrail")]},
        {"name": "LoopAudio", "components": [{"type": "AudioSource", "fields": {"loop": True}}]},
        {"name": "EggAudio", "components": [{"type": "AudioSource"}]},
        {"name": "AttackAudio", "components": [{"type": "AudioSource"}]}]
    behaviour.update({"biteObject": g.obj(root + "/Bite"), "attackBox": g.obj(root + "/AttackBox"),
                      "webBox": g.obj(root + "/WebBox"), "pullPoint": g.obj(root + "/PullPoint"),
                      "mouth": g.obj(root + "/Mouth"), "eggPoint": g.obj(root + "/EggPoint"),
                      "webRoot": g.obj(root + "/WebRoot"), "webParticles": g.obj(root + "/WebRoot/WebTrail"),
                      "webTip": g.obj(root + "/WebRoot/Tip"), "loopAudio": g.obj(root + "/LoopAudio"),
                      "eggAudio": g.obj(root + "/EggAudio"), "attackAudio": g.obj(root + "/AttackAudio"),
                      "attackClips": [g.asset("audio/clips/arena_meleeattacka"), g.asset("audio/clips/arena_meleehit")]})


def cocoon(g, root, children, behaviour, extra_components):
    children.append({"name": "Voice", "components": [{"type": "AudioSource"}]})
    behaviour.update({"fleeRadius": 25.0, "voiceAudio": g.obj(root + "/Voice"),
                      "voiceClips": [g.asset("audio/clips/arena_channelvoice")]})


def projectile_pools(g):
    return [{"count": 8, "kind": SHOT_POOL, "prefab": g.asset("prefabs/enemies/enemy_bolt")}]


def falling_hazard(g):
    root = "FallingHazard"
    g.write(HAZARD_PREFAB + ".json", {"prefab": {"name": root, "active": False, "children": [
        # The falling body: on the enemy shots' layer, which meets the player but neither the
        # hazard rays nor the enemies.
        {"name": "Body", "layer": 14, "components": [
            {"type": "FallingHazard", "fields": {
                "body": g.obj(root + "/Body"), "impactMarker": g.obj(root + "/Marker"),
                "impactEffect": g.obj(root + "/Impact"), "shadow": g.obj(root + "/Marker/Shadow"),
                "damageCollider": g.obj(root + "/Body"), "trail": g.obj(root + "/Body"), "damage": 20.0,
                "fallTime": 2.0}},
            {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": HAZARD_RADIUS}},
            {"type": "Rigidbody", "fields": {"is_kinematic": True, "use_gravity": False}},
            {"type": "ParticleSystem", "fields": {"loop": True, "duration": 1.0, "play_on_awake": False}},
            {"type": "MeshRenderer"}]},
        {"name": "Marker", "active": False, "layer": 15, "children": [
            {"name": "Shadow", "transform": {"scale": [0.1, 1, 0.1]}, "components": [{"type": "MeshRenderer"}]}]},
        {"name": "Impact", "active": False, "layer": 15, "components": [
            {"type": "ParticleSystem", "fields": {"loop": False, "duration": 1.0}}]}]}})


def enemy_pools(g):
    return [{"count": POOL_COUNT[slug], "kind": kind, "prefab": g.asset(g.enemy_prefab(kind, slug)),
             "ragdoll_prefab": g.asset("prefabs/corpses/corpse_basic")} for kind, slug in sorted(KINDS.items())]


def level_strike(g):
    """The level points' hazard spawner."""
    return {"prefab": g.asset(HAZARD_PREFAB), **LEVEL_STRIKE}
