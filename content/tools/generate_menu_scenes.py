#!/usr/bin/env python3
"""Writes the boot, intro and main-menu scenes, the menu prefabs and the menu input assets (run
once after a change; the JSON is what is loaded). Both variants' menu scenes share one layout;
Awake shows the root of the variant in play."""
import json
import os

from character_preview import preview_panel
import meta_pages
from settings_screen import (START_TEXTS, asset, button, obj, page, plain, rebinding_rows, rect, ref,
                             settings_screen, text)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def write(rel, doc):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def merge_component(rel, name, ctype, fields):
    """Writes the prefab's one `ctype` component with these fields, keeping the fields (and, for a
    `sounds` table, the entries) that other content adds to the file; the generator's values win."""
    path = os.path.join(ROOT, rel)
    doc = {"prefab": {"name": name, "components": [{"type": ctype, "fields": {}}]}}
    if os.path.exists(path):
        with open(path) as f:
            doc = json.load(f)
    component = next(c for c in doc["prefab"]["components"] if c["type"] == ctype)
    old = component.setdefault("fields", {})
    for key, value in fields.items():
        if key == "sounds" and "sounds" in old:
            ours = {p["key"] for p in value["pairs"]}
            value = {"pairs": value["pairs"] + [p for p in old["sounds"]["pairs"] if p["key"] not in ours]}
        old[key] = value
    write(rel, doc)


def localised(o):
    """Registers every text of `o` that is authored with a text key with the scene's text registry,
    as the scene's own texts are."""
    for c in o.get("components", []):
        if c["type"] == "TextMeshProUGUI" and c.get("fields", {}).get("text") and "id" not in o:
            o["id"] = f"text_{len(START_TEXTS)}"
            START_TEXTS.append(o["id"])
    for child in o.get("children", []):
        localised(child)
    return o


def with_components(o, *components):
    o["components"] += list(components)
    return o


def focus_hint(target):
    """Moves the gamepad's selection to `target` when its object is shown."""
    return {"type": "GamepadFocusHint", "fields": {"target": ref(target)}}


def tooltip_label(button_id, label_path, key):
    """The button explains itself in the menu's tooltip while pointed at or selected."""
    return {"type": "MenuTooltipLabel", "fields": {"button": ref(button_id), "label": obj(label_path), "tooltipKey": key}}


# --- Input assets ---------------------------------------------------------------------------
SCHEMES = [
    {"name": "Keyboard&Mouse", "devices": [{"layout": "Keyboard"}, {"layout": "Mouse"}]},
    {"name": "Gamepad", "devices": [{"layout": "Gamepad"}]},
    {"name": "PlayStation", "devices": [{"layout": "DualShockGamepad"}]},
]
UI_ACTIONS = ["Point", "Click", "RightClick", "Navigate", "Submit", "Cancel"]


def menu_actions(variant):
    return {"asset": "InputActionAsset", "fields": {
        "name": "MenuControls" + variant,
        "control_schemes": SCHEMES,
        "maps": [
            {"name": "UI", "actions": [
                {"name": "Point", "type": "PassThrough", "expected_control_type": "Vector2"},
                {"name": "Click", "type": "PassThrough", "expected_control_type": "Button"},
                {"name": "RightClick", "type": "PassThrough", "expected_control_type": "Button"},
                {"name": "Navigate", "type": "PassThrough", "expected_control_type": "Vector2"},
                {"name": "Submit", "type": "Button"},
                {"name": "Cancel", "type": "Button"}],
             "bindings": [
                {"id": "point-mouse", "path": "<Mouse>/position", "action": "Point", "groups": "Keyboard&Mouse"},
                {"id": "click-mouse", "path": "<Mouse>/leftButton", "action": "Click", "groups": "Keyboard&Mouse"},
                {"id": "right-click-mouse", "path": "<Mouse>/rightButton", "action": "RightClick", "groups": "Keyboard&Mouse"},
                {"id": "navigate-pad", "path": "<Gamepad>/leftStick", "action": "Navigate", "groups": "Gamepad;PlayStation"},
                {"id": "submit-key", "path": "<Keyboard>/enter", "action": "Submit", "groups": "Keyboard&Mouse"},
                {"id": "submit-pad", "path": "<Gamepad>/buttonSouth", "action": "Submit", "groups": "Gamepad;PlayStation"},
                {"id": "cancel-pad", "path": "<Gamepad>/buttonEast", "action": "Cancel", "groups": "Gamepad;PlayStation"}]},
        ]}}


for v in ("a", "b"):
    write(f"input/menu_actions_{v}.json", menu_actions(v.upper()))
    for a in UI_ACTIONS:
        write(f"input/menu_{v}_{a.lower()}.json",
              {"asset": "InputActionReference", "fields": {"asset": asset(f"input/menu_actions_{v}"), "action": "UI/" + a}})

# --- Audio ----------------------------------------------------------------------------------
DISCS = ["Iron Dawn", "Ashen Road", "Hollow Echoes", "Night Shift", "Last Stand", "Glass Rain", "Ember Waltz", "Star Drift"]
for i, _ in enumerate(DISCS):
    write(f"audio/clips/disc_{i + 1:02d}.json", {"asset": "AudioClip", "fields": {"length": 150.0 + 12.5 * i}})
write("audio/clips/ui_click.json", {"asset": "AudioClip", "fields": {"length": 0.12}})
write("audio/clips/character_select.json", {"asset": "AudioClip", "fields": {"length": 0.6}})
# The character progression screens' sounds: a card shown, bought, refused or taken back, a level-tree
# node shown, a loadout item equipped or taken off.
PROGRESSION_SOUNDS = ["card_select", "card_purchase", "card_refund", "level_node", "loadout_equip"]
for name in PROGRESSION_SOUNDS:
    write(f"audio/clips/{name}.json", {"asset": "AudioClip", "fields": {"length": 0.3}})
write("audio/clips/credits_music.json", {"asset": "AudioClip", "fields": {"length": 90.0}})
write("tables/music_discs.json", {"asset": "VinylDiscList", "fields": {"discs": [
    {"title": t, "music_clip": asset(f"audio/clips/disc_{i + 1:02d}")} for i, t in enumerate(DISCS)]}})


def sounds():
    return {"pairs": [
        {"key": "music", "value": {"loop": True, "volume": 0.6, "category": 2, "clip_selection": 0,
                                   "clips": [asset("audio/clips/music_arena"), asset("audio/clips/music_arena_b")]}},
        {"key": "menu_music", "value": {"loop": True, "volume": 0.6, "category": 2, "clip_selection": 0,
                                        "clips": [asset("audio/clips/disc_01")]}},
        {"key": "weapon_loop", "value": {"loop": True, "volume": 0.5, "category": 1, "clip_selection": 0,
                                         "clips": [asset("audio/clips/weapon_loop")], "pitch_min": 0.95, "pitch_max": 1.05}},
        {"key": "ui_click", "value": {"volume": 0.8, "category": 4, "clip_selection": 0,
                                      "clips": [asset("audio/clips/ui_click")]}},
        {"key": "character_select", "value": {"volume": 0.8, "category": 4, "clip_selection": 0,
                                              "clips": [asset("audio/clips/character_select")]}},
        # The credits roll's music, which its close stops for the menu's.
        {"key": "credits_music", "value": {"loop": True, "volume": 0.6, "category": 2, "clip_selection": 0,
                                           "clips": [asset("audio/clips/credits_music")]}},
    ] + [{"key": name, "value": {"volume": 0.8, "category": 4, "clip_selection": 0,
                                 "clips": [asset("audio/clips/" + name)]}} for name in PROGRESSION_SOUNDS]}


