"""The chase level's runner corridor (imported by boss_levels.py, which builds the chase): its endless
segments with the gap and the end cap, the exit in the cap with the sequence gate in front of it, the
zone near the run's end that calls both, the distance follower, and the navigation its walking kinds
need. Every function takes the arena generator's module, `gen`.

The chase plays to its end in one of two ways: the boss dies (the level is won once the field is
clear), or the player outruns it to the end of the run, where the zone closes the corridor with its
cap and arms the gate, and the exit carries him out of the boss's reach: the exit parks every enemy,
the boss with them, and a parked boss with no enemy left about ends the level as won."""
import mode_levels

# Where the player, running ahead of the boss, is told the corridor ends: the cap then stands some
# six segments ahead of him, short of the floor's far wall, and beyond the distance that counts as
# the whole run (progress_target + 200 m).
EXIT_CALL_Z = 2520
# The follower's backdrop stops this short of the floor's far end.
FOLLOWER_STOP = 60
# The navmesh's agent radius: it sets the cell size (a third of it), and the chase's floor is three
# kilometres long, so the finest cells would cost seconds at every load; a metre keeps the build well
# under a second and the corridor's lanes walkable (it keeps a metre off the walls).
NAV_AGENT_RADIUS = 1.0


def _fit_width(corridor, half_width):
    """The cap's wall and the exit's trigger span the chase's corridor, narrower than the runner's,
    and the segments' lamp posts stand inside its walls."""
    for segment in corridor["children"]:
        for post in (c for c in segment.get("children", []) if c["name"] == "Post"):
            post["transform"]["position"][0] = half_width - 1
    cap = next(c for c in corridor["children"] if c["name"] == "EndCap")
    for child in cap["children"]:
        for component in child.get("components", []):
            size = component.get("fields", {}).get("size")
            if component["type"] == "BoxCollider" and size is not None:
                size[0] = 2 * half_width


def objects(gen, manager, half_width, z_end):
    """The corridor's objects, and the game manager's fields that name them."""
    corridor, gap = mode_levels._corridor(gen)
    _fit_width(corridor, half_width)
    manager.update({"sequence_list": gen.obj("Corridor"), "sequence_object": gen.obj("Corridor/EndCap/Exit"),
                    "sequence_gate": gen.obj("SequenceGate"), "follower": gen.obj("Follower"),
                    "follower_anchor": gen.obj("FollowerAnchor")})
    call = {"name": "ExitCall", "layer": gen.TRIGGER_LAYER, "transform": {"position": [0, 1.5, EXIT_CALL_Z]},
            "components": [
                {"type": "BoxCollider", "fields": {"is_trigger": True, "size": [2 * half_width, 3, 4]}},
                {"type": "EnemySpawnTrigger", "fields": {
                    "enemy_manager": gen.obj("EnemyManager"), "notify_on_enter": True, "arm_on_exit": True,
                    "entries": []}}]}
    follower = {"name": "Follower", "children": [
        {"name": "Backdrop", "transform": {"position": [0, 12, 140]}, "components": [{"type": "Light"}]}]}
    anchor = {"name": "FollowerAnchor", "transform": {"position": [0, 0, z_end - FOLLOWER_STOP]}}
    return [corridor, gap, call, {"name": "SequenceGate", "components": [{"type": "SequenceGate"}]},
            follower, anchor]


def navigation(base):
    """The corridor's navigation settings with the coarser cells of the long floor."""
    return dict(base, agent_radius=NAV_AGENT_RADIUS)
