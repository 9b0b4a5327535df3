#!/usr/bin/env python3
"""Writes the in-run HUD canvas prefab and the small prefabs it instantiates, under
content/prefabs/hud/ (run once; the JSON is what is loaded)."""
import json
import os

import settings_screen
from character_preview import preview_panel

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "prefabs", "hud")
MATERIALS = os.path.join(HERE, "..", "prefabs", "materials")
ROOT = "GameHud"


def rect(size=(100, 40), pos=(0, 0), anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"size_delta": list(size), "anchored_position": list(pos),
                                                "anchor_min": list(anchor), "anchor_max": list(anchor),
                                                "pivot": list(pivot)}}


def node(name, *components, children=(), active=True, size=(100, 40), pos=(0, 0), anchor=(0.5, 0.5),
         pivot=(0.5, 0.5)):
    o = {"name": name, "components": [rect(size, pos, anchor, pivot)] + list(components)}
    if not active:
        o["active"] = False
    if children:
        o["children"] = list(children)
    return o


def text(name, value="", size=(300, 40), pos=(0, 0), font=28, rich=True, **kw):
    fields = {"text": value, "font_size": font}
    if not rich:
        fields["rich_text"] = False
    return node(name, {"type": "TextMeshProUGUI", "fields": fields}, size=size, pos=pos, **kw)


def scaled(o, path):
    """The text follows the player's text-size setting and the screen's density."""
    o["components"].append({"type": "DpiTextScaler", "fields": {"text": ref(path)}})
    return o


def image(name, fill=None, size=(100, 20), pos=(0, 0), color=None, **kw):
    fields = {}
    if fill is not None:
        fields.update({"type": "Filled", "fill_method": fill, "fill_amount": 1})
    if color is not None:
        fields["color"] = color
    return node(name, {"type": "Image", "fields": fields}, size=size, pos=pos, **kw)


def ref(path):
    return {"object": ROOT + "/" + path}


def asset(path):
    return {"asset": path}


def button(name, message, label_key, pos=(0, 0), size=(300, 60)):
    return node(name, {"type": "Image"},
                {"type": "Button", "fields": {"on_click": [{"target": ref(""), "message": message}] if message else []}},
                {"type": "UIButtonSounds", "fields": {"button": {"object": None}}},
                children=[text("Label", label_key, size=size)], size=size, pos=pos)


def fill_bar(name, direction, pos, size=(400, 24), trail=True, parent="HudGroup"):
    children = [image("Fill", "Horizontal" if direction in ("LeftToRight", "RightToLeft") else "Vertical", size=size),
                node("Marker", size=(8, size[1] + 8)), text("Value", size=(size[0], size[1]))]
    if trail:
        children.insert(0, image("Trail", "Horizontal", size=size, color=[1, 1, 1, 0.5]))
    return node(name, {"type": "FillBarMarker", "fields": {
        "direction": direction, "fillImage": ref(f"{parent}/{name}/Fill"), "marker": ref(f"{parent}/{name}/Marker")}},
        children=children, size=size, pos=pos)


def tooltip(name):
    return node(name, {"type": "TooltipPanel", "fields": {
        "boundsRect": ref(""), "panelRect": ref(f"Tooltips/{name}"), "text": ref(f"Tooltips/{name}/Text"),
        "secondaryText": ref(f"Tooltips/{name}/Body")}},
        children=[text("Text", size=(360, 40)), text("Body", size=(360, 120), pos=(0, -60), font=22)],
        active=False, size=(380, 200), pivot=(0, 1))


def stats_panel(path, size, pos, title=None, badge=False):
    """A stats panel: its rows, made from the stat-row prefab, stack in its Rows child; the run
    summary's shows a badge on its score row at a new best."""
    fields = {"row_prefab": asset("prefabs/hud/stat_row"), "row_parent": ref(path + "/Rows")}
    if badge:
        fields["record_badge_prefab"] = asset("prefabs/hud/record_badge")
    rows = node("Rows", {"type": "VerticalLayoutGroup", "fields": {"spacing": 2}}, size=size, pivot=(0.5, 1),
                pos=(0, size[1] / 2 - (40 if title else 0)))
    return node(path.split("/")[-1], {"type": "StatsPanel", "fields": fields},
                children=([title] if title else []) + [rows], size=size, pos=pos)


def fix_button_refs(o, path=""):
    """Every button's sound component points at the button on the same object."""
    here = (path + "/" + o["name"]) if path else o["name"]
    for c in o.get("components", []):
        if c["type"] == "UIButtonSounds":
            c["fields"]["button"] = {"object": here}
    for child in o.get("children", []):
        fix_button_refs(child, here)


# --- The dynamic crosshair ------------------------------------------------------------------
# One style per crosshair-style index the weapon table uses (a weapon's category less one): a dot
# and four ticks. Each look: blend speed, scale, alpha, colour, size and the two easing kinds.
def look(speed, scale, alpha, color, size):
    return {"blend_speed": speed, "scale": scale, "alpha": alpha, "color": color, "size": size, "easing": 3,
            "alt_easing": 1}


CROSSHAIR_STYLES = [  # (idle size, tick size, tint)
    (40, (4, 12), [1, 1, 1, 1]), (52, (6, 10), [0.85, 1, 0.9, 1]), (34, (3, 16), [1, 0.92, 0.8, 1])]


def crosshair_style(k, idle, tick, tint):
    path = f"HudGroup/DynamicCrosshair/Style{k}"
    ticks = [image(f"Tick{t}", size=tick if t < 2 else tick[::-1], pos=p, color=tint)
             for t, p in enumerate([(0, 14), (0, -14), (-14, 0), (14, 0)])]
    data = {"idle_state": look(1.0, 1.0, 0.8, tint, idle),
            "move_state": look(1.5, 1.0, 0.6, tint, idle + 12),
            "fire_state": look(3.0, 1.1, 1.0, [1, 0.9, 0.6, 1], idle + 24),
            "action_state": look(2.0, 1.2, 0.9, tint, idle + 16),
            "hurt_state": look(3.0, 1.0, 1.0, [1, 0.3, 0.3, 1], idle + 8),
            "custom_state": look(1.0, 1.0, 0.8, tint, idle),
            "crosshair_refferences": {"rt": ref(path), "images": [ref(f"{path}/Tick{t}") for t in range(4)],
                                      "main_image": ref(f"{path}/Dot")}}
    return node(f"Style{k}", children=ticks + [image("Dot", size=(4, 4), color=tint)], active=k == 0,
                size=(idle, idle)), data


crosshair_styles = [crosshair_style(k, *style) for k, style in enumerate(CROSSHAIR_STYLES)]
dynamic_crosshair = node("DynamicCrosshair", {"type": "UiTweenPlayer", "fields": {
    "styles": [data for _, data in crosshair_styles]}}, children=[n for n, _ in crosshair_styles], size=(64, 64))

