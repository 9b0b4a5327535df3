"""The projectile showcase: a developer scene that no menu or run loads, where a bench fires launched
props at a wall while the left mouse button is held. Keys: D and A step through the props, C
switches the camera, 1 turns the launcher's shake on or off, X and Z zoom out and in."""

PROPS = [("spark_bolt", 30.0, 100.0, 4.0), ("heavy_slug", 14.0, 80.0, 2.0), ("scatter_pellet", 22.0, 60.0, 10.0)]


def _effect(write, name, duration):
    # The bench destroys its effects after their duration; a stray copy still goes by itself.
    write(f"prefabs/showcase/{name}.json", {"prefab": {"name": name, "components": [
        {"type": "ParticleSystem", "fields": {"duration": duration, "loop": False}},
        {"type": "TimedSelfDestroy", "fields": {"lifetime": duration + 1.0}}]}})


def _clip(write, name):
    write(f"audio/clips/showcase_{name}.json", {"asset": "AudioClip", "fields": {"length": 0.3}})


def _prop(write, asset, name, speed, accuracy, rate):
    root = name
    write(f"prefabs/showcase/{name}.json", {"prefab": {"name": name, "tag": "Projectile", "components": [
        {"type": "SphereCollider", "fields": {"radius": 0.2}},
        {"type": "Rigidbody", "fields": {"use_gravity": False}},
        {"type": "AudioSource"},
        {"type": "LaunchedProp", "fields": {
            "speed": speed, "accuracy": accuracy, "fire_rate": rate,
            "launch_effect": asset("prefabs/showcase/launch_flash"), "impact_effect": asset("prefabs/showcase/impact_burst"),
            "launch_clip": asset("audio/clips/showcase_launch"), "impact_clip": asset("audio/clips/showcase_impact"),
            "detach_on_hit": [{"object": root + "/Trail"}]}}],
        "children": [{"name": "Body"},
                     {"name": "Trail", "components": [{"type": "ParticleSystem", "fields": {
                         "duration": 0.5, "start_lifetime": {"constant": 0.4}}}]}]}})


def scene(write, asset, obj):
    _effect(write, "launch_flash", 0.3)
    _effect(write, "impact_burst", 0.6)
    _clip(write, "launch")
    _clip(write, "impact")
    for name, speed, accuracy, rate in PROPS:
        _prop(write, asset, name, speed, accuracy, rate)

    def camera(name, active, fov):
        return {"name": name, "active": active, "tag": "MainCamera" if active else "Untagged",
                "transform": {"position": [0, 2, -6]},
                "components": [{"type": "Camera", "fields": {"field_of_view": fov}}],
                "children": [{"name": "Overlay", "components": [{"type": "Camera", "fields": {"field_of_view": fov}}]}]}

    write("scenes/showcase.json", {"objects": [
        # The registries every scene keeps for its device prompts and its text sizes.
        {"name": "DeviceGlyphs", "components": [{"type": "DeviceGlyphRegistry"}]},
        {"name": "TextSizeListeners", "components": [{"type": "ListenerRegistry"}]},
        {"name": "CameraRig", "components": [{"type": "AnimationOrShake"}],
         "children": [camera("Wide", True, 60.0), camera("Close", False, 40.0)]},
        {"name": "Launcher", "transform": {"position": [0, 1.5, 0]}, "components": [
            {"type": "MouseAimer", "fields": {"max_distance": 80.0}}],
         "children": [{"name": "Muzzle", "transform": {"position": [0, 0, 1]}}]},
        {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
         "children": [{"name": "Label", "components": [{"type": "RectTransform"},
                                                       {"type": "TextMeshProUGUI", "fields": {"font_size": 24}}]}]},
        {"name": "Bench", "components": [{"type": "CameraZoomPreview", "fields": {
            "label": obj("Canvas/Label"), "aimer": obj("Launcher"), "spawn_point": obj("Launcher/Muzzle"),
            "camera_rig": obj("CameraRig"),
            "prefabs": [asset(f"prefabs/showcase/{name}") for name, *_ in PROPS]}}]},
        # What the props strike; they fly through one another.
        {"name": "Wall", "transform": {"position": [0, 2, 30]}, "components": [
            {"type": "BoxCollider", "fields": {"size": [40, 8, 1]}}]}]})
