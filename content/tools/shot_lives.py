"""The seconds the shots of some pooled weapons live: the weapon rows' reach value, which the
projectile base counts down as a shot's life. The rows' generic reach of 60-80 is metres for the
ray weapons; as seconds it kept these shots flying far past the arena's walls for over a minute,
each moving its collider every frame, while their weapons fire on.
- Weapon 50's spirals: each ring of six turns and widens as it advances, and the weapon fires a
  ring a second. They now live long enough to cross the arena and, at the top levels, to grow to
  their full size (five seconds) and strike a while at it.
- Weapon 8's trail bolts fly straight at 90 m/s: those that miss flew two kilometres on. Like the
  re-hit bolt and the timed stop shot, they now live a few seconds by level.
- The other pooled shots that flew on their aim for the generic reach (weapon 5's seeking shot,
  12's shell, 67's stop shot, 71's carried effect, 72's impact blast and 77's split shot) live by
  the same few seconds. Weapon 63 keeps its reach: it fires rays, whose length that is."""
SPIRAL_WEAPON = 50
# The weapons whose pooled shots live 3 to 5 seconds by level.
FEW_SECONDS_WEAPONS = (8, 5, 12, 67, 71, 72, 77)


def tune_level(w, lv, stats):
    if w == SPIRAL_WEAPON:
        stats[7] = round(5.0 + 0.5 * lv, 2)
    if w in FEW_SECONDS_WEAPONS:
        stats[7] = round(3.0 + 0.5 * lv, 2)