# --- The minimap ----------------------------------------------------------------------------
# An orthographic camera 60 m above the player shows a 40 m radius; the icons lie flat in the
# player's plane. Their shape tells whether a target is level with the player, above or below; their
# colour tells its kind (rows by kind index).
MINIMAP_SHAPES = ["icon", "icon_above", "icon_below"]
MINIMAP_KINDS = [  # (kind, colour)
    (0, [1, 0.25, 0.25, 1]), (1, [0.3, 1, 0.4, 1]), (2, [1, 0.8, 0.2, 1]), (3, [0.8, 0.8, 0.8, 1]),
    (4, [0.4, 0.7, 1, 1]), (5, [0.9, 0.5, 1, 1]), (6, [1, 0.6, 0.1, 1]), (7, [0.8, 0.8, 0.8, 1])]


def minimap_row(kind, color):
    return dict({"kind": kind, "color": color}, **{shape: asset(f"sprites/hud/minimap_{shape}") for shape in MINIMAP_SHAPES})


minimap = node("Minimap", {"type": "MinimapController", "fields": {
    "minimapCamera": ref("HudGroup/Minimap/Camera"), "iconPrefab": asset("prefabs/hud/minimap_icon"),
    "iconKinds": [minimap_row(k, c) for k, c in MINIMAP_KINDS]}},
    children=[{"name": "Camera", "components": [
        {"type": "Camera", "fields": {"orthographic_size": 40}},
        # It follows the player, whose HUD this is.
        {"type": "MinimapCameraFollow", "fields": {"offset": [0, 60, 0], "angles": [90, 0, 0]}}]},
        # The arena's upper floor shows over the map once the player climbs onto it.
        {"name": "HeightShade", "components": [
            {"type": "SpriteRenderer", "fields": {"sprite": asset("sprites/hud/minimap_shade"), "color": [1, 1, 1, 0]}},
            {"type": "MinimapHeightFade", "fields": {"fadedSprite": ref("HudGroup/Minimap/HeightShade"),
                                                     "lowHeight": 2.5, "highHeight": 4.5}}]}],
    size=(240, 240), pos=(800, 380))

# --- Arrows and markers ------------------------------------------------------------------------
hit_arrows = node("HitArrows", {"type": "DamageDirectionArrows", "fields": {
    "arrowParent": ref("HudGroup/HitArrows"), "arrowPrefab": asset("prefabs/hud/hit_arrow")}}, size=(1920, 1080))
nearby_arrows = node("NearbyArrows", {"type": "NearbyEnemyArrows", "fields": {
    "maxArrows": 5, "radius": 10.0, "arrowParent": ref("HudGroup/NearbyArrows"),
    "arrowPrefab": asset("prefabs/hud/nearby_arrow")}}, size=(1920, 1080))
# The arena's grapple markers sit on this full-screen layer, placed from its bottom-left corner.
grapple_markers = node("GrappleMarkers", size=(1920, 1080))
edge_arrow = image("EdgeArrow", size=(48, 32), color=[0.4, 0.85, 1, 1])

# --- The in-run group -----------------------------------------------------------------------
# The face-button texts of the three gamepad families, by prompt.
GAMEPAD_TEXTS = {
    "interact": {"typeOneText": "X", "typeTwoText": "Square", "typeThreeText": "Y"},
    "pause": {"typeOneText": "Menu", "typeTwoText": "Options", "typeThreeText": "+"},
}
key_labels = [node(f"Key{i}", {"type": "KeyLabel", "fields": {"label": ref(f"HudGroup/KeyHintsAnchor/KeyHints/Key{i}/Label"),
                                                               "bindingIndex": 0}},
                   children=[text("Label", size=(80, 30), font=20)], size=(80, 30), pos=(i * 90 - 90, 0))
              for i in range(3)]
loadout_rows = []
for r, n in enumerate([5, 5, 1, 1, 2]):
    cells = [node(f"Cell{c}", {"type": "Image"}, {"type": "LoadoutSlotCell", "fields": {
        "group": r, "slot": c, "lock_overlay": ref(f"PausePanel/MainPage/LoadoutGrid/Row{r}/Cell{c}/Lock"),
        "frame_image": ref(f"PausePanel/MainPage/LoadoutGrid/Row{r}/Cell{c}")}},
        children=[node("Lock", {"type": "Image"}, active=False, size=(60, 60)),
                  node("Icon", {"type": "Image"}, {"type": "WeaponNameHover", "fields": {
                      "highlight": ref(f"PausePanel/MainPage/LoadoutGrid/Row{r}/Cell{c}/Icon/Highlight")}},
                       children=[text("Level", size=(60, 24), font=18),
                                 image("Highlight", size=(64, 64), color=[1, 0.9, 0.4, 0.35])], active=False,
                       size=(60, 60))],
        size=(70, 70), pos=(c * 80 - 160, 0)) for c in range(n)]
    loadout_rows.append(node(f"Row{r}", children=cells, size=(420, 80), pos=(0, 160 - r * 80)))