merge_component("audio/sound_player.json", "SoundPlayer", "SoundPlayer",
                {"pool_size": 40, "use_mixer": False, "sounds": sounds(),
                 "mixer_player_prefab": asset("audio/mixer_sound_player")})
merge_component("audio/mixer_sound_player.json", "MixerSoundPlayer", "MixerSoundPlayer",
                {"mixer": asset("audio/mixer"), "initial_pool_size": 20, "sounds": sounds()})

# --- Shared prefabs -------------------------------------------------------------------------
TABLES = {
    "enemy_attributes_table": "enemy_attributes", "weapon_stats_table": "weapon_stats",
    "weapon_class_table": "weapon_classes", "starting_passive_table": "starting_passives",
    "constellation_table": "constellations", "enemy_percent_table": "enemy_percents",
    "inventory_item_table": "inventory_items", "bestiary_table": "bestiary", "weaponary_table": "weaponary",
    "rarity_table": "rarities", "run_item_table": "run_items", "music_disc_list": "music_discs",
    "random_disc_list": "random_discs", "stage_table": "stages", "weapon_item_table": "weapon_items",
    "unlock_data": "unlocks", "prestige_table": "prestige", "character_data_table": "character_kinds",
    "character_item_table": "character_items", "stat_effect_table": "stat_effects", "icon_table": "icons",
}
gm_fields = {"mode": 0, "current_entry_name": "StageAmbience",
             "modifier_entry_list": asset("render/renderer_features"),
             "option_materials": [asset("prefabs/materials/" + m) for m in meta_pages.PRESET_MATERIALS]}
gm_fields.update({k: asset("tables/" + v) for k, v in TABLES.items()})
# The weapons' counters: the body's normal and reloading looks, and the glow each counter copies.
gm_fields.update({"counter_material": asset("prefabs/materials/weapon_counter"),
                  "counter_reload_material": asset("prefabs/materials/weapon_counter_reload"),
                  "counter_glow_material": asset("prefabs/materials/weapon_counter_glow")})
merge_component("prefabs/level/game_manager.json", "GameManager", "GameManager", gm_fields)

write("prefabs/menus/slot_entry.json", {"prefab": {
    "name": "SlotEntry",
    "components": [rect(0, 0, 640, 64), {"type": "Image"},
                   {"type": "Toggle", "fields": {"graphic": {"object": "SlotEntry/Check"}, "on_value_changed": [
                       {"target": {"object": "SlotEntry"}, "message": "OnToggleChanged"}]}},
                   {"type": "SaveSlotEntry", "fields": {
                       "toggle": {"object": "SlotEntry"}, "icon": {"object": "SlotEntry/Icon"},
                       "nameText": {"object": "SlotEntry/Name"}, "playTimeText": {"object": "SlotEntry/PlayTime"},
                       "dateText": {"object": "SlotEntry/Date"}, "labelA": {"object": "SlotEntry/LabelA"},
                       "labelB": {"object": "SlotEntry/LabelB"}}}],
    "children": [
        {"name": "Check", "components": [rect(-300, 0, 24, 24), {"type": "Image", "fields": {"raycast_target": False}}]},
        {"name": "Icon", "components": [rect(-250, 0, 48, 48), {"type": "Image", "fields": {"raycast_target": False}}]},
        text("Name", "", -60, 12, 300, 30), text("LabelA", "", 120, 12, 120, 24, size=18),
        text("PlayTime", "", 240, 12, 120, 24, size=18), text("LabelB", "", 120, -14, 120, 24, size=18),
        text("Date", "", 240, -14, 160, 24, size=18)]}})

write("prefabs/menus/inventory_slot.json", {"prefab": {
    "name": "InventorySlot",
    "components": [rect(0, 0, 96, 96), {"type": "Image"},
                   {"type": "InventorySlotView", "fields": {
                       "image": {"object": "InventorySlot/Icon"}, "equipped_marker": {"object": "InventorySlot/Equipped"},
                       "count_text": {"object": "InventorySlot/Count"}}}],
    "children": [
        {"name": "Icon", "components": [rect(0, 0, 80, 80), {"type": "Image", "fields": {"raycast_target": False}}]},
        {"name": "Equipped", "components": [rect(36, 36, 20, 20), {"type": "Image", "fields": {"raycast_target": False}}]},
        {"name": "Count", "components": [rect(30, -30, 40, 24), {"type": "TextMeshProUGUI", "fields": {
            "text": "", "font_size": 18, "raycast_target": False}}]}]}})

meta_pages.write_prefabs(write)
meta_pages.write_render_assets(write)

# --- Boot and intro -------------------------------------------------------------------------
# Every scene keeps its device prompts and its text-size listeners in these two registries.
DEVICE_GLYPHS = {"name": "DeviceGlyphs", "components": [{"type": "DeviceGlyphRegistry"}]}
TEXT_SIZE_LISTENERS = {"name": "TextSizeListeners", "components": [{"type": "ListenerRegistry"}]}

write("scenes/boot.json", {"objects": [
    {"name": "Boot"},
    {"prefab": "prefabs/level/game_manager"},
    {"prefab": "audio/sound_player"},
    DEVICE_GLYPHS, TEXT_SIZE_LISTENERS]})

write("scenes/intro.json", {"objects": [
    {"name": "Intro", "components": [
        {"type": "VideoPlayer", "fields": {"clip_length": 12.0}},
        {"type": "IntroSceneLoader", "fields": {"scene_variant_b": "menu_b", "scene_variant_a": "menu_a",
                                                 "activation_delay": 6.0, "intro_video": {"object": "Intro"}}}]},
    DEVICE_GLYPHS, TEXT_SIZE_LISTENERS]})


# --- Main menu ------------------------------------------------------------------------------


CHARACTER_PAGE = "Canvas/CharacterPageA"
CHARACTER_DETAIL = CHARACTER_PAGE + "/Detail"
MODE_PAGE = "Canvas/ModePage"
# Variant B's character page is the selection panel (its character, loadout and weapon pages).
SELECTION_PANEL = "Canvas/Screens/SelectionPanel"


def character_grid_fields():
    d = CHARACTER_DETAIL
    return {
        "cell_prefab": asset("prefabs/menus/character_cell"), "cell_parent_a": obj(CHARACTER_PAGE + "/Cells"),
        "detail_panel": obj(d), "name_text": obj(d + "/Name"), "weapon_text": obj(d + "/Weapon"),
        "description_text": obj(d + "/Description"), "extra_object": obj(d + "/Extra"),
        "select_button": obj(d + "/Select"), "select_label": obj(d + "/Select/Label"),
        "stat_bars": [obj(f"{d}/Bars/Bar{i}") for i in range(4)],
        "character_item_cards": [obj(f"{d}/PrestigeCards/Level{i}") for i in range(1, 4)],
    }


def mode_page_fields():
    m = MODE_PAGE
    return {
        "mode_card_parent": obj(m + "/Cards"), "marker_prefab": asset("prefabs/menus/mode_card_marker"),
        "mode_page": ref("mode_page"), "mode_page_frame": obj(m + "/Frame"),
        "character_page_a": ref("character_page_a"), "main_buttons_a": ref("main_buttons_a"),
        "constellation_page": ref("constellation_page"), "character_detail_panel": obj(CHARACTER_DETAIL),
        "side_list": obj(m + "/SideList"),
        "stage_hint_graphics": [obj(m + "/StartHints/Hint0"), obj(m + "/StartHints/Hint1")],
        "constellation_info_group": obj(m + "/Constellation/Info"),
        "no_constellation_objects": [obj(m + "/Constellation/NoneA"), obj(m + "/Constellation/NoneB")],
        "constellation_name_text": obj(m + "/Constellation/Name"),
        "constellation_description_text": obj(m + "/Constellation/Description"),
        "constellation_icon": obj(m + "/Constellation/Info/Icon"),
    }


