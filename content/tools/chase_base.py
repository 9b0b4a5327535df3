"""What the chase level (boss_levels.py) keeps of corridor_01, on which it is built.

corridor_01 is the first survival arena's set-up in a corridor's shape, and most of that set-up
belongs to a level the player walks up and down, around its start. The chase carries the player
away from the start for three kilometres, so it keeps only what its own play uses:
- the scene's services (game manager, sound, effects, the enemy and pool managers, the UI's
  registries), the player and the floor;
- the arena spawner with its gates and the level's points (roaming, drop, nest and orbit points, the
  gate enemy's, guardian and turret points): the corridor's kinds walk on carriers and settle there;
- the corridor's spawner along the whole floor, and the consoles (placed later by consoles.py).
It drops the corridor's objectives (the exit at the start, the activation points, the destroy
targets, the final boss's spot, the beacon delivery), its seals and pickup beacons, the shop station,
the ember patch and the hazard boxes, the ambush behind the start, the burst pit, the tier badge, the
props, the level-up shrine and the checkpoint, and the tokens; with them go the references to them
(the level points' objective slots and shop stations, the game manager's ambush wave)."""

# The top-level objects of corridor_01 that the chase leaves out.
DROPPED = {"Objectives", "ShopStation", "Hazards", "PickupBeacons", "Seals", "HazardBoxes", "Props", "Tokens",
           "BurstPit", "LevelBadge"}
# Children of kept objects that the chase leaves out, by parent.
DROPPED_CHILDREN = {"SpawnZones": {"SouthAmbush"}, "Machines": {"Shrine", "Checkpoint"}}


def _dropped(path):
    parts = path.split("/")
    return parts[0] in DROPPED or (len(parts) > 1 and parts[1] in DROPPED_CHILDREN.get(parts[0], ()))


def _is_ref(value):
    return isinstance(value, dict) and set(value) == {"object"}


def _prune(value):
    """The value without its references to dropped objects; None for such a reference itself."""
    if _is_ref(value):
        return None if _dropped(value["object"]) else value
    if isinstance(value, list):
        return [_prune(v) for v in value if not (_is_ref(v) and _dropped(v["object"]))]
    if isinstance(value, dict):
        out = {}
        for key, v in value.items():
            pruned = _prune(v)
            if not (_is_ref(v) and pruned is None):
                out[key] = pruned
        return out
    return value


def keep(objects):
    """The chase's share of corridor_01's objects, and the same by name."""
    kept = []
    for o in objects:
        if o["name"] in DROPPED:
            continue
        o = _prune(o)
        if o["name"] in DROPPED_CHILDREN:
            o["children"] = [c for c in o.get("children", []) if c["name"] not in DROPPED_CHILDREN[o["name"]]]
        kept.append(o)
    return kept, {o["name"]: o for o in kept}