hud_group = node("HudGroup", children=[
    scaled(text("RunClock", "00:00", pos=(0, 500)), "HudGroup/RunClock"),
    scaled(text("Level", pos=(-760, 500)), "HudGroup/Level"),
    scaled(text("Gold", pos=(-760, 450)), "HudGroup/Gold"),
    scaled(text("Score", pos=(760, 500)), "HudGroup/Score"),
    text("RunCounter", pos=(760, 450)),
    fill_bar("HealthBar", "LeftToRight", (-600, -480)),
    fill_bar("XpBar", "LeftToRight", (0, -520), size=(1200, 12)),
    node("ShieldPanel", children=[fill_bar("ShieldBar", "LeftToRight", (0, 0), size=(300, 12), trail=False,
                                            parent="HudGroup/ShieldPanel"),
                                   text("ShieldText", pos=(0, 20))], active=False, size=(300, 40), pos=(-600, -440)),
    node("Combo", children=[text("Count"), text("Bonus", pos=(0, -36), font=22),
                            image("Timer", "Horizontal", size=(200, 8), pos=(0, -60)),
                            image("Glow", size=(200, 8), pos=(0, -60), color=[1, 1, 1, 0])],
         active=False, size=(300, 100), pos=(600, 300)),
    node("AbilityPanel", children=[
        image("Charge", "Vertical", size=(80, 80)),
        image("Scroll", size=(80, 80)),
        node("Pulse", size=(80, 80)),
        image("Icon", size=(64, 64)),
        image("IconB", size=(32, 32), pos=(50, 50)),
        text("Charges", size=(60, 30), pos=(40, -40), font=20),
        text("Name", pos=(0, -70), font=20),
        fill_bar("AbilityCooldown", "BottomToTop", (0, 0), size=(80, 80), trail=False, parent="HudGroup/AbilityPanel"),
        node("Ready", active=False, size=(120, 40), pos=(0, 70)),
        node("ReadyMarker", active=False, size=(40, 40), pos=(60, 70)),
        node("TutorialHint", active=False, size=(120, 30), pos=(0, 110)),
        text("ModeKey", size=(80, 30), pos=(-60, -40), font=20),
        text("AbilityKeyA", size=(80, 30), pos=(-60, 40), font=20),
        text("AbilityKeyB", size=(80, 30), pos=(60, 40), font=20)],
        active=False, size=(200, 200), pos=(760, -380)),
    fill_bar("PrimaryCooldown", "LeftToRight", (-200, -450), size=(160, 8), trail=False),
    fill_bar("SecondaryCooldown", "LeftToRight", (200, -450), size=(160, 8), trail=False),
    image("Crosshair", size=(32, 32), color=[1, 1, 1, 0]),
    dynamic_crosshair, hit_arrows, nearby_arrows, grapple_markers, edge_arrow,
    image("HitMarker", size=(48, 48), color=[1, 1, 1, 0]),
    image("HitMarkerSecond", size=(48, 48), color=[1, 0.85, 0.2, 0]),
    image("HitMarkerThird", size=(48, 48), color=[0.4, 0.8, 1, 0]),
    node("KeyHintsAnchor", children=[node("KeyHints", children=key_labels, size=(300, 40))], size=(300, 40),
         pos=(0, 90)),
    text("PrimaryKeyA", size=(80, 30), pos=(-200, -420), font=20),
    text("PrimaryKeyB", size=(80, 30), pos=(200, -420), font=20),
    # The prompts that follow the device in hand: the interact key (the keyboard shows its current
    # binding), the pause key and the shop prompt's button.
    node("InteractKey", {"type": "TextMeshProUGUI", "fields": {"text": "", "font_size": 20}},
         {"type": "DeviceKeyText", "fields": {"label": ref("HudGroup/InteractKey"), **GAMEPAD_TEXTS["interact"],
                                              "otherText": "E"}}, size=(80, 30), pos=(0, -150)),
    node("PauseKey", {"type": "TextMeshProUGUI", "fields": {"text": "", "font_size": 18}},
         {"type": "DeviceGlyphText", "fields": {"label": ref("HudGroup/PauseKey"), **GAMEPAD_TEXTS["pause"],
                                                "otherText": "Esc", "gamepadObject": ref("HudGroup/PauseKey/Pad"),
                                                "otherObject": ref("HudGroup/PauseKey/Keys")}},
         children=[image("Pad", size=(30, 30), pos=(-50, 0)), image("Keys", size=(30, 30), pos=(-50, 0))],
         size=(80, 30), pos=(880, -500)),
    node("WeaponHints", {"type": "CanvasGroup"}, children=[
        node("SwapHint", active=False), node("HintA"), node("HintB", active=False), node("HintC", active=False),
        node("HintD", active=False), node("SlotVisual", active=False), node("IndicatorA", active=False),
        node("IndicatorB", active=False), node("HandMarkerA", active=False), node("HandMarkerB", active=False),
        node("StateLamp", {"type": "StateLamp", "fields": {
            "offColor": [0.35, 0.35, 0.4, 1], "onColor": [0.3, 1, 0.5, 1],
            "lamp": ref("HudGroup/WeaponHints/StateLamp/Lamp"), "onPartA": ref("HudGroup/WeaponHints/StateLamp/GlowA"),
            "onPartB": ref("HudGroup/WeaponHints/StateLamp/GlowB"),
            "restartPart": ref("HudGroup/WeaponHints/StateLamp/Flash")}},
             children=[image("Lamp", size=(16, 16)), image("GlowA", size=(24, 24), color=[0.3, 1, 0.5, 0.4]),
                       image("GlowB", size=(32, 32), color=[0.3, 1, 0.5, 0.2]),
                       image("Flash", size=(40, 40), color=[1, 1, 1, 0.3])], size=(40, 40), pos=(280, 0))],
         size=(600, 60), pos=(0, -400)),
    node("Gauges", {"type": "HudGaugeBar", "fields": {
        "gaugePrefab": asset("prefabs/hud/gauge"), "mainParent": ref("HudGroup/Gauges"),
        "mirrorParent": ref("PausePanel/MainPage/Gauges"), "iconTable": asset("tables/icons")}},
         {"type": "HorizontalLayoutGroup", "fields": {"spacing": 8}}, size=(600, 60), pos=(-500, 420)),
    minimap,
    image("ScrollA", size=(200, 20)), image("ScrollB", size=(200, 20)), image("ScrollC", size=(200, 20)),
    image("ScrollD", size=(200, 20)), image("ScrollE", size=(200, 20)), image("TimeHolder", size=(1920, 1080),
                                                                                color=[1, 1, 1, 0]),
    image("ObjectiveMarker", size=(48, 48)),
    node("PrimaryObjective", {"type": "ObjectiveWidget", "fields": {
        "titleText": ref("HudGroup/PrimaryObjective/Title"), "countText": ref("HudGroup/PrimaryObjective/Count")}},
         children=[text("Title"), text("Count", pos=(0, -32), font=22)], active=False, size=(300, 70),
         pos=(-760, 300)),
    node("SecondaryObjective", {"type": "ObjectiveWidget", "fields": {
        "titleText": ref("HudGroup/SecondaryObjective/Title"), "countText": ref("HudGroup/SecondaryObjective/Count")}},
         children=[text("Title"), text("Count", pos=(0, -32), font=22)], active=False, size=(300, 70),
         pos=(-760, 220)),
    text("ProgressCount", pos=(-760, 150)),
    image("LevelProgress", "Horizontal", size=(300, 8), pos=(-760, 130)),
    node("RunItemIconsA", size=(600, 40), pos=(0, 380)),
    node("RunItemIconsB", size=(600, 40), pos=(0, 340)),
    node("ShopPrompt", {"type": "AnimObjectPlayer", "fields": {"useUnscaledTime": True, "entries": [
        {"phase": 1, "curve": [[0, 0, 1, 1], [1, 1, 1, 1]], "duration": 0.3,
         "target_kind": "RectTransformTarget", "channels": 4, "scale_from": [0.6, 0.6, 1], "scale_to": [1, 1, 1],
         "rect_transform": ref("HudGroup/ShopPrompt")}]}},
         children=[text("Label", "shop_title"),
                   node("Key", {"type": "DeviceGlyphSwitch", "fields": {
                       "typeOneObject": ref("HudGroup/ShopPrompt/Key/FamilyOne"),
                       "typeTwoObject": ref("HudGroup/ShopPrompt/Key/FamilyTwo"),
                       "typeThreeObject": ref("HudGroup/ShopPrompt/Key/FamilyThree"),
                       "otherObject": ref("HudGroup/ShopPrompt/Key/Keyboard")}},
                        children=[image(n, size=(40, 40)) for n in ("FamilyOne", "FamilyTwo", "FamilyThree")] +
                                 [text("Keyboard", "E", size=(40, 40), font=24)], size=(40, 40), pos=(-180, 0)),
                   node("Pulse", {"type": "AnimObjectPlayer", "fields": {"loop": True, "useUnscaledTime": True,
                                                                         "entries": [
        {"phase": 1, "curve": [[0, 0, 2, 2], [0.5, 1, 0, 0], [1, 0, -2, -2]],
         "duration": 1.0, "target_kind": "RectTransformTarget", "channels": 4, "scale_from": [1, 1, 1],
         "scale_to": [1.1, 1.1, 1], "rect_transform": ref("HudGroup/ShopPrompt/Pulse")}]}})],
         size=(300, 60), pos=(0, 250)),
], size=(1920, 1080))

