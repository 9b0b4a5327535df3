"""The selection panel's character models (imported by generate_menu_prefabs.py): one model per
character of the roster, each a world prop whose renderer wears its own material, or the locked
silhouette while its character is locked."""

ROSTER = [0, 1, 2, 3, 4, 5]
LOCKED = "prefabs/materials/character_locked"


def fields(write, ref, asset, panel):
    """The panel's `character_models` field, indexed by character id; writes the two materials."""
    write(LOCKED, {"asset": "Material", "fields": {"shader": "Silhouette", "colors": [
        {"name": "_Color", "value": [0.05, 0.05, 0.08, 1]}]}})
    write("prefabs/materials/character_model", {"asset": "Material", "fields": {"shader": "Character", "colors": [
        {"name": "_Color", "value": [0.8, 0.75, 0.7, 1]}]}})
    return {"character_models": [ref(f"{panel}/Models/Model{c}") for c in ROSTER]}


def models(asset):
    """The Models child of the panel: the models stand in a row behind the character page."""
    rows = [{"name": f"Model{c}", "transform": {"position": [(c - 2.5) * 2.0, 0, 6]}, "components": [
        {"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/character_model")]}},
        {"type": "WorldProp", "fields": {"renderers": [{"object": f"SelectionPanel/Models/Model{c}"}],
                                         "alternative_material": asset(LOCKED)}}]} for c in ROSTER]
    return {"name": "Models", "children": rows}
