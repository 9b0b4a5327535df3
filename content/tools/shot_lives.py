"""The seconds the pooled shots of some weapons live: the weapon rows' reach value, which the
projectile base counts down as a shot's life (the splash shot alone reads it as the metres of its
flight, and lives that length at its speed).

A shot that misses flies on until its life ends, moving its collider every frame while its weapon
fires on; a shot that dies short of an enemy the player sees and aims at across the level never
reaches it. So each shot lives long enough to cross the largest level it is fired in, corner to
corner at its own speed at that weapon level, with a small margin, and no longer:
- the levels counted are those whose walls close the fight in: the stages' arenas, the mode arena,
  the first corridor and the beam boss's hall (the largest, 127 m across). The track's field and
  the runner corridors are routes the player is carried along, their far walls kilometres or a
  field's width away from the fight about him: a life to cross those would keep every miss
  flying for half a minute in every level;
- the aimed shots (weapons 5, 8, 58, 60, 67, 71, 72, 77) fly at the weapon's shot speed, twice the
  row's speed bonus and more per speed upgrade of the row: 20 m/s at the first level;
- weapon 50's spirals advance at the row's speed bonus itself as their ring widens;
- the volley's homing bolts (30) fly at their own speed at every level;
- the shell (12) and the splash shot (66) fall: at their speed neither reaches across a level, and
  the longest flight that comes back down to the floor is the one fired straight up;
- weapon 13's bomb slows to a stop for a second and then flies its arc, whose time does not depend
  on how far it lands (the zone it leaves at the top level burns its own four seconds).
Weapon 63 keeps its reach: it fires rays, whose length that is. So does weapon 48 (the burst), whose
rays read it too; the shell it adds at its top level, a falling shot, lives by a field of the weapon
(set by generate_arena.py from burst_bonus_life below). Weapon 56's summon lives by its fuse, not its
reach."""
import math

import boss_levels
import generate_arena
import projectile_kind_prefabs

# The walled levels' floors, width by length.
LEVEL_FLOORS = {
    "arena": (2 * generate_arena.HALF, 2 * generate_arena.HALF),
    "corridor": (2 * generate_arena.CORRIDOR_X, generate_arena.CORRIDOR_Z[1] - generate_arena.CORRIDOR_Z[0]),
    "beam boss hall": (2 * boss_levels.BEAM_HALL_HALF, 2 * boss_levels.BEAM_HALL_HALF),
}
CROSSING = max(math.hypot(width, length) for width, length in LEVEL_FLOORS.values())
# A little more than the crossing: a homing shot's turns, a frame's step, a shot fired from a corner.
MARGIN = 1.1
GRAVITY = 9.81
HAND_HEIGHT = 1.5  # the shots leave the hand about this high above the floor
SPEED_UPGRADE = 5  # the upgrade that adds the weapon's per-count speed to its shots

SPIRAL_WEAPON = 50
HOMING_VOLLEY = 30
FALLING_SHOTS = (12, 66)
SPLASH_SHOT_WEAPON = 66  # its shot reads the reach as metres
LOBBED_BOMB_WEAPON = 13
AIMED_SHOTS = (5, 8, 58, 60, 67, 71, 72, 77)
BURST_WEAPON = 48
BURST_BONUS_LEVEL = 4  # the level row from which the burst fires its shell
# The shell's speed at that row: twice the row's speed bonus (its rows take no speed upgrade);
# tune_level stops the generation when the tables come to disagree.
BURST_BONUS_SPEED = 28.0

# The lobbed bomb's throw, as its kind flies it: slowed to a stop over a second, then up by the rise
# at gravity's pull and down to the floor at twice that.
BOMB_SLOWDOWN_SECONDS = 1.0
BOMB_RISE = 20.0
BOMB_GRAVITY = 9.8


def shot_speed(stats, upgrades, per_upgrade):
    """The weapon's shot speed at the level row: twice its speed bonus and the row's speed upgrades."""
    ups = sum(u["count"] for u in upgrades if u["upgrade"] == SPEED_UPGRADE)
    return 2.0 * stats[5] + ups * per_upgrade


def falling_flight(speed):
    """The longest flight of a shot under gravity that comes back down to the floor: straight up."""
    return (speed + math.sqrt(speed * speed + 2 * GRAVITY * HAND_HEIGHT)) / GRAVITY


def bomb_flight():
    up = math.sqrt(2 * BOMB_GRAVITY * BOMB_RISE) / BOMB_GRAVITY
    down = math.sqrt(2 * (BOMB_RISE + HAND_HEIGHT) / (2 * BOMB_GRAVITY))
    return BOMB_SLOWDOWN_SECONDS + up + down


def burst_bonus_life():
    """The seconds the burst's shell lives: the longest flight that lands, at its speed."""
    return round(MARGIN * falling_flight(BURST_BONUS_SPEED), 2)


def crossing_seconds(speed):
    return CROSSING / speed


def tune_level(w, lv, stats, upgrades, per_upgrade):
    """Sets the row's reach (stats[7]) for the weapons above; `per_upgrade` is the weapon's speed per
    speed upgrade."""
    if w in AIMED_SHOTS:
        stats[7] = round(MARGIN * crossing_seconds(shot_speed(stats, upgrades, per_upgrade)), 2)
    elif w == SPIRAL_WEAPON:
        stats[7] = round(MARGIN * crossing_seconds(stats[5]), 2)
    elif w == HOMING_VOLLEY:
        stats[7] = round(MARGIN * crossing_seconds(projectile_kind_prefabs.HOMING_BOLT_SPEED), 2)
    elif w in FALLING_SHOTS:
        speed = shot_speed(stats, upgrades, per_upgrade)
        life = MARGIN * falling_flight(speed)
        stats[7] = round(life * speed if w == SPLASH_SHOT_WEAPON else life, 2)
    elif w == LOBBED_BOMB_WEAPON:
        stats[7] = round(MARGIN * bomb_flight(), 2)
    elif w == BURST_WEAPON and lv >= BURST_BONUS_LEVEL:
        speed = shot_speed(stats, upgrades, per_upgrade)
        if speed != BURST_BONUS_SPEED:
            raise SystemExit(f"weapon {w} level {lv}: its shell flies at {speed}, not the {BURST_BONUS_SPEED} "
                             "its life is set for (shot_lives.BURST_BONUS_SPEED)")