# --- Tutorials ----------------------------------------------------------------------------------
# The rows of the tutorial popup. They play in game mode 2 only (the tutorial stage); every stage's
# help page lists their texts. Key 0 rows open at their run second; the others answer the game's
# requests: 2 the first kill, 3 a full ability meter, 4 the first level-up, 5 a weapon's first
# reload, 9 a weapon in group 2 or 3, 10 a weapon in the last group. "[input]" in a text is replaced
# by the translation of the row's keyboard_replace keys, in order.
def tutorial_row(text_key, key, seconds=0, replace=(), highlight=None, variant_b_only=False):
    return {"shown": False, "text_key": text_key, "variant_b_only": variant_b_only,
            "keyboard_replace": list(replace), "trigger_seconds": seconds, "key": key,
            "highlight_object": ref(highlight) if highlight else None}


TUTORIAL_ROWS = [
    tutorial_row("tutorial_move", 0, seconds=3, replace=["tutorial_key_move", "tutorial_key_jump"]),
    tutorial_row("tutorial_help", 0, seconds=40, replace=["tutorial_key_help"]),
    tutorial_row("tutorial_kill", 2, highlight="HudGroup/XpBar"),
    tutorial_row("tutorial_ability", 3, replace=["tutorial_key_ability"], highlight="HudGroup/AbilityPanel"),
    tutorial_row("tutorial_level", 4, highlight="HudGroup/Level"),
    tutorial_row("tutorial_reload", 5, replace=["tutorial_key_reload"]),
    tutorial_row("tutorial_weapons", 9),
    tutorial_row("tutorial_last_group", 10, variant_b_only=True),
]

# --- Notices, bars and full-screen layers --------------------------------------------------
notices = [
    node("AnnouncementBox", children=[text("Text", size=(900, 60), font=40)], size=(900, 60), pos=(0, 300)),
    node("SecondAnnouncementBox", children=[text("Text", size=(900, 50), font=32)], size=(900, 50), pos=(0, 240)),
    node("MessageBox", children=[text("Text", size=(700, 50))], active=False, size=(700, 50), pos=(0, 180)),
    node("WorldNoticeBox", children=[text("Text", size=(700, 50))], active=False, size=(700, 50), pos=(0, 120)),
    node("LevelNotice", active=False, size=(500, 50), pos=(0, 60)),
    node("ArenaNotice", active=False, size=(500, 50), pos=(0, 60)),
    node("ConstellationNotice", active=False, size=(500, 50), pos=(0, 0)),
    node("OptionNotice", active=False, size=(500, 50), pos=(0, -60)),
    # While the run waits to begin, the player chooses the weapon rule (duplicate weapons off or on)
    # with these two buttons; the player listens to them, and the rule chosen keeps its button.
    node("StartPanel", children=[node("WeaponRules", children=[
        button("RuleOff", None, "options_off", pos=(-170, 0)),
        button("RuleOn", None, "options_on", pos=(170, 0))], size=(700, 60), pos=(0, -60))],
         active=False, size=(800, 200)),
    node("SceneCounterFrame", children=[text("Counter", size=(80, 40))], active=False, size=(120, 60),
         pos=(0, 440)),
    node("PopupMessage", {"type": "PopupPulse", "fields": {"children": [ref("PopupMessage/Box")],
                                                           "text": ref("PopupMessage/Box/Text")}},
         children=[node("Box", children=[text("Text", size=(600, 80))], size=(600, 100))], active=False,
         size=(600, 100), pos=(0, 200)),
    node("SlidingBanner", active=False, size=(900, 80), pos=(0, 400)),
    text("Countdown", pos=(0, 400), font=48),
    node("CountdownCompanion", {"type": "Image", "fields": {"color": [1, 0, 0, 0.2]}}, size=(200, 80), pos=(0, 400)),
    node("BossBar", children=[image("Fill", "Horizontal", size=(900, 24)),
                              image("Trail", "Horizontal", size=(900, 24), color=[1, 1, 1, 0.5]),
                              text("Name", size=(900, 40), pos=(0, 36))], active=False, size=(900, 60),
         pos=(0, 470)),
    node("BossFight", active=False),
    node("BossBarQueue", {"type": "BossBarQueue", "fields": {
        "barTemplates": [ref(f"BossBarQueue/Bar{k}/Fill") for k in range(4)]}},
         children=[node(f"Bar{k}", children=[
             image("Trail", "Horizontal", size=(600, 16), color=[1, 1, 1, 0.5]),
             image("Fill", "Horizontal", size=(600, 16), color=[0.9, 0.2, 0.2, 1]),
             text("Name", size=(600, 28), pos=(0, 22), font=20)], active=False, size=(600, 44), pos=(0, -52 * k))
             for k in range(4)], size=(600, 220), pos=(0, 410)),
    image("ScreenTint", size=(1920, 1080), color=[1, 0, 0, 0]),
    image("Fade", size=(1920, 1080), color=[1, 1, 1, 1]),
    node("VariantAOnly"), node("VariantBOnly", active=False),
    node("VariantAObject1"), node("VariantAObject2"), node("VariantBObject", active=False),
    node("ExtraInfo1", active=False), node("ExtraInfo2", active=False), node("ExtraInfo3", active=False),
    node("SecondaryInfo"),
    node("Tutorials", {"type": "TutorialPopup", "fields": {
        "panel": ref("Tutorials/Panel"), "bodyText": ref("Tutorials/Panel/Text"), "tutorials": TUTORIAL_ROWS,
        "abilityHint": ref("HudGroup/AbilityPanel/TutorialHint"), "helpPanel": ref("PausePanel/HelpPage"),
        "helpListParent": ref("PausePanel/HelpPage/List"), "helpLinePrefab": asset("prefabs/hud/help_line"),
        "autoCloseDelay": 15.0}},
         children=[node("Panel", children=[scaled(text("Text", size=(700, 120), font=24), "Tutorials/Panel/Text")],
                        active=False, size=(720, 140),
                        pos=(0, -250))]),
    node("CharacterExtra"), image("CharacterPortrait", size=(160, 160), pos=(-800, -300)),
    node("CollectionButtons", children=[
        node(f"Entry{i}", {"type": "Image"}, {"type": "LoadoutItemEntry", "fields": {
            "icon": ref(f"CollectionButtons/Entry{i}"), "highlight": ref(f"CollectionButtons/Entry{i}/Highlight"),
            "marker": ref(f"CollectionButtons/Entry{i}/Marker")}},
             children=[node("Highlight", {"type": "Image"}, active=False, size=(70, 70)),
                       node("Marker", {"type": "Image"}, active=False, size=(16, 16), pos=(28, 28))],
             size=(64, 64), pos=(i * 72 - 72, 0)) for i in range(3)], size=(240, 70), pos=(-760, -380)),
    node("CollectionButtonsA", {"type": "CanvasGroup"}, size=(240, 70), pos=(-760, -380)),
]

tooltips = node("Tooltips", children=[tooltip("Main"), tooltip("Second"), tooltip("Third"), tooltip("Fourth")],
                size=(1920, 1080))
tooltips["children"][0]["id"] = "hud_tooltip"
tooltips["id"] = "hud_tooltips"

