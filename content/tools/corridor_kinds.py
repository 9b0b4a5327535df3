"""The variant-A corridor's enemy kinds that play classes of their own (imported by
generate_arena.py): their pools in the corridor's enemy manager, and the places in the corridor that
the gate enemy raises its parts at. Every function takes the arena generator's module, `g`.

The classes steer navigation agents: in the corridor, as in the arenas, these kinds walk its
navmesh under the manager's carriers, while the corridor's other enemies move themselves. The
stationary kinds ride carriers too (they switch their agents off), so that their classes run."""
import hazard_kinds
import late_kinds

# What the corridor's level-type-1 spawner draws of these classes (its timed gunners, chargers and
# chasers, its group kinds), and what they bring out: the nest's 49, the gate's 57, the cocoon's 90
# and the spider's eggs, 92.
KINDS = {34, 35, 37, 44, 45, 52, 53, 55, 69, 89, 91, 49, 57, 90, 92}
# The corridor's shooters, droppers, exploders, sprayers, leapers, beam brutes, summoners, guardian
# and orbit beam, and the summons: the teleporting summoner's strikers (58) and the minion spawners'
# brawlers (59). The summoner, the guardian and the orbit beam ride with their agents off.
CLASS_KINDS = {5, 9, 11, 14, 29, 30, 31, 32, 33, 38, 39, 51, 54, 56, 62, 65, 67, 68, 58, 59}
KINDS |= CLASS_KINDS
# The gate enemy's parts rise inside the corridor's walls (the arenas' gate points lie beyond them):
# two beside the start and one ahead of it.
GATE_POINTS = [[10, 0, 6], [-10, 0, 6], [0, 0, 24]]
# The guardian points and the beam brutes' drop spots of the first arena lie beyond the corridor's
# walls: they stand inside them here, along its sides, and inside the narrower chase built on it.
GUARDIAN_POINTS = [[-8, 0, 30], [8, 0, 30], [-8, 0, -16]]
DROP_SPOTS = [[-8, 0, 12], [8, 0, 12], [-8, 0, -12], [8, 0, -12]]
# The orbit beam's points, as the arenas of its stages hold them, fitted to the corridor: the centre
# it orbits north of the start (the rose's 14 m reaching the walls), where it stands for its sweeps
# beyond it, and three sweeps across the corridor, the first over the start; the zone marker lies
# east of every player.
ORBIT_POINTS = {"OrbitCentre": [0, 0, 20], "Relocation": [0, 0, 44], "SweepAStart": [-8, 0, 0],
                "SweepAEnd": [8, 0, 0], "SweepBStart": [8, 0, 16], "SweepBEnd": [-8, 0, 16],
                "SweepCStart": [-8, 0, 32], "SweepCEnd": [8, 0, 32], "ZoneMarker": [40, 0, 0]}


def own_pools(g, pools):
    """The corridor's pools with these kinds' own builds on carriers in place of the stand-ins, in
    the same places; the kinds the corridor had no pool of come last."""
    corpse = g.asset("prefabs/corpses/corpse_basic")
    built = late_kinds.enemy_pools(g.enemy_prefab, corpse) + hazard_kinds.enemy_pools(g)
    classes = {**g.OWN_KINDS, **g.SUMMONED_KINDS}
    built += [{"count": 8 if k in g.SUMMONED_KINDS else 4, "kind": k,
               "prefab": g.asset(g.enemy_prefab(k, classes[k], g.OWN_KIND_FIELDS.get(k))), "ragdoll_prefab": corpse}
              for k in sorted(CLASS_KINDS)]
    own = {p["kind"]: dict(p, on_carriers=True) for p in built if p["kind"] in KINDS}
    out = [own.pop(p["kind"], p) for p in pools]
    return out + [own[k] for k in sorted(own)]


def projectile_pools(g):
    """The shots of these kinds: the gunners' coloured shot and the armoured charger's."""
    shots = [p for p in late_kinds.projectiles() if p["kind"] == late_kinds.COLORED_SHOT]
    shots += [{"count": 16, "kind": g.SHOOTER_SHOT, "prefab": g.asset(g.shooter_shot())},
              {"count": 8, "kind": g.DROPPED_SHOT, "prefab": g.asset(g.dropped_shot())}]
    return shots + hazard_kinds.projectile_pools(g)


def carriers(g):
    """The carrier prefabs of the arenas' manager, for the fields of the corridor's."""
    return {"ground_carrier_prefab": g.asset("prefabs/enemies/carrier_ground"),
            "flying_carrier_prefab": g.asset("prefabs/enemies/carrier_flying")}


def fit_corridor(by_name, g):
    """Moves the gate points, guardian points and drop spots of the first arena's set-up into the
    corridor, and gives it the orbit beam's points."""
    for child, position in zip(by_name["GatePoints"]["children"], GATE_POINTS):
        child["transform"]["position"] = position
    for child, position in zip(by_name["GuardianPoints"]["children"], GUARDIAN_POINTS):
        child["transform"]["position"] = position
    points = by_name["Points"]["children"]
    for child in points:
        if child["name"].startswith("Drop"):
            child["transform"]["position"] = DROP_SPOTS[int(child["name"][4:])]
    orbit = g.orbit_points()
    for child in orbit["children"]:
        child["transform"]["position"] = ORBIT_POINTS[child["name"]]
    points.append(orbit)
    fields = by_name["LevelPoints"]["components"][0]["fields"]
    for key, ref in g.orbit_level_points().items():
        fields[key] = [g.obj("Points/" + r["object"]) for r in ref] if isinstance(ref, list) else g.obj("Points/" + ref["object"])
