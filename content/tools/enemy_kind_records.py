"""Hand-set attribute rows (health, damage, speed) of the kinds that play the ranged, area, leaping,
summoning, guarding, beam and gunner classes (imported by generate_tables.py), in place of the id
progression that the first seventy kinds were given before their classes came.

Each row follows its siblings in its stage's table: a kind of stage 3 stands beside 74 (140/14) and
80 (90/10), one of stage 4 beside 99 (180/18), and so on, each stage sturdier than the last; stage 7
(ids 1 to 30) comes after stage 6. A kind that appears in every stage's bag gets an early stage's
row. The kinds' own roles set them apart within a stage:
- exploders have little health and a strong blast (it kills them);
- leapers and gunners are ordinary fighters; the dropper's shot and the beams deal their own damage
  on top of the row's, so their rows stay low;
- the beam brutes are heavies (the heavy walker's place), not bosses;
- the guardian, the orbit beam and the teleporting summoner come one at a time and fight through what
  they call up: sturdy rows; the summoners never strike;
- the summoned 58 and 59 are minions: their health is a share of their summoner's, and their damage
  is the weakest melee build's, so that a ring of nine hurts like a small group, not like a boss."""

ACCELERATION = 25.0

RECORDS = {
    # Stage 1 (35 to 48), beside 47 (24/6), 40 (40/8), 36 (90/12), 43 (150/16).
    35: (50.0, 7.0, 4.0),    # gunner
    38: (45.0, 12.0, 4.5),   # exploder
    39: (60.0, 10.0, 5.0),   # leaper
    45: (80.0, 10.0, 5.0),   # charge-slammer
    # In every stage's bag: early rows.
    31: (200.0, 14.0, 3.5),  # beam brute, a heavy
    32: (300.0, 6.0, 3.5),   # minion spawner (its minions take a twentieth of its health)
    33: (60.0, 14.0, 4.5),   # exploder that bursts when it dies
    54: (400.0, 6.0, 3.0),   # teleporting summoner (its strikers take 3 % each)
    56: (500.0, 12.0, 3.5),  # guardian-point enemy, one at a time
    58: (24.0, 5.0, 4.0),    # the summoner's ring of strikers
    59: (40.0, 7.0, 4.5),    # the minion spawners' brawlers
    # Stage 2 (60 to 68), beside 60 (80/4), 66 (50/8).
    62: (80.0, 11.0, 5.0),   # leaper
    63: (70.0, 8.0, 4.0),    # gunner
    64: (110.0, 12.0, 5.0),  # charge-slammer
    65: (60.0, 14.0, 4.5),   # exploder
    67: (70.0, 9.0, 4.0),    # hovering shooter
    68: (260.0, 16.0, 3.5),  # beam brute: stage 2's heavy of minute 11.5, no boss
    51: (600.0, 12.0, 4.0),  # orbit beam (bags 2 and 7), one at a time
    # Stage 3 (72 to 82), beside 74 (140/14), 79 (160/16), 80 (90/10), 81 (140/12).
    71: (80.0, 8.0, 3.0),    # emerging turret, the volley turret's minion
    73: (160.0, 10.0, 3.5),  # protector aura
    75: (80.0, 16.0, 4.5),   # exploder
    76: (110.0, 12.0, 4.0),  # projectile dropper
    82: (120.0, 13.0, 5.0),  # leaper
    # Stage 4 (93 to 103), beside 96 (200/18), 97 (120/12), 99 (180/18).
    94: (100.0, 18.0, 4.5),  # exploder
    100: (400.0, 8.0, 3.5),  # minion spawner
    101: (150.0, 15.0, 5.0), # leaper
    102: (130.0, 13.0, 4.0), # hovering shooter
    # Stage 5 (107 to 116), beside 108 (220/20), 112 (150/14), 115 (240/20).
    107: (190.0, 16.0, 4.0), # sprayer
    109: (170.0, 15.0, 4.0), # projectile dropper
    113: (180.0, 17.0, 5.0), # leaper
    116: (120.0, 20.0, 4.5), # exploder
    130: (220.0, 15.0, 3.5), # protector aura (bags 5 to 8)
    # Stage 6 (117 to 126), beside 119 (260/22), 120 (170/16), 125 (250/22).
    117: (240.0, 16.0, 3.5), # protector aura
    118: (200.0, 19.0, 5.0), # leaper
    121: (180.0, 16.0, 4.0), # hovering shooter
    126: (140.0, 22.0, 4.5), # exploder
    # Stage 7 (1 to 30), past stage 6.
    2: (280.0, 24.0, 5.0),   # charge-slammer
    3: (190.0, 17.0, 4.0),   # gunner
    5: (200.0, 17.0, 4.0),   # projectile dropper
    9: (320.0, 22.0, 3.5),   # beam brute
    11: (220.0, 20.0, 5.0),  # leaper
    12: (290.0, 24.0, 4.5),  # charge-slam launcher
    14: (200.0, 18.0, 4.0),  # hovering shooter
    29: (160.0, 24.0, 4.5),  # exploder
    30: (230.0, 18.0, 4.0),  # sprayer
}


def apply(attributes):
    """Writes the rows above over the attribute table's entries."""
    for k, (hp, damage, speed) in RECORDS.items():
        attributes[k] = {"health": hp, "damage": damage, "speed": speed, "acceleration": ACCELERATION}