pickup = node("PickupPanel", children=[
    text("Title", size=(600, 60), pos=(0, 220), font=36),
    {"prefab": "prefabs/run_ui/item_card", "name": "Card"},
    button("Accept", "AcceptPickup", "pause_resume", pos=(-160, -220)),
    button("Close", "ClosePickupPanel", "level_up_skip", pos=(160, -220)),
], active=False, size=(900, 600))

# The settings page: the main menu's option pages, tabs and footer, driven by the run's own settings
# menu. It is the variant page of both variants (the menu shows each variant's rows itself); its back
# button returns to the sub page, as the back input does.
settings_children, settings_fields = settings_screen.settings_screen(
    "b", in_run=True, owner="hud_options", tooltip="hud_tooltip", menu_only=None, canvas="hud_tooltips")
options_page = node("Options", {"type": "OptionsMenu", "fields": settings_fields},
                    children=[button("Back", "ShowPauseSubPage", "pause_resume", pos=(-800, -460))] + settings_children,
                    active=False, size=(1920, 1080))
options_page["id"] = "hud_options"

pause = node("PausePanel", children=[
    node("MainPage", children=[
        text("Version", pos=(760, -500), font=18),
        text("Tip", size=(900, 60), pos=(0, -460), font=22),
        text("Level", pos=(0, 420), font=36),
        text("Title", "pause_title", pos=(0, 480), font=48),
        node("Continue", {"type": "Image"}, {"type": "Button"}, {"type": "UIButtonSounds", "fields": {}},
             children=[text("Label", size=(300, 60))], size=(300, 60), pos=(0, 300)),
        button("Options", "ShowVariantPauseOptions", "options_title", pos=(0, 220)),
        button("Help", "ShowPauseHelpPage", "hint_pause", pos=(0, 150)),
        button("Character", "ShowCharacterPreview", "menu_play", pos=(0, 80)),
        button("Second", "ShowPauseSecondPage", "summary_title", pos=(0, 10)),
        button("EndRun", "EndRunFromPause", "pause_quit_to_menu", pos=(0, -60)),
        stats_panel("PausePanel/MainPage/Stats", size=(400, 500), pos=(-700, 0)),
        node("Gauges", {"type": "HorizontalLayoutGroup", "fields": {"spacing": 8}}, size=(600, 60), pos=(0, -380)),
        node("LoadoutGrid", children=loadout_rows, size=(420, 420), pos=(600, 0)),
        node("Constellations", {"type": "HorizontalLayoutGroup", "fields": {"spacing": 4}}, size=(600, 40),
             pos=(0, -320)),
        node("Extra", active=False),
        {"prefab": "prefabs/run_ui/item_card", "name": "CellCard", "active": False, "children": [
            node("WeaponHover", {"type": "Image", "fields": {"color": [1, 1, 1, 0.08]}}, {"type": "WeaponCardHover", "fields": {
                "hoverColor": [1, 0.9, 0.4, 0.25], "normalColor": [1, 1, 1, 0.08],
                "graphic": ref("PausePanel/MainPage/CellCard/WeaponHover"),
                "detail": ref("PausePanel/MainPage/CellCard/WeaponHover/Detail")}},
                 children=[node("Detail", {"type": "Image", "fields": {"color": [1, 0.9, 0.4, 1]}}, active=False,
                                size=(380, 4), pos=(0, -30))], size=(380, 60), pos=(0, 280))]},
    ], size=(1920, 1080)),
    node("MainExtra", size=(400, 100), pos=(0, -250)),
    node("SubPage", children=[button("Back", "BackToPauseMainPage", "pause_resume")], active=False, size=(1920, 1080)),
    node("HelpPage", children=[button("Back", "BackToPauseMainPage", "pause_resume"),
                               node("List", {"type": "VerticalLayoutGroup", "fields": {"spacing": 6}},
                                    size=(900, 700), pos=(0, 100))], active=False,
         size=(1920, 1080)),
    node("SecondPage", active=False, size=(1920, 1080)),
    # The selected character's trees, shown as they stand: the run buys and refunds nothing.
    preview_panel(ROOT + "/PausePanel/CharacterPreview", False,
                  page_extra=[button("Back", "BackToPauseMainPage", "pause_resume", pos=(740, -470), size=(200, 50))]),
    options_page,
], active=False, size=(1920, 1080))

# The end panel is the lost run's banner; the ways out sit on the end screens, since every way a
# run ends shows one of them (a cleared stage hides the panel, a run ended from the pause menu never
# shows it).
end_panel = node("EndPanel", children=[text("Title", "summary_title", pos=(0, 480), font=48)], active=False,
                 size=(1920, 1080))


def ways_out():
    return [button("Quit", "QuitRunToAltMenu", "pause_quit_to_menu", pos=(-180, -490)),
            button("Restart", "RestartRun", "menu_new_game", pos=(180, -490))]


summary_texts = ["CharacterName", "ModeName", "RunTime", "Collected", "Level", "Kills", "BestCombo", "Progress",
                 "Score", "BestScore"]
columns = ["Names", "Levels", "Damage", "Time", "Dps"]
end_a = node("EndScreenA", {"type": "RunSummaryPanel", "fields": dict(
    {f"{n[0].lower() + n[1:]}Text" if n not in ("CharacterName", "ModeName", "RunTime", "BestCombo", "Progress",
                                                "BestScore")
     else {"CharacterName": "characterNameText", "ModeName": "modeNameText", "RunTime": "runTimeText",
           "BestCombo": "bestComboText", "Progress": "modeProgressText", "BestScore": "bestScoreText"}[n]:
     ref(f"EndScreenA/{n}") for n in summary_texts},
    weaponTable=ref("EndScreenA/WeaponTable"), weaponTableLayout=ref("EndScreenA/WeaponTable"))},
    children=[text(n, pos=(-500, 380 - 50 * i)) for i, n in enumerate(summary_texts)] + [
        node("WeaponTable", {"type": "VerticalLayoutGroup", "fields": {"spacing": 36}},
             children=[node(c, {"type": "VerticalLayoutGroup", "fields": {"spacing": 4}}, size=(180, 200),
                            pos=(i * 190 - 380, 0)) for i, c in enumerate(columns)],
             size=(960, 280), pos=(300, 100))] + ways_out(),
    active=False, size=(1920, 1080))

