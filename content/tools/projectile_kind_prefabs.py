"""The projectiles of their own kinds that the weapons' pools hold: the lobbed bomb (13), the
stream's falling puddle (15), the multi-stream's delayed blast (45), the re-hit bolt (60), the
expanding orb (65), the splash shot (66), the timed stop shot (70), the volley's homing bolt (30)
and the critical strike's straight bolt (34). setup() writes the prefabs and hands their pools, effects and sounds to the
arena generator; tune_stats() and tune_level() give the weapon tables the values these
projectiles read."""

import recharging_weapons

ROOT = "prefabs/weapons/projectiles/"
LOBBED_BOMB = ROOT + "lobbed_bomb"
PUDDLE_SHOT = ROOT + "puddle_shot"
SALVO_BLAST = ROOT + "salvo_blast"
REHIT_BOLT = ROOT + "rehit_bolt"
EXPANDING_ORB = ROOT + "expanding_orb"
SPLASH_SHOT = ROOT + "splash_shot"
HOMING_BOLT = ROOT + "homing_bolt"
STRAIGHT_BOLT = ROOT + "straight_bolt"
TIMED_STOP_SHOT = ROOT + "timed_stop_shot"

# The weapon id of each projectile, and its pool's size.
POOLS = {13: (LOBBED_BOMB, 8), 15: (PUDDLE_SHOT, 6), 45: (SALVO_BLAST, 6), 60: (REHIT_BOLT, 8),
         65: (EXPANDING_ORB, 6), 66: (SPLASH_SHOT, 8), 70: (TIMED_STOP_SHOT, 6)}
# The recharging kinds' pools.
KIND_POOLS = {"VolleyWeapon": (HOMING_BOLT, 10), "CritStrikeWeapon": (STRAIGHT_BOLT, 4)}

# Pooled effects by name, with their lifetimes: the bomb's three blasts (plain, then with two and
# three blast upgrades), the orb's burst, the salvo's blast and the splash on an enemy.
EFFECTS = {"BombBlast": 0.8, "BombBlastWide": 0.9, "BombBlastHuge": 1.0, "OrbBurst": 0.8, "SalvoBlast": 0.8,
           "ShotSplash": 1.75}
SOUNDS = ["BombThrow", "BombImpact", "PuddleLand", "SalvoBlast", "ShotSplash", "TimedStopEnd"]

# A puddle burns for four seconds from its launch; a salvo shot blasts half a second after its.
PUDDLE_SECONDS = 4.0
SALVO_SECONDS = 0.5
# The salvo's blast deals this share of the weapon's damage.
SALVO_BLAST_FACTOR = 1.0
ORB_BURST_KIND = 10  # the orbs whose end bursts at the highest level
HOMING_BOLT_SPEED = 20.0  # the volley's bolts fly at their own speed, whatever the weapon's level


def body(kinematic, gravity=False):
    return {"type": "Rigidbody", "fields": {"is_kinematic": kinematic, "use_gravity": gravity}}