# The stat upgrade shop: twelve upgrades (Stats.item_levels 0..11, the stat effect table's records);
# the last three are the extended tier's and show once its unlock is held.
STAT_UPGRADES = 12
EXTENDED_UPGRADES = range(9, 12)
# Points by level: entry n is what level n costs (and what refunding it gives back).
STAT_UPGRADE_PRICES = [0, 1, 2, 3, 4, 5, 6, 8, 10]


def stat_upgrade_entry(i):
    extended = i in EXTENDED_UPGRADES
    column, row = (i - 9, 0) if extended else (i % 3, i // 3)
    return {"name": f"Entry{i}", "id": f"stat_entry_{i}", "components": [
        rect(-160 + 160 * column, 0 if extended else 250 - 130 * row, 140, 110), {"type": "Image"},
        {"type": "Button", "fields": {"on_click": [{"target": ref(f"stat_entry_{i}"), "message": "OnClick"}]}},
        {"type": "StatUpgradeEntry", "fields": {
            "upgrade_index": i, "level_text": ref(f"stat_entry_{i}_level"), "name_key": f"stat_upgrade_{i:02d}_name",
            "description_key": "stat_upgrade_description", "summary_key": "stat_upgrade_summary",
            "icon": ref(f"stat_entry_{i}"), "max_level": 3 if extended else 5, "extended_max_level": 5 if extended else 8}}],
        "children": [text("Name", f"stat_upgrade_{i:02d}_name", 0, 20, 140, 30, size=18),
                     text("Level", "", 0, -25, 140, 30, oid=f"stat_entry_{i}_level", size=20)]}


def stat_upgrade_shop():
    d = "Canvas/UpgradePage/StatUpgradeShop/Details"
    details = {"name": "Details", "id": "stat_upgrade_details", "components": [
        rect(450, 60, 560, 700), {"type": "StatUpgradeDetails", "fields": {
            "title_text": obj(d + "/Title"), "description_text": obj(d + "/Description"),
            "summary_text": obj(d + "/Summary"), "level_text": obj(d + "/Level"),
            "refund_price_text": obj(d + "/RefundPrice"), "next_price_text": obj(d + "/NextPrice"),
            "heading_a": obj(d + "/HeadingA"), "heading_b": obj(d + "/HeadingB"), "icon_image": obj(d + "/Icon"),
            "refund_button": ref("stat_refund"), "buy_button": ref("stat_buy")}}],
        "children": [
            plain("Icon", x=0, y=270, w=96, h=96, components=[{"type": "Image", "fields": {"raycast_target": False}}]),
            text("Title", "", 0, 190, 500, 40, oid="stat_title", size=30),
            text("HeadingA", "", 0, 140, 500, 30, oid="stat_heading_a", size=20),
            text("Description", "", 0, 90, 500, 60, oid="stat_description", size=20),
            text("Summary", "", 0, 20, 500, 60, oid="stat_summary", size=20),
            text("Level", "", 0, -40, 500, 40, oid="stat_level", size=26),
            text("HeadingB", "", 0, -90, 500, 30, oid="stat_heading_b", size=20),
            text("NextPrice", "", -130, -140, 240, 40, oid="stat_next_price", size=20),
            text("RefundPrice", "", 130, -140, 240, 40, oid="stat_refund_price", size=20),
            button("Buy", "stat_upgrade_buy", -130, -200, "OnBuyClick", target="stat_upgrade_details", oid="stat_buy"),
            button("Refund", "stat_upgrade_refund", 130, -200, "OnRefundClick", target="stat_upgrade_details",
                   oid="stat_refund")]}
    entries = [stat_upgrade_entry(i) for i in range(STAT_UPGRADES) if i not in EXTENDED_UPGRADES]
    extended = plain("ExtendedTier", "stat_extended_tier", -450, -330, 600, 130, active=False,
                     children=[stat_upgrade_entry(i) for i in EXTENDED_UPGRADES])
    return {"name": "StatUpgradeShop", "id": "stat_upgrade_shop", "components": [
        rect(0, 0, 1800, 900), {"type": "StatUpgradeShop", "fields": {
            "prices": STAT_UPGRADE_PRICES, "columns": 5,
            "entries": [ref(f"stat_entry_{i}") for i in range(STAT_UPGRADES)], "details": ref("stat_upgrade_details"),
            "points_text": ref("stat_points"), "second_points_text": ref("stat_points_copy"),
            "stats_panel": ref("stats_panel"), "extended_object_a": ref("stat_extended_tier"),
            "extended_object_b": ref("stat_extended_label"), "selectable_a": ref("stat_entry_0"),
            "selectable_b": ref("stat_buy")}}],
        "children": [
            plain("Entries", "stat_entries", -450, 60, 600, 600, children=entries),
            extended,
            text("ExtendedLabel", "stat_upgrade_extended_tier", -450, -250, 600, 30, oid="stat_extended_label", size=20),
            text("PointsLabel", "stat_upgrade_points", -600, 420, 300, 40, size=24),
            text("Points", "", -400, 420, 120, 40, oid="stat_points", size=28),
            text("PointsCopy", "", 450, 420, 120, 40, oid="stat_points_copy", size=28),
            details]}
# --- Credits roll -------------------------------------------------------------------------------
# The roll of the settings page's credits button: its panel holds the viewport, through which the
# lines scroll up from its bottom edge, and the close button that ends it (variant B's hub keeps it
# open at its end).
ROLL_LINES = ["Credits", "", "Design, code and content", "the development team", "", "Music",
              "the studio's composers", "", "Testing", "everyone who played the early runs", "",
              "Thank you for playing"]


def credits_roll():
    return {"name": "CreditsRoll", "id": "credits_roll", "components": [
        rect(0, 0, 1920, 1080), {"type": "Canvas"}, {"type": "GraphicRaycaster"},
        {"type": "CreditsRoll", "fields": {"credits_canvas": ref("credits_roll"), "viewport": ref("credits_viewport"),
                                           "credits_text": ref("credits_text"), "panel": ref("credits_panel"),
                                           "scroll_speed": 100.0, "fast_factor": 5.0, "end_margin": 250.0}}],
        "children": [
            plain("Panel", "credits_panel", 0, 0, 1920, 1080, active=False,
                  components=[{"type": "Image", "fields": {"color": [0, 0, 0, 0.9]}}],
                  children=[
                      plain("Viewport", "credits_viewport", 0, 0, 1200, 800, children=[
                          {"name": "Text", "id": "credits_text", "components": [
                              {"type": "RectTransform", "fields": {"anchored_position": [0, -400],
                                                                   "size_delta": [1200, 0], "pivot": [0.5, 1]}},
                              {"type": "TextMeshProUGUI", "fields": {"text": "\n".join(ROLL_LINES),
                                                                     "font_size": 40, "raycast_target": False}}]}]),
                      button("CloseCredits", "menu_close", 800, -480, "Close", target="credits_roll",
                             oid="close_credits")])]}


# --- Camera moves -------------------------------------------------------------------------------
# The menu camera looks at the main page and swings to each page that page opens; back on the main
# page it swings home. Each move eases in and out over half a second.
EASE = [[0, 0, 0, 0], [1, 1, 0, 0]]
CAMERA_POSES = [("Main", [0, 1.6, -10], [0, 0, 0], 60.0), ("Settings", [-3, 1.6, -9], [0, -15, 0], 55.0),
                ("Collection", [3, 1.6, -9], [0, 15, 0], 55.0), ("Upgrades", [0, 3.0, -9], [12, 0, 0], 55.0),
                ("Play", [0, 1.2, -7], [-5, 0, 0], 50.0)]
# Buttons by id, and the camera step each plays beside its own call.
CAMERA_BUTTONS = {"play_a": 4, "first_run_play": 4, "play_b": 4, "settings_a": 1, "settings_b": 1,
                  "collection_a": 2, "collection_b": 2, "upgrades_a": 3, "settings_back": 0,
                  "collection_back": 0, "mode_back": 0}


def menu_camera():
    steps = [{"speed": 2.0, "field_of_view": fov, "move_curve": EASE, "rotate_curve": EASE, "fov_curve": EASE,
              "target": ref("camera_" + name.lower())} for name, _, _, fov in CAMERA_POSES]
    return {"name": "MenuCamera", "id": "menu_camera",
            "transform": {"position": CAMERA_POSES[0][1]},
            "components": [{"type": "Camera", "fields": {"field_of_view": 60.0}},
                           {"type": "CameraMoveSequence", "fields": {
                               "camera": ref("menu_camera"), "steps": steps, "play_on_start": True, "start_step": 0}}]}


def camera_poses():
    """The poses the camera moves to; apart from the camera, which they would move with otherwise."""
    return {"name": "CameraPoses", "children": [
        {"name": name, "id": "camera_" + name.lower(), "transform": {"position": pos, "rotation": rot}}
        for name, pos, rot, _ in CAMERA_POSES]}


def add_camera_moves(objects):
    """Appends the camera step to the click calls of the buttons that open or leave a page."""
    for o in objects:
        step = CAMERA_BUTTONS.get(o.get("id"))
        if step is not None:
            button_component = next(c for c in o["components"] if c["type"] == "Button")
            button_component["fields"].setdefault("on_click", []).append(
                {"target": ref("menu_camera"), "message": "PlayStep", "arg": step})
        add_camera_moves(o.get("children", []))


# --- The variant-B hub ---------------------------------------------------------------------------
# The hub switches the menu between its panels by a menu kind (0 to 16); header i of its row
# belongs to kind i + 1 and names the choice made there: the stage, the constellation, the
# character, the loadout, the weapon, and home (the reveal page). Each header's looks are four
# entries of its own reveal sequence: at rest, pointed at, left, and shown as home.
HUB_KINDS = 17
HUB_HOME = 6
HUB_HEADERS = [("Stage", "hub_header_stage"), ("Constellation", "hub_header_constellation"),
               ("Character", "hub_header_character"), ("Loadout", "hub_header_loadout"),
               ("Weapon", "hub_header_weapon"), ("Home", "hub_header_home")]
# The header row runs along the top edge, above the pages it opens (they end 450 units up), so
# every tab stays within reach while a page is shown.
HUB_HEADER_Y = 500
HUB_LOADOUT_HEADER = 3  # shows the loadout's icons and its empty places' markers
# A look: the header's scale over a quarter of a second.
HUB_LOOKS = [("rest", 1.0), ("hover", 1.1), ("unhover", 1.0), ("home", 0.9)]
EASE = [[0, 0, 0, 2], [1, 1, 0, 0]]


def hub_look(name, oid, scale):
    return {"name": name, "unscaled_time": True, "forward_speed": 4.0, "backward_speed": 4.0, "target_kind": 0,
            "transform_target": ref(oid), "flags": 4, "target_scale": [scale, scale, 1], "scale_curve": EASE}


def hub_header(i, name, key):
    oid = f"hub_header_{i}"
    children = [plain("Icon", oid + "_icon", -80, 0, 40, 40, components=[{"type": "Image"}]),
                text("Title", key, 20, 0, 160, 40, oid=oid + "_title", size=22)]
    fields = {"reveal": ref(oid), "icon": ref(oid + "_icon"), "title": ref(oid + "_title"), "button": ref(oid)}
    if i == HUB_LOADOUT_HEADER:
        children += [plain(f"Row{k}", f"{oid}_row{k}", -60 + 40 * k, -40, 32, 32, components=[{"type": "Image"}])
                     for k in range(3)]
        children += [plain(f"Marker{k}", f"{oid}_marker{k}", -60 + 40 * k, -40, 12, 12, active=False)
                     for k in range(3)]
        fields["rowIcons"] = [ref(f"{oid}_row{k}") for k in range(3)]
        fields["markers"] = [ref(f"{oid}_marker{k}") for k in range(3)]
    entries = [hub_look(name, oid, scale) for name, scale in HUB_LOOKS]
    # The kind's own behaviour opens its page (hub_behaviours).
    on_click = [{"target": ref("hub_navigator"), "message": "Show", "arg": i + 1}]
    return {"name": name, "id": oid, "components": [
        rect(-625 + 250 * i, HUB_HEADER_Y, 220, 60), {"type": "Image"}, {"type": "Button", "fields": {"on_click": on_click}},
        {"type": "RevealSequence", "fields": {"entries": entries}},
        {"type": "MenuHeaderTab", "fields": fields},
        {"type": "MenuHoverTooltip", "fields": {"title": key, "description": key + "_hint"}}],
        "children": children}


def call(target, message, arg=None):
    c = {"target": ref(target), "message": message}
    if arg is not None:
        c["arg"] = arg
    return c


# The run's choices, one page per header kind: entering the kind opens its page, and leaving any of
# them hides them all, since a page's own buttons lead on to the next (the stage selection's
# continue opens the character page) without a switch of the hub. Variant B chooses the
# constellation on the stage selection (its constellation panel), so that header opens that page.
HUB_RUN_CHOICE_PAGES = ["stage_select", "selection_panel"]
HUB_PAGE_OPENERS = {
    1: [call("menu", "OpenStageSelection")],
    2: [call("menu", "OpenStageSelection")],
    3: [call("selection_panel", "OpenCharacterPage")],
    4: [call("selection_panel", "SetActive", 1), call("selection_panel", "OpenLoadoutPage", -1)],
    5: [call("selection_panel", "SetActive", 1), call("selection_panel", "OpenWeaponPage")],
}
# The control each kind's page leads the headers' up-direction to (gamepad navigation).
HUB_NAVIGATION_TARGETS = {1: ref("stage_continue"), 2: ref("stage_continue"),
                          3: obj(SELECTION_PANEL + "/CharacterPage/Continue"), 4: obj(SELECTION_PANEL + "/Next"),
                          5: obj(SELECTION_PANEL + "/Next"), 6: ref("play_b"), 7: ref("preview_open"),
                          15: ref("stat_entry_0")}
HUB_UPGRADES = 15  # variant B's stat upgrade shop: only its scene holds the entries


def hub_tab_button(b, kind):
    """A button that switches the hub to a kind, as its header does (the kind opens its page)."""
    b["components"][2]["fields"]["on_click"][0]["arg"] = kind
    return b


def hub_behaviours():
    """One entry per menu kind: a quick switch; entering home shows the headers as home, and every
    switch puts the headers' looks back when it ends; the run choices' kinds open their pages."""
    out = []
    for kind in range(HUB_KINDS):
        b = {"speed": 4.0, "end_events": [{"target": ref("hub_navigator"), "message": "ResetHeaderLooks"}]}
        if kind == HUB_HOME:
            b["half_events"] = [{"target": ref("hub_navigator"), "message": "ShowHeadersAsHome"}]
        if kind in HUB_PAGE_OPENERS:
            b["start_events"] = HUB_PAGE_OPENERS[kind]
            b["leave_events"] = [call(page, "SetActive", 0) for page in HUB_RUN_CHOICE_PAGES]
        out.append(b)
    return out


# The fonts of the languages: a Latin and Cyrillic one, and one for the CJK scripts (Japanese, the
# two Chinese and Korean, in GameLanguage order 4, 5, 6 and 10).
FONT_LATIN = "prefabs/fonts/latin"
FONT_CJK = "prefabs/fonts/cjk"
CJK_LANGUAGES = {4, 5, 6, 10}
LANGUAGE_FONTS = [{"language": f"language_{i}", "font": asset(FONT_CJK if i in CJK_LANGUAGES else FONT_LATIN)}
                  for i in range(11)]


def find_by_id(objects, oid):
    for o in objects:
        if o.get("id") == oid:
            return o
        found = find_by_id(o.get("children", []), oid)
        if found is not None:
            return found
    return None


def with_language_font(settings_button):
    """The settings page's language note takes the stored language's font each time a settings
    button opens the page (the note carries the switcher)."""
    settings_button["components"][2]["fields"]["on_click"].append(
        {"target": ref("opt_language_note"), "message": "ApplyListFont"})
    return settings_button


def menu_scene(variant):
    v = variant  # "a" or "b"
    START_TEXTS.clear()
    def also(b, message):
        """The button also calls the menu's `message` (its page's badge goes when it is opened)."""
        b["components"][2]["fields"]["on_click"] += [{"target": ref("menu"), "message": message}]
        return b

    main_page = page("MainPage", "main_page", [
        page("MainButtonsA", "main_buttons_a", [
            button("PlayA", "menu_play", -820, 300, "OpenModePage", oid="play_a"),
            # Shown as authored: the menu's first-run lock hides it once the first run is done.
            button("FirstRunPlay", "menu_play", -820, 300, "OpenModePage", oid="first_run_play"),
            with_language_font(button("SettingsA", "menu_settings", -820, 230, "OpenSettings", oid="settings_a")),
            button("CollectionA", "menu_collection", -820, 160, "OpenCollection", oid="collection_a"),
            also(button("UpgradesA", "menu_upgrades", -820, 90, "OpenUpgrades", oid="upgrades_a"), "ClearUpgradesBadge"),
            also(button("AchievementsA", "menu_achievements", -820, 20, "OpenAchievements", oid="achievements_a"),
                 "ClearAchievementsBadge"),
            plain("FirstRunMarkA", "first_run_mark_a", -580, 160, 16, 16,
                  components=[{"type": "Image", "fields": {"raycast_target": False}}]),
            plain("FirstRunMarkB", "first_run_mark_b", -580, 90, 16, 16,
                  components=[{"type": "Image", "fields": {"raycast_target": False}}])], active=True,
            x=0, y=0, w=1920, h=1080),
        hub_tab_button(button("PlayB", "menu_play", -550, 300, "Show", target="hub_navigator", oid="play_b"), 1),
        with_language_font(button("SettingsB", "menu_settings", -550, 230, "OpenSettings", oid="settings_b")),
        button("CollectionB", "menu_collection", -550, 160, "OpenCollection", oid="collection_b"),
        button("UpgradesB", "menu_upgrades", -550, 90, "OpenUpgrades", oid="upgrades_b"),
        also(button("UnlocksB", "menu_unlocks", -550, 20, "OpenAchievements", oid="unlocks_b"), "ClearAchievementsBadge"),
        with_components(button("SwitchVariant", "menu_switch_variant", 700, 450, "SwitchVariant", oid="switch_variant"),
                        tooltip_label("switch_variant", "Canvas/MainPage/SwitchVariant/Label",
                                      "tooltip_variant_switch")),
        button("ExchangePoint", "menu_exchange_point", 700, 380, "ExchangePoint", oid="exchange_point"),
        button("Quit", "menu_quit", 700, -450, "Quit", oid="quit"),
        text("VersionText", "", 800, -500, 300, 30, oid="version_text", size=18),
        text("VariantLabel", "", 700, 500, 300, 30, oid="variant_label"),
        plain("CurrencyGroup", x=0, y=450, w=300, h=40, children=[text("Currency", "0", 0, 0, oid="currency_text")]),
        text("Points", "0", 0, 400, oid="points_text"),
        text("UpgradePoints", "0", 0, 350, oid="upgrade_points_text"),
        text("Level", "0", -300, 450, 100, 40, oid="level_text"),
        plain("LevelGroupB", "level_group_b", -300, 450, 300, 40, children=[
            {"name": "LevelIcon", "id": "level_icon", "components": [rect(-120, 0, 32, 32),
                                                                     {"type": "Image", "fields": {"raycast_target": False}}]},
            text("LevelValue", "", 0, 0, 200, 40, oid="level_value_text"),
            text("SelectionLevel", "", 0, -40, 200, 40, oid="selection_level_text")]),
        text("Experience", "", -300, 400, 300, 30, oid="experience_text", size=18),
        {"name": "ExperienceBar", "id": "experience_bar", "components": [
            rect(-300, 370, 300, 10), {"type": "Image", "fields": {"type": "Filled", "fill_method": "Horizontal",
                                                                   "raycast_target": False}}],
         "children": [plain("BarEnd", "experience_bar_end", 150, 0, 10, 10)]},
        plain("UpgradesBadge", "upgrades_badge", -580, 90, 20, 20, active=False),
        plain("AchievementsBadge", "achievements_badge", -580, 20, 20, 20, active=False),
        plain("CollectionBadge", "collection_badge", -580, 160, 20, 20, active=False),
        plain("NewUnlockMarker", "new_unlock_marker", 600, 300, 20, 20, active=False),
    ], active=True)

    slot_page = page("SlotPage", "slot_page", [
        {"name": "SlotList", "id": "slot_list", "components": [
            rect(-100, -150, 680, 500), {"type": "ScrollListView", "fields": {"content": {"id": "slot_content"}}},
            {"type": "MenuListNavigator", "fields": {"scrollRect": {"id": "slot_list"}}}],
         "children": [{"name": "SlotContent", "id": "slot_content", "components": [
             rect(0, 0, 680, 500), {"type": "VerticalLayoutGroup", "fields": {"spacing": 8}},
             {"type": "ToggleGroup"}]}]},
        plain("SlotSide", "slot_side", 420, -150, 260, 500, children=[
            button("NewSlot", "slot_new", 0, 200, "NewSlot", oid="slot_new"),
            button("ContinueSlot", "slot_continue", 0, 130, "ContinueSlot", oid="slot_continue"),
            button("CopySlot", "slot_copy", 0, 60, "CopySlot", oid="slot_copy"),
            button("DeleteSlot", "slot_delete", 0, -10, "DeleteSlot", oid="slot_delete"),
            button("RenameSlot", "slot_rename", 0, -80, "OpenRenamePopup", oid="slot_rename")]),
        plain("SlotPopup", "slot_popup", 0, 0, 400, 200, active=False),
        plain("RenamePopup", "rename_popup", 0, -300, 700, 160, active=False,
              components=[{"type": "Image"}, focus_hint("rename_confirm")], children=[
            {"name": "SlotNameInput", "id": "slot_name_input", "components": [
                rect(-120, 0, 400, 50), {"type": "Image"},
                {"type": "TMP_InputField", "fields": {"text_viewport": {"id": "slot_name_area"}}}],
             "children": [plain("TextArea", "slot_name_area", 0, 0, 380, 40)]},
            button("RenameConfirm", "slot_rename_confirm", 200, 0, "RenameSlot", oid="rename_confirm", w=160),
            button("ClearName", "slot_clear_name", 200, -55, "ClearSlotName", oid="clear_name", w=160)]),
    ], active=(v == "b"))

    settings_children, options_fields = settings_screen(v)
    find_by_id(settings_children, "opt_language_note")["components"].append(
        {"type": "LanguageFontSwitcher", "fields": {"text": ref("opt_language_note"), "fonts": LANGUAGE_FONTS}})
    settings_page = page("SettingsPage", "settings_page", [
        button("OpenSlots", "menu_save_slots", -800, 200, "OpenSlotPage", oid="open_slots"),
        button("OpenSubpage", "menu_controls", -800, 130, "OpenSettingsSubpage", oid="open_subpage"),
        button("ResetBindings", "menu_reset_bindings", -800, 60, "ResetBindings", target="reset_bindings",
               oid="reset_bindings"),
        button("Credits", "menu_credits", -800, -10, "Play", target="credits_roll", oid="open_credits"),
        button("SettingsBack", "menu_back", -800, -200, "Back", oid="settings_back"),
    ] + settings_children, extra=[{"type": "OptionsMenu", "fields": options_fields}])
    # The settings page keeps to the reference width on wide screens and stretches over narrower ones.
    settings_page["components"].append({"type": "ResponsiveLayout"})
    settings_page["children"][0]["components"].append(tooltip_label("open_slots", "Canvas/SettingsPage/OpenSlots/Label",
                                                                    "tooltip_slot_actions"))
    # The reset button carries its own component and highlight.
    settings_page["children"][2]["components"] += [
        {"type": "BindingsResetButton", "fields": {"actions": asset(f"input/player_actions_{v}")}},
        {"type": "DeviceHighlight", "fields": {"target": ref("reset_bindings"),
                                                "text": {"object": "Canvas/SettingsPage/ResetBindings/Label"}}}]

    inventory = page("InventoryPage", "inventory_page", [
        plain("BagContent", "bag_content", -300, 0, 600, 600,
              components=[{"type": "GridLayoutGroup", "fields": {"cell_size": [96, 96], "spacing": [8, 8]}}]),
        plain("PreviewParent", "preview_parent", 400, 200, 300, 300),
        text("ItemName", "", 400, 0, oid="item_name"),
        text("ItemDescription", "", 400, -50, oid="item_description"),
        text("ItemEffect", "", 400, -100, oid="item_effect"),
        plain("EquipContainerA", "equip_a", 400, -300, 320, 100, children=[
            {"name": f"EquipA{i}", "components": [rect(-110 + 110 * i, 0, 96, 96), {"type": "Image"},
                                                   {"type": "InventorySlotView", "fields": {
                                                       "image": {"object": f"Canvas/CollectionPage/InventoryPage/EquipContainerA/EquipA{i}"}}}]}
            for i in range(3)]),
        plain("EquipContainerB", "equip_b", 400, -420, 220, 100, children=[
            {"name": f"EquipB{i}", "components": [rect(-55 + 110 * i, 0, 96, 96), {"type": "Image"},
                                                   {"type": "InventorySlotView", "fields": {
                                                       "image": {"object": f"Canvas/CollectionPage/InventoryPage/EquipContainerB/EquipB{i}"}}}]}
            for i in range(2)]),
        plain("EquipMenu", "equip_menu", 0, 0, 200, 60, active=False, children=[
            plain("Area", w=200, h=60, children=[button("Equip", "inventory_equip", 0, 0, "EquipSelected",
                                                        target="inventory", w=180)])]),
        plain("UnequipMenu", "unequip_menu", 0, 0, 200, 60, active=False, children=[
            plain("Area", w=200, h=60, children=[button("Unequip", "inventory_unequip", 0, 0, "UnequipSelected",
                                                        target="inventory", w=180)])]),
        plain("UseMenu", "use_menu", 0, 0, 200, 60, active=False, children=[
            plain("Area", w=200, h=60, children=[button("Use", "inventory_use", 0, 0, "UseSelected",
                                                        target="inventory", w=180)])]),
    ], active=True, extra=[{"type": "PreviewRotator"}])
    inventory["components"].append({"type": "InventoryScreen", "fields": {
        "bag_content": ref("bag_content"), "preview_parent": ref("preview_parent"),
        "bag_widget_prefab": asset("prefabs/menus/inventory_slot"), "name_text": ref("item_name"),
        "description_text": ref("item_description"), "effect_text": ref("item_effect"),
        "equip_menu": ref("equip_menu"), "unequip_menu": ref("unequip_menu"), "use_menu": ref("use_menu"),
        "equip_container_a": ref("equip_a"), "equip_container_b": ref("equip_b"), "usable_slots_a": 1}})
    inventory["id"] = "inventory"

    collection_fields = {}
    collection_children, tab_bar_fields = meta_pages.collection_tabs(collection_fields)
    collection_page = page("CollectionPage", "collection_page", [inventory] + collection_children + [
        button("CollectionBack", "menu_back", 0, -480, "Back", oid="collection_back")],
        extra=[{"type": "CollectionScreen", "fields": collection_fields},
               {"type": "CollectionTabBar", "fields": tab_bar_fields}])

    # The mode page and the variant-A character page are the content prefabs of those screens; the
    # menu's own controls join them.
    mode_page = {"prefab": "prefabs/menus/mode_page", "name": "ModePage", "id": "mode_page", "active": False,
                 "children": [
                     button("StartRun", "menu_start_run", 300, -300, "Confirm", oid="start_run"),
                     button("ModeBack", "menu_back", -300, -450, "Back", oid="mode_back"),
                     meta_pages.music_panel("Canvas/ModePage/Music", (420, 300), (560, -260), False)]}
    character_page_a = {"prefab": "prefabs/menus/character_page_a", "name": "CharacterPageA",
                        "id": "character_page_a", "active": False,
                        "children": [button("CharacterBackA", "menu_back", -600, -400, "Back")]}


    upgrade_children, upgrade_detail, upgrade_fields = meta_pages.upgrade_page()
    achievement_children, achievement_fields = meta_pages.achievement_page()
    constellation_children, constellation_fields = meta_pages.constellation_page()

    tooltip = {"name": "Tooltip", "id": "tooltip", "active": False, "components": [
        rect(0, 0, 320, 80), {"type": "Image", "fields": {"raycast_target": False}},
        {"type": "TooltipPanel", "fields": {"boundsRect": ref("canvas"), "panelRect": ref("tooltip"),
                                            "text": ref("tooltip_text")}}],
               "children": [text("Text", "", 0, 0, 300, 70, oid="tooltip_text", size=18)]}
    second_tooltip = {"name": "SecondTooltip", "id": "second_tooltip", "active": False, "components": [
        rect(0, 0, 320, 80), {"type": "Image", "fields": {"raycast_target": False}},
        {"type": "TooltipPanel", "fields": {"boundsRect": ref("canvas"), "panelRect": ref("second_tooltip"),
                                            "text": ref("second_tooltip_text")}}],
                      "children": [text("Text", "", 0, 0, 300, 70, oid="second_tooltip_text", size=18)]}

    canvas_children = ([
        # Variant B's backdrop behind every page: it fades to the picture of the stage chosen on the
        # stage page, and takes no pointer.
        plain("Backdrop", "menu_backdrop", 0, 0, 1920, 1080, components=[
            {"type": "Image", "fields": {"material": asset("prefabs/materials/menu_backdrop"), "raycast_target": False}},
            {"type": "MaterialCrossFade", "fields": {"material": asset("prefabs/materials/menu_backdrop"),
                                                      "speed": 1.5}}])] if v == "b" else []) + [
        page("VariantARoot", "variant_a_root", [text("VariantA", "menu_variant_a", 0, 520)]),
        page("VariantBRoot", "variant_b_root", [text("VariantB", "menu_variant_b", 0, 520),
                                                plain("HubHeaders", "hub_headers", 0, 0, 1920, 1080,
                                                      children=[hub_header(i, n, k) for i, (n, k) in enumerate(HUB_HEADERS)])]),
        main_page, slot_page, settings_page,
        page("SettingsSubpage", "settings_subpage",
             [button("SubpageBack", "menu_back", 0, -460, "Back", oid="subpage_back")]
             + (rebinding_rows(v, 380) if v == "a" else []),
             extra=[focus_hint("subpage_back")]),
        page("UpgradePage", "upgrade_page", upgrade_children + ([stat_upgrade_shop()] if v == "b" else [])),
        character_page_a,
        page("AchievementPage", "achievement_page", achievement_children),
        page("SparePage", "spare_page", []),
        collection_page,
        mode_page,
        page("PageSix", "page_six", []),
        page("ConstellationPage", "constellation_page", constellation_children,
             extra=[{"type": "ConstellationSelectPanel", "fields": constellation_fields}]),
        upgrade_detail,
        plain("Notice", "notice", 0, 0, 600, 200, active=False),
        plain("NewsPopup", "news_popup", 0, 0, 600, 400, components=[focus_hint("close_news")], children=[
            button("CloseNews", "menu_close", 0, -150, "CloseNewsPopup", oid="close_news")]),
        meta_pages.unlock_popup(),
        plain("Screens", children=[
            # Variant B's stage selection (panel state 5, shown by the menu when it opens); its
            # continue opens the selection panel's character page once a playable stage is chosen.
            {"prefab": "prefabs/menus/stage_select_menu", "name": "StageSelect", "id": "stage_select",
             "active": False, "children": [
                 button("Continue", "menu_next", 700, -450, "OpenCharacterPage", target="selection_panel",
                        oid="stage_continue")]},
            # The selection panel's pages open the character preview (panel state 12); its back
            # returns to the page it came from.
            {"prefab": "prefabs/menus/selection_panel", "name": "SelectionPanel", "id": "selection_panel",
             "active": False, "children": [
                 meta_pages.quick_settings(),
                 button("Preview", "preview_open", -760, -320, "Open", target="character_preview",
                        oid="preview_open")]},
            localised(dict(preview_panel("Canvas/Screens/CharacterPreview", True), id="character_preview")),
            # The stats of the run being chosen, beside the selection panel's pages.
            plain("StatsPanel", "stats_panel", -700, 0, 400, 560, components=[{"type": "StatsPanel", "fields": {
                "row_prefab": asset("prefabs/hud/stat_row"), "row_parent": ref("stats_rows")}}],
                  children=[plain("Rows", "stats_rows", 0, 0, 400, 560,
                                  components=[{"type": "VerticalLayoutGroup", "fields": {"spacing": 2}}])]),
            meta_pages.unlock_list(),
            plain("HubNavigator", "hub_navigator", components=[{"type": "MenuPanelNavigator", "fields": {
                "behaviours": hub_behaviours(), "headers": [ref(f"hub_header_{i}") for i in range(len(HUB_HEADERS))],
                "navigationTargets": [HUB_NAVIGATION_TARGETS.get(k) if v == "b" or k != HUB_UPGRADES else None
                                      for k in range(HUB_KINDS)],
                "statsControl": ref("hub_header_0")}}]),
            # The reveal page's entrances: the play button, then the header row, grow into place.
            plain("Reveal", "reveal", components=[{"type": "RevealSequence", "fields": {"entries": [
                dict(hub_look("play", "play_b", 1.0), use_fixed_scale=True, fixed_scale=[0.8, 0.8, 1]),
                dict(hub_look("headers", "hub_headers", 1.0), use_fixed_scale=True, fixed_scale=[0.9, 0.9, 1])]}}]),
        ]),
        credits_roll(),
        tooltip, second_tooltip,
        {"name": "LoadingOverlay", "id": "loading_overlay", "active": False, "components": [
            rect(0, 0, 1920, 1080), {"type": "Image", "fields": {"color": [0, 0, 0, 0]}}]},
    ]

    # Variant B opens on the hub's reveal page (state 13), whose way on is the play button.
    play = ref("play_b") if v == "b" else ref("play_a")
    default_selection = [play, ref("upgrades_a"), ref("settings_back"),
                         obj(SELECTION_PANEL + "/Next"), None, ref("start_run"), None, None, None, None, None, None, None,
                         play, None]
    menu_fields = {
        "selection_helper": ref("event_system"), "main_page": ref("main_page"),
        "variant_label_text": ref("variant_label"), "notice_object": ref("notice"), "canvas_rect": ref("canvas"),
        "tooltip_panel": ref("tooltip"), "main_buttons_a": ref("main_buttons_a"), "upgrade_page": ref("upgrade_page"),
        "settings_page": ref("settings_page"), "character_page_a": ref("character_page_a"),
        "character_page_b": ref("selection_panel"), "achievement_page": ref("achievement_page"),
        "new_unlock_marker": ref("new_unlock_marker"), "spare_page": ref("spare_page"),
        "collection_page": ref("collection_page"), "mode_page_frame": obj(MODE_PAGE + "/Frame"),
        "mode_page": ref("mode_page"), "page_six": ref("page_six"), "constellation_page": ref("constellation_page"),
        "settings_subpage": ref("settings_subpage"), "slot_page": ref("slot_page"),
        "upgrade_detail_panel": ref("upgrade_detail_panel"), "upgrades_badge": ref("upgrades_badge"),
        "achievements_badge": ref("achievements_badge"), "prestige_popup": ref("prestige_popup"),
        "refund_popup": ref("refund_popup"), "third_upgrade_popup": ref("third_upgrade_popup"),
        "upgrade_navigation_extra": ref("upgrade_navigation_extra"), "upgrade_hidden_in_b": ref("upgrade_hidden_in_b"),
        "second_tooltip": ref("second_tooltip"), "character_detail_panel": obj(CHARACTER_DETAIL),
        "stats_panel": ref("stats_panel"), "item_detail_panel": obj(CHARACTER_PAGE + "/WeaponDetail"),
        "quick_settings": ref("quick_settings"), "unlock_list": ref("unlock_list"),
        "unlock_popup": ref("unlock_popup"), "unlock_popup_button": ref("unlock_popup_button"),
        "mode_card_parent": obj(MODE_PAGE + "/Cards"),
        # The summary's own none-object: shown exactly when the summary shows no constellation,
        # which is what the run start asks.
        "no_constellation_object": obj(MODE_PAGE + "/Constellation/NoneA"),
        "selected_mode_card": obj(MODE_PAGE + "/Cards/Mode3"), "stage_select": ref("stage_select"), "play_button_b": ref("play_b"),
        "constellation_panel": ref("constellation_page"), "selection_panel": ref("selection_panel"),
        "character_preview": ref("character_preview"), "variant_a_object": ref("variant_a_root"),
        "variant_b_object": ref("variant_b_root"),
        "options_menu": ref("settings_page"), "slot_entry_prefab": asset("prefabs/menus/slot_entry"),
        "slot_entry_parent": ref("slot_content"), "slot_toggle_group": ref("slot_content"),
        "delete_button": ref("slot_delete"), "delete_button_graphic": ref("slot_delete"),
        "slot_side_selectable": ref("slot_new"), "slot_popup": ref("slot_popup"), "rename_popup": ref("rename_popup"),
        "slot_name_input": ref("slot_name_input"), "slot_navigator": ref("slot_list"),
        "rename_button": ref("rename_confirm"), "slot_side_button_parent": ref("slot_side"),
        "first_run_locked_buttons": [ref("collection_a"), ref("upgrades_a")],
        "first_run_hidden_objects": [ref("collection_badge"), ref("upgrades_badge")],
        "first_run_marks": [ref("first_run_mark_a"), ref("first_run_mark_b")],
        "first_run_play_button": ref("first_run_play"), "play_button_a": ref("play_a"),
        "points_text": ref("points_text"), "currency_text": ref("currency_text"),
        "upgrade_points_text": ref("upgrade_points_text"), "level_text": ref("level_text"),
        "level_group_b": ref("level_group_b"), "selection_level_text": ref("selection_level_text"),
        "level_icon": ref("level_icon"), "level_value_text": ref("level_value_text"),
        "experience_text": ref("experience_text"), "experience_bar": ref("experience_bar"),
        "experience_bar_end": ref("experience_bar_end"), "loading_overlay": ref("loading_overlay"),
        "version_text": ref("version_text"),
        # The key bindings the menu loads at start are the player's.
        "actions_variant_b": asset("input/player_actions_b"), "actions_variant_a": asset("input/player_actions_a"),
        "last_selected": [{"m_game_object": r} if r else {} for r in default_selection],
        "collection_badge": ref("collection_badge"), "collection_tabs": ref("collection_page"),
        "news_popup": ref("news_popup"), "variant_b_root": ref("variant_b_root"),
        "variant_a_root": ref("variant_a_root"), "reveal_sequence": ref("reveal"),
        "inventory_screen": ref("inventory"), "run_scene_name": "stage_01",
        "input_watcher": ref("menu_input"),
        "constellation_keys_a": meta_pages.CONSTELLATION_KEYS_A, "music_panel": obj(MODE_PAGE + "/Music"),
    }
    if v == "b":
        menu_fields["stat_upgrade_shop"] = ref("stat_upgrade_shop")
        menu_fields["backdrop"] = ref("menu_backdrop")
    # A refused purchase blinks the counter of the missing currency.
    menu_fields["color_blink"] = ref("menu")
    add_camera_moves(canvas_children)
    menu_fields.update(upgrade_fields)
    menu_fields.update(achievement_fields)
    return {"objects": [
        {"prefab": "prefabs/level/game_manager"},
        {"prefab": "audio/sound_player"},
        menu_camera(), camera_poses(),
        {"name": "EventSystem", "id": "event_system", "components": [
            {"type": "EventSystem"},
            {"type": "InputSystemUIInputModule", "fields": {
                "actions_asset": asset(f"input/menu_actions_{v}"), "point": asset(f"input/menu_{v}_point"),
                "left_click": asset(f"input/menu_{v}_click"), "right_click": asset(f"input/menu_{v}_rightclick"),
                "move": asset(f"input/menu_{v}_navigate"),
                "submit": asset(f"input/menu_{v}_submit"), "cancel": asset(f"input/menu_{v}_cancel")}},
            {"type": "UISelectionHelper", "fields": {"eventSystem": ref("event_system")}}]},
        # The menus' scheme checks read the player's own actions, so the watcher follows the same
        # devices as the run does; their Menu map sends the watcher its back, context and scroll input.
        {"name": "MenuInput", "id": "menu_input", "components": [
            {"type": "PlayerInput", "fields": {"actions": asset(f"input/player_actions_{v}"),
                                               "notification_behavior": "SendMessages", "default_action_map": "Menu"}},
            {"type": "InputSchemeWatcher", "fields": {"player_input": ref("menu_input")}}]},
        {"name": "Canvas", "id": "canvas", "components": [
            rect(0, 0, 1920, 1080), {"type": "Canvas"}, {"type": "GraphicRaycaster"}], "children": canvas_children},
        {"name": "MainMenu", "id": "menu", "components": [
            {"type": "MainMenu", "fields": menu_fields},
            {"type": "ColorBlink"},
            {"type": "CharacterGrid", "fields": character_grid_fields()},
            {"type": "ModePage", "fields": mode_page_fields()}]},
        {"name": "Texts", "components": [{"type": "LocalizedTextRegistry", "fields": {
            "start_texts": [ref(t) for t in START_TEXTS]}}]},
        TEXT_SIZE_LISTENERS, DEVICE_GLYPHS,
    ]}


for font in (FONT_LATIN, FONT_CJK):
    write(font + ".json", {"asset": "TMP_FontAsset", "fields": {}})
write("prefabs/materials/menu_backdrop.json", {"asset": "Material", "fields": {
    "shader": "UI/CrossFade", "floats": [{"name": "_Blend", "value": 0}],
    "textures": [{"name": "_MainTex"}, {"name": "_SecondTex"}]}})
for variant in ("a", "b"):
    write(f"scenes/menu_{variant}.json", menu_scene(variant))


# --- Credits ------------------------------------------------------------------------------------
# The slideshow of the extras page: one line after another, then back to the main menu. Its map
# sample shows what a serialisable map keeps when its button is pressed.
CREDIT_LINES = ["Design, code and content: the development team", "Music: the studio's composers",
                "Testing: everyone who played the early runs", "Thank you for playing"]


def credits_scene():
    START_TEXTS.clear()
    canvas = [
        {"name": "Slideshow", "id": "slideshow", "components": [
            rect(0, 100, 1400, 120), {"type": "TextMeshProUGUI", "fields": {"text": "", "font_size": 40,
                                                                             "raycast_target": False}},
            {"type": "TextSlideshow", "fields": {"lines": CREDIT_LINES, "interval": 3.0}}]},
        button("Skip", "credits_next", 700, -450, "Next", target="slideshow", oid="credits_next"),
        {"name": "MapSample", "id": "map_sample", "components": [rect(0, -250, 800, 60), {"type": "MapSample", "fields": {
            "label": ref("map_sample_text")}}],
         "children": [text("Entries", "", 0, 0, 800, 60, oid="map_sample_text", size=20)]},
        button("ShowSample", "credits_map_sample", -700, -450, "Populate", target="map_sample", oid="credits_sample"),
    ]
    return {"objects": [
        {"name": "EventSystem", "id": "event_system", "components": [
            {"type": "EventSystem"},
            {"type": "InputSystemUIInputModule", "fields": {
                "actions_asset": asset("input/menu_actions_b"), "point": asset("input/menu_b_point"),
                "left_click": asset("input/menu_b_click"), "right_click": asset("input/menu_b_rightclick"),
                "move": asset("input/menu_b_navigate"), "submit": asset("input/menu_b_submit"),
                "cancel": asset("input/menu_b_cancel")}}]},
        {"name": "Canvas", "id": "canvas", "components": [
            rect(0, 0, 1920, 1080), {"type": "Canvas"}, {"type": "GraphicRaycaster"}], "children": canvas},
        {"name": "Texts", "components": [{"type": "LocalizedTextRegistry", "fields": {
            "start_texts": [ref(t) for t in START_TEXTS]}}]},
        DEVICE_GLYPHS, TEXT_SIZE_LISTENERS,
    ]}


write("scenes/credits.json", credits_scene())