end_b = node("EndScreenB", {"type": "EndScreenPanel", "fields": {
    "rowParent": ref("EndScreenB/Rows"), "rowPrefab": asset("prefabs/hud/weapon_summary_row"),
    "unlockRowParent": ref("EndScreenB/Unlocks"), "unlockRowPrefab": asset("prefabs/hud/unlock_row"),
    "leaderboardRowParent": ref("EndScreenB/Leaderboard/Content"),
    "leaderboardRowPrefab": asset("prefabs/hud/leaderboard_row"),
    "leaderboardNavigator": ref("EndScreenB/Leaderboard"),
    "characterIcon": ref("EndScreenB/Character/Icon"), "characterNameText": ref("EndScreenB/Character/Name"),
    "characterStateA": ref("EndScreenB/Character/StateA"), "characterStateB": ref("EndScreenB/Character/StateB"),
    "counterTexts": [ref("EndScreenB/CounterA"), ref("EndScreenB/CounterB"), ref("EndScreenB/CounterC")],
    "statsPanel": ref("EndScreenB/Stats"), "statsTitleText": ref("EndScreenB/Stats/Title"),
    "currencyCounter": ref("EndScreenB/Currency"),
    "stateOnObject": ref("EndScreenB/StateOn"), "stateOffObjectA": ref("EndScreenB/StateOffA"),
    "stateOffObjectB": ref("EndScreenB/StateOffB")}},
    children=[
        node("Rows", {"type": "VerticalLayoutGroup", "fields": {"spacing": 4}}, size=(700, 400), pos=(-500, 100)),
        node("Unlocks", {"type": "VerticalLayoutGroup", "fields": {"spacing": 4}}, size=(500, 600), pos=(0, 0)),
        node("Leaderboard", {"type": "ScrollRect", "fields": {"content": ref("EndScreenB/Leaderboard/Content")}},
             {"type": "MenuListNavigator", "fields": {"vertical": True}},
             children=[node("Content", {"type": "VerticalLayoutGroup", "fields": {"spacing": 2}}, size=(500, 800),
                            pivot=(0.5, 1))], size=(500, 500), pos=(600, 0)),
        node("Character", children=[image("Icon", size=(120, 120)), text("Name", pos=(0, -80)),
                                    node("StateA"), node("StateB", active=False)], size=(300, 200),
             pos=(-700, -300)),
        text("CounterA", pos=(-300, -420)), text("CounterB", pos=(0, -420)), text("CounterC", pos=(300, -420)),
        stats_panel("EndScreenB/Stats", size=(400, 300), pos=(-700, 300), title=text("Title", "summary_title"),
                    badge=True),
        node("Currency", {"type": "CurrencyCounter"}, size=(200, 40), pos=(700, 480)),
        node("StateOn", active=False), node("StateOffA"), node("StateOffB"),
    ] + ways_out(), active=False, size=(1920, 1080))

menu_input = node("MenuInput", {"type": "UISelectionHelper"})

# The player's stage fade: opaque at a stage's start, fading in again when the run goes on to its
# next stage. Last of the canvas, so it covers every screen; it takes no pointer.
stage_fade = node("StageFade", {"type": "Image", "fields": {"color": [0, 0, 0, 1], "raycast_target": False}},
                  active=False, size=(1920, 1080))

