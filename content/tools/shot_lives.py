"""The seconds the shots of some pooled weapons live: the weapon rows' reach value, which the
projectile base counts down as a shot's life. The rows' generic reach of 60-80 is metres for the
ray weapons; as seconds it kept these shots flying far past the arena's walls for over a minute,
each moving its collider every frame, while their weapons fire on.
- Weapon 50's spirals: each ring of six turns and widens as it advances, and the weapon fires a
  ring a second. They now live long enough to cross the arena and, at the top levels, to grow to
  their full size (five seconds) and strike a while at it.
- Weapon 8's trail bolts fly straight at 90 m/s: those that miss flew two kilometres on. Like the
  re-hit bolt and the timed stop shot, they now live a few seconds by level."""
SPIRAL_WEAPON = 50
TRAIL_BOLT_WEAPON = 8


def tune_level(w, lv, stats):
    if w == SPIRAL_WEAPON:
        stats[7] = round(5.0 + 0.5 * lv, 2)
    if w == TRAIL_BOLT_WEAPON:
        stats[7] = round(3.0 + 0.5 * lv, 2)
