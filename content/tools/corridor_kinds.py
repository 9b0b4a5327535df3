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
# The gate enemy's parts rise inside the corridor's walls (the arenas' gate points lie beyond them):
# two beside the start and one ahead of it.
GATE_POINTS = [[10, 0, 6], [-10, 0, 6], [0, 0, 24]]


def own_pools(g, pools):
    """The corridor's pools with these kinds' own builds on carriers in place of the stand-ins, in
    the same places; the kinds the corridor had no pool of come last."""
    corpse = g.asset("prefabs/corpses/corpse_basic")
    built = late_kinds.enemy_pools(g.enemy_prefab, corpse) + hazard_kinds.enemy_pools(g)
    own = {p["kind"]: dict(p, on_carriers=True) for p in built if p["kind"] in KINDS}
    out = [own.pop(p["kind"], p) for p in pools]
    return out + [own[k] for k in sorted(own)]


def projectile_pools(g):
    """The shots of these kinds: the gunners' coloured shot and the armoured charger's."""
    shots = [p for p in late_kinds.projectiles() if p["kind"] == late_kinds.COLORED_SHOT]
    return shots + hazard_kinds.projectile_pools(g)


def carriers(g):
    """The carrier prefabs of the arenas' manager, for the fields of the corridor's."""
    return {"ground_carrier_prefab": g.asset("prefabs/enemies/carrier_ground"),
            "flying_carrier_prefab": g.asset("prefabs/enemies/carrier_flying")}


def fit_corridor(by_name):
    """Moves the gate points of the first arena's set-up into the corridor."""
    for child, position in zip(by_name["GatePoints"]["children"], GATE_POINTS):
        child["transform"]["position"] = position