root = node(ROOT, {"type": "Canvas"}, {"type": "GraphicRaycaster"},
            {"type": "GameHud", "fields": {
                "runClockText": ref("HudGroup/RunClock"), "levelText": ref("HudGroup/Level"),
                "goldText": ref("HudGroup/Gold"), "scoreText": ref("HudGroup/Score"),
                "runCounterText": ref("HudGroup/RunCounter"),
                "comboPanel": ref("HudGroup/Combo"), "comboCountText": ref("HudGroup/Combo/Count"),
                "comboBonusText": ref("HudGroup/Combo/Bonus"), "comboTimerFill": ref("HudGroup/Combo/Timer"),
                "comboTimerGlow": ref("HudGroup/Combo/Glow"),
                "versionText": ref("PausePanel/MainPage/Version"), "tipText": ref("PausePanel/MainPage/Tip"),
                "summaryCellPrefab": asset("prefabs/hud/summary_cell"),
                "summaryColumnParents": [ref(f"EndScreenA/WeaponTable/{c}") for c in columns],
                "healthText": ref("HudGroup/HealthBar/Value"), "xpText": ref("HudGroup/XpBar/Value"),
                "healthBar": ref("HudGroup/HealthBar"), "xpBar": ref("HudGroup/XpBar"),
                "healthTrail": ref("HudGroup/HealthBar/Trail"), "xpTrail": ref("HudGroup/XpBar/Trail"),
                "shieldBar": ref("HudGroup/ShieldPanel/ShieldBar"), "shieldPanel": ref("HudGroup/ShieldPanel"),
                "shieldText": ref("HudGroup/ShieldPanel/ShieldText"),
                "bossBar": ref("BossBar"), "bossBarImage": ref("BossBar/Fill"), "bossTrail": ref("BossBar/Trail"),
                "bossNameText": ref("BossBar/Name"), "bossFightObject": ref("BossFight"),
                "bossBarQueue": ref("BossBarQueue"), "crosshairAnimator": ref("HudGroup/DynamicCrosshair"),
                "bossBarCurve": [[0, 0, 1, 1], [1, 1, 1, 1]],
                "countdownText": ref("Countdown"), "countdownCompanion": ref("CountdownCompanion"),
                "announcementText": ref("AnnouncementBox/Text"),
                "secondAnnouncementText": ref("SecondAnnouncementBox/Text"),
                "messageBox": ref("MessageBox"), "messageText": ref("MessageBox/Text"),
                "worldNoticeBox": ref("WorldNoticeBox"), "worldNoticeText": ref("WorldNoticeBox/Text"),
                "levelNotice": ref("LevelNotice"), "arenaNotice": ref("ArenaNotice"),
                "constellationNotice": ref("ConstellationNotice"), "optionNotice": ref("OptionNotice"),
                "startPanel": ref("StartPanel"), "sceneCounterFrame": ref("SceneCounterFrame"),
                "sceneCounterText": ref("SceneCounterFrame/Counter"),
                "popupMessage": ref("PopupMessage"), "slidingBanner": ref("SlidingBanner"),
                "progressCountText": ref("HudGroup/ProgressCount"), "levelProgressBar": ref("HudGroup/LevelProgress"),
                "primaryObjective": ref("HudGroup/PrimaryObjective"),
                "secondaryObjective": ref("HudGroup/SecondaryObjective"),
                "objectiveMarker": ref("HudGroup/ObjectiveMarker"), "objectiveMarkerColor": [1, 0.85, 0.3, 1],
                "markerAnimMode": 1, "markerAnimDuration": 0.6, "markerRadius": 40,
                "hudGroupRoot": ref("HudGroup"),
                "hudWidgets": [ref("HudGroup/Minimap"), ref("HudGroup/Gauges"), ref("HudGroup/Crosshair"),
                               ref("HudGroup/WeaponHints")],
                "screenTint": ref("ScreenTint"), "fadeImage": ref("Fade"),
                "hitMarkers": [ref("HudGroup/HitMarker"), ref("HudGroup/HitMarkerSecond"),
                               ref("HudGroup/HitMarkerThird")],
                "crosshair": ref("HudGroup/Crosshair"), "canvasRect": ref(""),
                "endPanel": ref("EndPanel"), "endScreenA": ref("EndScreenA"), "endScreenB": ref("EndScreenB"),
                "pausePanel": ref("PausePanel"), "pauseMainPage": ref("PausePanel/MainPage"),
                "pauseSubPage": ref("PausePanel/SubPage"), "pausePageB": ref("PausePanel/Options"),
                "pausePageA": ref("PausePanel/Options"), "pauseHelpPage": ref("PausePanel/HelpPage"),
                "pauseSecondPage": ref("PausePanel/SecondPage"), "pauseMainExtra": ref("PausePanel/MainExtra"),
                "pauseExtraObject": ref("PausePanel/MainPage/Extra"),
                "pauseLevelText": ref("PausePanel/MainPage/Level"),
                "continueButton": ref("PausePanel/MainPage/Continue"),
                "continueText": ref("PausePanel/MainPage/Continue/Label"),
                "statsPanel": ref("PausePanel/MainPage/Stats"),
                "loadoutGrid": ref("PausePanel/MainPage/LoadoutGrid"),
                "cellItemCard": ref("PausePanel/MainPage/CellCard"),
                "loadout_page": ref("PausePanel/MainPage/LoadoutGrid"),
                "constellationParent": ref("PausePanel/MainPage/Constellations"),
                "constellationPrefab": asset("prefabs/hud/constellation_cell"),
                "characterPreview": ref("PausePanel/CharacterPreview"), "optionsMenu": ref("PausePanel/Options"),
                "menuInput": ref("MenuInput"),
                "pickupPanel": ref("PickupPanel"), "pickupCard": ref("PickupPanel/Card"),
                "pickupTitle": ref("PickupPanel/Title"),
                "tooltip": ref("Tooltips/Main"), "tooltip2": ref("Tooltips/Second"),
                "tooltip3": ref("Tooltips/Third"), "tooltip4": ref("Tooltips/Fourth"),
                "abilityPanel": ref("HudGroup/AbilityPanel"), "abilityChargeBar": ref("HudGroup/AbilityPanel/Charge"),
                "abilityScrollImage": ref("HudGroup/AbilityPanel/Scroll"),
                "abilityPulse": ref("HudGroup/AbilityPanel/Pulse"), "abilityIcon": ref("HudGroup/AbilityPanel/Icon"),
                "abilityIconB": ref("HudGroup/AbilityPanel/IconB"),
                "abilityChargesText": ref("HudGroup/AbilityPanel/Charges"),
                "abilityNameText": ref("HudGroup/AbilityPanel/Name"),
                "abilityCooldownBar": ref("HudGroup/AbilityPanel/AbilityCooldown"),
                "abilityReadyPrompt": ref("HudGroup/AbilityPanel/Ready"),
                "abilityReadyMarker": ref("HudGroup/AbilityPanel/ReadyMarker"),
                "modeKeyLabel": ref("HudGroup/AbilityPanel/ModeKey"),
                "abilityKeyTextA": ref("HudGroup/AbilityPanel/AbilityKeyA"),
                "abilityKeyTextB": ref("HudGroup/AbilityPanel/AbilityKeyB"),
                "primaryCooldownBar": ref("HudGroup/PrimaryCooldown"),
                "secondaryCooldownBar": ref("HudGroup/SecondaryCooldown"),
                "keyHintsRoot": ref("HudGroup/KeyHintsAnchor/KeyHints"),
                "keyHintsAnchor": ref("HudGroup/KeyHintsAnchor"),
                "primaryKeyTextA": ref("HudGroup/PrimaryKeyA"), "primaryKeyTextB": ref("HudGroup/PrimaryKeyB"),
                "interactKeyLabel": ref("HudGroup/InteractKey"), "bindingDisplayOptions": 4,
                # The player's interact action; its keyboard binding is the action's first.
                "interactAction": asset("input/player_b_interact"), "interactBindingIndex": 0,
                "weaponSwapHint": ref("HudGroup/WeaponHints/SwapHint"),
                "weaponHintA": ref("HudGroup/WeaponHints/HintA"), "weaponHintB": ref("HudGroup/WeaponHints/HintB"),
                "weaponHintC": ref("HudGroup/WeaponHints/HintC"), "weaponHintD": ref("HudGroup/WeaponHints/HintD"),
                "weaponSlotVisual": ref("HudGroup/WeaponHints/SlotVisual"),
                "weaponIndicatorA": ref("HudGroup/WeaponHints/IndicatorA"),
                "weaponIndicatorB": ref("HudGroup/WeaponHints/IndicatorB"),
                "hand_marker_a": ref("HudGroup/WeaponHints/HandMarkerA"),
                "hand_marker_b": ref("HudGroup/WeaponHints/HandMarkerB"),
                "weaponStateLamp": ref("HudGroup/WeaponHints/StateLamp"),
                "gaugeBar": ref("HudGroup/Gauges"), "minimap": ref("HudGroup/Minimap"),
                "runItemIconsA": ref("HudGroup/RunItemIconsA"), "runItemIconsB": ref("HudGroup/RunItemIconsB"),
                "shopPrompt": ref("HudGroup/ShopPrompt"), "shopPromptPulse": ref("HudGroup/ShopPrompt/Pulse"),
                "scrollMaterial": asset("prefabs/materials/hud_scroll"),
                "timeMaterialSourceA": asset("prefabs/materials/hud_time_a"),
                "timeMaterialSourceB": asset("prefabs/materials/hud_time_b"),
                "timeMaterialSourceC": asset("prefabs/materials/hud_time_c"),
                "scrollImageA": ref("HudGroup/ScrollA"), "scrollImageB": ref("HudGroup/ScrollB"),
                "scrollImageC": ref("HudGroup/ScrollC"), "scrollImageD": ref("HudGroup/ScrollD"),
                "scrollImageE": ref("HudGroup/ScrollE"), "timeMaterialHolder": ref("HudGroup/TimeHolder"),
                "variantAOnlyObject": ref("VariantAOnly"), "variantBOnlyObject": ref("VariantBOnly"),
                "variantAObjects": [ref("VariantAObject1"), ref("VariantAObject2")],
                "variantBObject": ref("VariantBObject"),
                "extraInfoObjects": [ref("ExtraInfo1"), ref("ExtraInfo2"), ref("ExtraInfo3")],
                "secondaryInfo": ref("SecondaryInfo"),
                "characterExtra": ref("CharacterExtra"), "characterPortrait": ref("CharacterPortrait"),
                "collectionButtons": [ref(f"CollectionButtons/Entry{i}") for i in range(3)],
                "collectionButtonsA": ref("CollectionButtonsA"),
            }},
            children=[hud_group] + notices + [tooltips, pickup, pause, end_panel, end_a, end_b, menu_input, stage_fade],
            size=(1920, 1080))
# The root's own path is the root's name alone.
for c in root["components"]:
    if c["type"] == "GameHud":
        c["fields"]["canvasRect"] = {"object": ROOT}


def fix_root_refs(o):
    if isinstance(o, dict):
        if o.get("object") == ROOT + "/":
            o["object"] = ROOT
        for v in o.values():
            fix_root_refs(v)
    elif isinstance(o, list):
        for v in o:
            fix_root_refs(v)


fix_root_refs(root)
fix_button_refs(root)


def compact(o):
    return json.dumps(o, ensure_ascii=False, separators=(", ", ": "))


def dump_node(o, indent):
    """One object per line: its name, state and components; its children below it, indented."""
    pad = " " * indent
    head = {k: v for k, v in o.items() if k != "children"}
    if "children" not in o:
        return pad + compact(head)
    lines = [pad + compact(head)[:-1] + ', "children": [']
    lines.append(",\n".join(dump_node(c, indent + 2) for c in o["children"]))
    lines.append(pad + "]}")
    return "\n".join(lines)