def sphere(radius):
    return {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": radius}}


def look(gen):
    return {"type": "MeshRenderer", "fields": {"materials": [gen.asset("prefabs/materials/impact")]}}


def write_prefabs(gen):
    mesh, particles, obj, asset = gen.mesh, gen.particles, gen.obj, gen.asset
    # Slowed to a stop over its first second, the bomb is then lobbed by its own arc; it stays
    # through its impacts, which it sorts out itself.
    gen.write(LOBBED_BOMB + ".json", {"prefab": {"name": "LobbedBomb", "layer": 13, "components": [
        {"type": "LobbedBombProjectile", "fields": {
            "motion": "Slowing", "persistent": True, "blast_effects": ["BombBlast", "BombBlastWide", "BombBlastHuge"],
            "marker": obj("LobbedBomb/Marker"), "lingering_zone": obj("LobbedBomb/Zone"),
            "throw_audio": obj("LobbedBomb"), "impact_effect": "BombBlast", "other_impact_effect": "BombBlast"}},
        body(False), sphere(0.3), {"type": "AudioSource", "fields": {"clip": asset("audio/clips/arena_bombthrow")}},
        look(gen)],
        "children": [mesh("Marker"), {**mesh("Zone"), "active": False}]}})
    # The puddle falls along the aim and lands where it first strikes.
    gen.write(PUDDLE_SHOT + ".json", {"prefab": {"name": "PuddleShot", "layer": 13, "components": [
        {"type": "WeaponPuddleProjectile", "fields": {
            "motion": "Aimed", "use_gravity": True, "face_velocity": True, "persistent": True,
            "life_span": PUDDLE_SECONDS, "flying_visual": obj("PuddleShot/Flying"),
            "puddle_visual": obj("PuddleShot/Puddle")}},
        body(False, True), sphere(0.25)],
        "children": [mesh("Flying"), {**mesh("Puddle"), "active": False}]}})
    # The salvo shot flies through what it strikes and blasts where its short life ends.
    gen.write(SALVO_BLAST + ".json", {"prefab": {"name": "SalvoBlast", "layer": 13, "components": [
        {"type": "DelayedBlastProjectile", "fields": {
            "motion": "Aimed", "face_velocity": True, "persistent": True, "life_span": SALVO_SECONDS,
            "impact_effect": "SalvoBlast", "glow": obj("SalvoBlast/Glow"), "trail": obj("SalvoBlast/Trail")}},
        body(True), sphere(0.2), look(gen)],
        "children": [{"name": "Glow", "components": [{"type": "VisualEffect"}]}, particles("Trail")]}})
    # The re-hit bolt chains from enemy to enemy, one strike per bounce upgrade of its weapon; only
    # its chain strikes them, and the level's geometry is what its contacts meet.
    gen.write(REHIT_BOLT + ".json", {"prefab": {"name": "RehitBolt", "layer": 13, "components": [
        {"type": "RehitProjectile", "fields": {"motion": "Chain", "hit_tags": ["Floor", "Obstacle", "Props"]}},
        body(True), sphere(0.2), look(gen)]}})
    # The orb slows to a stop as it grows and stays where it strikes.
    chains = [{"name": f"Chain{k}", "active": False, "children": [
        {"name": "Points", "children": [mesh(f"Point{i}") for i in range(4)]}]} for k in range(4)]
    gen.write(EXPANDING_ORB + ".json", {"prefab": {"name": "ExpandingOrb", "layer": 13, "components": [
        {"type": "ExpandingOrbProjectile", "fields": {
            "motion": "Slowing", "persistent": True, "kind_number": ORB_BURST_KIND,
            "chains": [obj(f"ExpandingOrb/Chain{k}") for k in range(4)], "orb_visual": obj("ExpandingOrb/Orb"),
            "upgrade_visual": obj("ExpandingOrb/Upgrade")}},
        body(False), sphere(0.4)],
        "children": [mesh("Orb"), {**mesh("Upgrade"), "active": False}] + chains}})
    gen.write(SPLASH_SHOT + ".json", {"prefab": {"name": "SplashShot", "layer": 13, "components": [
        {"type": "SplashShot", "fields": {"size": 0.6}}, body(False, True), sphere(0.25), look(gen)]}})
    # The timed stop shot eases to a stop over half its weapon's reach and hangs there to its end.
    gen.write(TIMED_STOP_SHOT + ".json", {"prefab": {"name": "TimedStopShot", "layer": 13, "components": [
        {"type": "TimedStopProjectile", "fields": {"motion": "Slowing", "end_sound": "TimedStopEnd"}},
        body(False), sphere(0.2), look(gen)]}})
    gen.write(HOMING_BOLT + ".json", {"prefab": {"name": "HomingBolt", "layer": 13, "components": [
        {"type": "HomingProjectile", "fields": {"speed": HOMING_BOLT_SPEED, "impact_radius": 0.5}},
        body(True), sphere(0.3), look(gen)]}})
    gen.write(STRAIGHT_BOLT + ".json", {"prefab": {"name": "StraightBolt", "layer": 13, "components": [
        {"type": "StraightProjectile", "fields": {"speed": 40.0}}, body(True), sphere(0.3), look(gen)]}})


def setup(gen):
    """Runs after the other weapon-kind parts: the pools given here replace the stand-in bolts."""
    write_prefabs(gen)
    for type_id, pool in POOLS.items():
        gen.POOLED_WEAPONS[type_id] = pool
    recharging_weapons.KIND_POOLS.update(KIND_POOLS)
    gen.EFFECTS.update(EFFECTS)
    gen.WEAPON_SOUNDS.extend(s for s in SOUNDS if s not in gen.WEAPON_SOUNDS)


def tune_stats(w, s):
    """The salvo's blast share of the weapon's damage."""
    if w == 45:
        s["value_6"] = SALVO_BLAST_FACTOR


# The re-hit bolt's chain: strikes added at these levels (one strike, two, then three at the top
# row, enough to come back to the first enemy).
REHIT_CHAIN_LEVELS = (0, 2, 4)


def tune_level(w, lv, stats, upgrades):
    """The orb lives a few seconds (reach), growing over the first half of them to its area; the
    volley's bolts home from the first level; the re-hit bolt chains (its life, like the volley
    bolts', is set with the other shots' by shot_lives.py); the timed stop shot lives a few seconds."""
    if w == 70:
        stats[7] = round(3.0 + 0.5 * lv, 2)  # the seconds its shots live
    if w == 60 and lv in REHIT_CHAIN_LEVELS:
        upgrades.append({"upgrade": 7, "count": 1})
    if w == 65:
        stats[6], stats[7] = round(2.5 + 0.25 * lv, 2), round(3.0 + 0.5 * lv, 2)
    if w == 30 and lv == 0:
        upgrades.append({"upgrade": 18, "count": 1})
