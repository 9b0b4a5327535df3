"""The developer stage's call-up of a pooled object with a prefab beside it: the panel's button for it
and the game manager's reference to the prefab it puts there (a marker post, plain to see)."""

COMMANDS = ["SpawnPoolKind0AndPrefabAhead"]
PREFAB = "prefabs/level/decor_post"


def place(objects):
    """Points the developer stage's game manager at the prefab the panel's call-up puts down."""
    manager = next(o for o in objects if o["name"] == "GameManager")
    manager["components"][0]["fields"]["debug_spawn_prefab"] = {"asset": PREFAB}