def write(name, doc):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        f.write('{"prefab":\n' + dump_node(doc["prefab"], 1) + "\n}\n")


def write_material(name, fields):
    with open(os.path.join(MATERIALS, name + ".json"), "w") as f:
        json.dump({"asset": "Material", "fields": fields}, f)
        f.write("\n")


write("game_hud", {"prefab": root})

# --- The prefabs the HUD instantiates --------------------------------------------------------
write("summary_cell", {"prefab": text("SummaryCell", size=(180, 32), font=20)})
write("gauge", {"prefab": {"name": "Gauge", "components": [
    rect((56, 56)), {"type": "Image", "fields": {}},
    {"type": "HudGauge", "fields": {"highlightGraphic": {"object": "Gauge"}, "iconImage": {"object": "Gauge/Icon"},
                                    "iconCopyImage": {"object": "Gauge/IconCopy"},
                                    "fillImage": {"object": "Gauge/Fill"}, "valueText": {"object": "Gauge/Value"},
                                    "normalColor": [1, 1, 1, 1], "highlightColor": [1, 0.9, 0.4, 1]}}],
    "children": [image("Icon", size=(48, 48)), image("IconCopy", size=(48, 48), color=[0, 0, 0, 0.5]),
                 image("Fill", "Radial360", size=(48, 48), color=[0, 0, 0, 0.5]),
                 text("Value", size=(56, 24), pos=(0, -20), font=18)]}})
write("weapon_summary_row", {"prefab": {"name": "WeaponRow", "components": [
    rect((700, 48)), {"type": "WeaponSummaryRowView", "fields": {
        "nameText": {"object": "WeaponRow/Name"}, "levelText": {"object": "WeaponRow/Level"},
        "damageText": {"object": "WeaponRow/Damage"}, "dpsText": {"object": "WeaponRow/Dps"},
        "icon": {"object": "WeaponRow/Icon"}}}],
    "children": [image("Icon", size=(40, 40), pos=(-320, 0)), text("Name", size=(240, 40), pos=(-160, 0)),
                 text("Level", size=(80, 40), pos=(20, 0)), text("Damage", size=(140, 40), pos=(140, 0)),
                 text("Dps", size=(120, 40), pos=(280, 0))]}})
write("unlock_row", {"prefab": {"name": "UnlockRow", "components": [
    rect((500, 56)), {"type": "UnlockEntryWidget", "fields": {"name_text": {"object": "UnlockRow/Name"},
                                                              "description_text": {"object": "UnlockRow/Description"}}}],
    "children": [text("Name", size=(400, 28), pos=(0, 12)), text("Description", size=(400, 24), pos=(0, -14),
                                                                 font=20)]}})
write("leaderboard_row", {"prefab": {"name": "LeaderboardRow", "components": [
    rect((500, 40)), {"type": "Image", "fields": {}}, {"type": "Button"},
    {"type": "LeaderboardRow", "fields": {
        "rank_text": {"object": "LeaderboardRow/Rank"}, "name_text": {"object": "LeaderboardRow/Name"},
        "score_text": {"object": "LeaderboardRow/Score"}, "selectable": {"object": "LeaderboardRow"}}}],
    "children": [text("Rank", size=(80, 40), pos=(-200, 0)),
                 text("Name", size=(260, 40), pos=(-20, 0), rich=False),
                 text("Score", size=(140, 40), pos=(180, 0))]}})
# One row of a stats panel: the stat's name and value in one label, selectable by the gamepad's
# navigation, with its description as a tooltip; the label takes no pointer, so rows never cover the
# buttons around a panel.
write("stat_row", {"prefab": {"name": "StatRow", "components": [
    rect((400, 26)), {"type": "Selectable"},
    {"type": "StatRow", "fields": {"label": {"object": "StatRow/Label"}}},
    # The stat's description, pointed at or selected, in the run and in the menus.
    {"type": "StatRowTooltip"}],
    "children": [node("Label", {"type": "TextMeshProUGUI", "fields": {"text": "", "font_size": 20,
                                                                      "raycast_target": False}},
                      size=(400, 26))]}})
# One line of the pause menu's help page: a tutorial text, scaled with the text size and scrolled
# through its line when it grows wider than the page.
help_line = node("HelpLine", {"type": "RectMask2D"}, {"type": "ScrollingTicker", "fields": {
    "content": {"object": "HelpLine/Text"}, "viewport": {"object": "HelpLine"}}},
    children=[text("Text", size=(900, 60), font=22)], size=(900, 60))
help_line["children"][0]["components"].append({"type": "DpiTextScaler", "fields": {"text": {"object": "HelpLine/Text"}}})
write("help_line", {"prefab": help_line})
write("record_badge", {"prefab": image("RecordBadge", size=(28, 28), pos=(180, 0), color=[1, 0.82, 0.29, 1])})
write("constellation_cell", {"prefab": {"name": "ConstellationCell", "components": [
    rect((40, 40)), {"type": "Image", "fields": {}},
    {"type": "CollectionCell", "fields": {"icon": {"object": "ConstellationCell"}}}]}})

def write_asset(rel, doc):
    path = os.path.join(HERE, "..", rel + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f)
        f.write("\n")


for sprite in [f"minimap_{shape}" for shape in MINIMAP_SHAPES] + ["minimap_shade"]:
    write_asset(f"sprites/hud/{sprite}_texture", {"asset": "Texture2D", "fields": {}})
    write_asset(f"sprites/hud/{sprite}", {"asset": "Sprite", "fields": {
        "texture": asset(f"sprites/hud/{sprite}_texture"), "rect": [0, 0, 32, 32]}})
# One minimap icon: a flat sprite on the minimap camera's layer.
write("minimap_icon", {"prefab": {"name": "MinimapIcon", "layer": 5, "components": [
    {"type": "SpriteRenderer", "fields": {"sprite": asset("sprites/hud/minimap_icon")}}]}})
# The arrows draw pointing right; the HUD turns them outwards.
write("hit_arrow", {"prefab": image("HitArrow", size=(56, 36), color=[1, 0.2, 0.2, 0.9])})
write("nearby_arrow", {"prefab": image("NearbyArrow", size=(40, 28), color=[1, 0.6, 0.2, 1])})
# A grapple marker: its own image is lit while the point is ready, child 0 while it cools down and
# child 1 fills with the cooldown left.
write("grapple_marker", {"prefab": node("GrappleMarker", {"type": "Image", "fields": {"color": [1, 1, 1, 0]}},
                                        children=[image("Cooling", size=(40, 40), color=[1, 1, 1, 0]),
                                                  image("CooldownFill", "Radial360", size=(44, 44))],
                                        size=(40, 40))})

write_material("hud_scroll", {"shader": "UI/Scroll", "textures": [{"name": "_MainTex"}]})
for m in ("a", "b", "c"):
    write_material("hud_time_" + m, {"shader": "UI/Time" + m.upper(), "floats": [{"name": "_UnscaledTime", "value": 0}]})
