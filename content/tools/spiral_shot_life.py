"""The seconds weapon 50's spirals live (the weapon rows' reach value, which the projectile base
counts down as the shot's life). The rows' generic reach of 60-80 is metres for the ray weapons;
as seconds it kept every ring of six turning and widening, far past the arena's walls, for over a
minute, while the weapon fires another ring every second. The spirals now live long enough to
cross the arena and, at the top levels, to grow to their full size (five seconds) and strike a
while at it."""
SPIRAL_WEAPON = 50


def tune_level(w, lv, stats):
    if w == SPIRAL_WEAPON:
        stats[7] = round(5.0 + 0.5 * lv, 2)
