#!/usr/bin/env python3
"""Writes the run screens' prefabs under content/prefabs/run_ui/: the level-up choice screen with
its four boxes and action buttons, and the item card that the run shop and the HUD fill (run once;
the JSON is what is loaded)."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "prefabs", "run_ui")


def rect(size=(100, 40), pos=(0, 0)):
    return {"type": "RectTransform", "fields": {"size_delta": list(size), "anchored_position": list(pos)}}


def node(name, *components, children=(), active=True, size=(100, 40), pos=(0, 0)):
    o = {"name": name, "components": [rect(size, pos)] + list(components)}
    if not active:
        o["active"] = False
    if children:
        o["children"] = list(children)
    return o


def text(name, value="", size=(300, 40), pos=(0, 0), font=28, active=True):
    return node(name, {"type": "TextMeshProUGUI", "fields": {"text": value, "font_size": font}}, size=size, pos=pos,
                active=active)


def image(name, size=(100, 40), pos=(0, 0), color=None, active=True, children=()):
    fields = {"color": color} if color is not None else {}
    return node(name, {"type": "Image", "fields": fields}, size=size, pos=pos, active=active, children=children)


def write(name, root):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump({"prefab": root}, f, indent=1)
        f.write("\n")


# --- The level-up choice screen -----------------------------------------------------------
LU = "LevelUpScreen"


def lu(path):
    return {"object": LU + "/" + path}


RARITY_COLORS = [[0.8, 0.8, 0.8, 1], [0.3, 0.85, 0.3, 1], [0.3, 0.5, 1, 1], [0.7, 0.35, 1, 1], [1, 0.6, 0.1, 1],
                 [1, 0.25, 0.25, 1]]
CLASS_COLORS = [[1, 0.85, 0.55, 1], [0.55, 0.9, 1, 1], [1, 0.55, 0.55, 1], [1, 0.82, 0.29, 1]]


# A box pops in: its frame grows past its size and settles while it and the text fade in, over a
# third of a second of unscaled time (the alpha follows the entry's timer, which reaches 1).
POP_OVERSHOOT = [[0, 0, 0, 4], [0.6, 1.12, 0, 0], [1, 1, -0.5, 0]]
POP_FLAT = [[0, 1, 0, 0], [1, 1, 0, 0]]


def box(i):
    x = -480 + i * 320
    box_path = f"Panel/Boxes/Box{i}"
    pop = {"speed": 3.0, "scaleCurveX": POP_OVERSHOOT, "scaleCurveY": POP_OVERSHOOT, "scaleCurveZ": POP_FLAT,
           "entries": [{"graphicA": lu(box_path + "/Frame"), "scaleTarget": lu(box_path + "/Frame"),
                        "graphicB": lu(box_path + "/Text"), "duration": 1.0}]}
    return node(f"Box{i}", {"type": "Image"}, {"type": "Button"}, {"type": "ColorCapture"},
                {"type": "PopToggleGroup", "fields": pop},
                children=[image("Frame", size=(300, 420)), text("Text", size=(280, 380), font=24)],
                size=(300, 420), pos=(x, 0))


def action(name, label_key, pos):
    return node(name, {"type": "Image"}, {"type": "Button"}, children=[text("Label", label_key, size=(200, 50))],
                size=(200, 60), pos=pos)


level_up_panel = node("Panel", children=[
    text("Title", "level_up_title", pos=(0, 380), font=48),
    node("ThreeFrame", size=(1000, 460), active=False),
    node("FourFrame", size=(1320, 460)),
    node("Boxes", children=[box(i) for i in range(4)], size=(1320, 460)),
    node("Actions", children=[
        node("Normal", size=(700, 80), children=[
            action("Banish", "level_up_banish", (-240, 0)),
            action("Lock", "level_up_lock", (0, 0)),
            action("Reroll", "level_up_reroll", (240, 0))]),
        action("Cancel", "level_up_cancel", (0, 0)),
        # The button that takes the selected box, as the device in hand shows it.
        node("ConfirmKey", {"type": "TextMeshProUGUI", "fields": {"text": "", "font_size": 20}},
             {"type": "DeviceGlyphText", "fields": {
                 "label": lu("Panel/Actions/ConfirmKey"), "gamepadObject": lu("Panel/Actions/ConfirmKey/Pad"),
                 "otherObject": lu("Panel/Actions/ConfirmKey/Mouse"), "typeOneText": "A", "typeTwoText": "Cross",
                 "typeThreeText": "B", "otherText": "Click"}},
             children=[image("Pad", size=(30, 30), pos=(-60, 0)), image("Mouse", size=(30, 30), pos=(-60, 0))],
             size=(120, 30), pos=(0, 60)),
        image("BanishMark", size=(40, 40), pos=(-300, 40), active=False),
        image("LockMark", size=(40, 40), pos=(-60, 40), active=False),
        image("RerollMark", size=(40, 40), pos=(180, 40), active=False),
        text("BanishesLeft", size=(200, 30), pos=(-240, -50), font=20),
        text("LocksLeft", size=(200, 30), pos=(0, -50), font=20),
        text("RerollsLeft", size=(200, 30), pos=(240, -50), font=20)], size=(800, 140), pos=(0, -340)),
    node("Tooltip", {"type": "TooltipPanel", "fields": {
        "boundsRect": lu("Panel"), "panelRect": lu("Panel/Tooltip"), "text": lu("Panel/Tooltip/Text")}},
        children=[text("Text", size=(360, 80), font=22)], size=(380, 100), active=False),
], size=(1920, 1080), active=False)

write("level_up_screen", {
    "name": LU,
    "components": [rect((1920, 1080)), {"type": "Canvas"}, {"type": "GraphicRaycaster"}, {"type": "LevelUpScreen", "fields": {
        "three_choice_frame": lu("Panel/ThreeFrame"),
        "four_choice_frame": lu("Panel/FourFrame"),
        "choice_texts": [lu(f"Panel/Boxes/Box{i}/Text") for i in range(4)],
        "choice_buttons": [lu(f"Panel/Boxes/Box{i}") for i in range(4)],
        "choice_frames": [lu(f"Panel/Boxes/Box{i}/Frame") for i in range(4)],
        "rarity_colors": RARITY_COLORS,
        "class_colors": CLASS_COLORS,
        "banish_tint": [0.35, 0.35, 0.35, 1],
        "lock_tint": [1, 0.85, 0.2, 1],
        "rarity_age_bonus": [0.01, 0.008, 0.005, 0.003, 0.001, 0],
        "normal_state_object": lu("Panel/Actions/Normal"),
        "mode_cancel_object": lu("Panel/Actions/Cancel"),
        "banish_button": lu("Panel/Actions/Normal/Banish"),
        "lock_button": lu("Panel/Actions/Normal/Lock"),
        "reroll_button": lu("Panel/Actions/Normal/Reroll"),
        "banish_unavailable_mark": lu("Panel/Actions/BanishMark"),
        "lock_unavailable_mark": lu("Panel/Actions/LockMark"),
        "reroll_unavailable_mark": lu("Panel/Actions/RerollMark"),
        "banishes_left_text": lu("Panel/Actions/BanishesLeft"),
        "locks_left_text": lu("Panel/Actions/LocksLeft"),
        "rerolls_left_text": lu("Panel/Actions/RerollsLeft"),
        "tooltip": lu("Panel/Tooltip"),
        "choice_pops": [lu(f"Panel/Boxes/Box{i}") for i in range(4)],
        "reveal_interval": 0.12,
    }}],
    "children": [level_up_panel],
})

# --- The item card -------------------------------------------------------------------------
IC = "ItemCard"


def ic(path):
    return {"object": IC + "/" + path}


def stat_row(i):
    return node(f"Row{i}", {"type": "StatRowWidget", "fields": {
        "label_text": ic(f"Rows/Row{i}/Label"), "value_text": ic(f"Rows/Row{i}/Value")}},
        children=[text("Label", size=(220, 28), pos=(-60, 0), font=20), text("Value", size=(120, 28), pos=(120, 0), font=20)],
        size=(360, 28), pos=(0, 100 - i * 30), active=False)


def class_icon(i):
    return node(f"Class{i}", {"type": "Image"}, {"type": "ClassBonusEntry", "fields": {"icon": ic(f"Classes/Class{i}")}},
                size=(40, 40), pos=(-60 + i * 60, 0), active=False)


def class_text(i):
    return node(f"ClassText{i}", {"type": "ClassTextPair", "fields": {
        "title_text": ic(f"ClassTexts/ClassText{i}/Title"), "bonus_text": ic(f"ClassTexts/ClassText{i}/Bonus")}},
        children=[text("Title", size=(360, 30), font=20), text("Bonus", size=(360, 80), pos=(0, -50), font=18)],
        size=(360, 120), pos=(0, -i * 130), active=False)


write("item_card", {
    "name": IC,
    "components": [rect((400, 640)), {"type": "ItemCard", "fields": {
        "header_text": ic("Header"),
        "name_text": ic("Name"),
        "rarity_text": ic("Rarity"),
        "icon_image": ic("Icon"),
        "stat_rows": [ic(f"Rows/Row{i}") for i in range(8)],
        "price_text": ic("Price"),
        "description_box": ic("Description"),
        "slot_row": ic("SlotRow"),
        "frame_image": ic("Frame"),
        "offer_only_a": ic("OfferOnlyA"),
        "price_label": ic("PriceLabel"),
        "base_price_text": ic("BasePrice/Text"),
        "price_arrow": ic("PriceArrow"),
        "class_icons": [ic(f"Classes/Class{i}") for i in range(3)],
        "offer_only_b": ic("OfferOnlyB"),
        "class_texts": [ic(f"ClassTexts/ClassText{i}") for i in range(3)],
        "select_button": ic("Select"),
        "second_frame": ic("SecondFrame"),
        "count_badge": ic("Badge"),
    }}],
    "children": [
        image("Frame", size=(400, 640)),
        image("SecondFrame", size=(390, 630), active=False),
        text("Header", size=(360, 30), pos=(0, 290), font=20),
        text("Name", size=(360, 40), pos=(0, 250)),
        text("Rarity", size=(360, 30), pos=(0, 215), font=20),
        image("Icon", size=(120, 120), pos=(0, 140)),
        node("Rows", children=[stat_row(i) for i in range(8)], size=(360, 260), pos=(0, -20)),
        node("SlotRow", {"type": "StatRowWidget", "fields": {"label_text": ic("SlotRow/Label"), "value_text": ic("SlotRow/Value")}},
             children=[text("Label", size=(300, 28), font=20), text("Value", size=(60, 28), pos=(160, 0), font=20)],
             size=(360, 28), pos=(0, -170), active=False),
        node("Classes", children=[class_icon(i) for i in range(3)], size=(200, 40), pos=(0, -200)),
        node("ClassTexts", children=[class_text(i) for i in range(3)], size=(360, 400), pos=(420, 0)),
        text("Price", size=(120, 30), pos=(140, -290), font=22),
        text("PriceLabel", size=(200, 30), pos=(-100, -290), font=22),
        node("BasePrice", children=[text("Text", size=(120, 30), font=18)], size=(120, 30), pos=(140, -260),
             active=False),
        image("PriceArrow", size=(20, 20), pos=(200, -290), active=False),
        node("Select", {"type": "Image"}, {"type": "Button"}, size=(400, 640)),
        node("Badge", {"type": "CountBadge", "fields": {"text": ic("Badge/Text"), "second_object": ic("BadgeGlow")}},
             children=[text("Text", size=(60, 40))], size=(60, 40), pos=(170, 290), active=False),
        image("BadgeGlow", size=(80, 60), pos=(170, 290), active=False),
        node("OfferOnlyA", size=(360, 30), pos=(0, -320)),
        node("OfferOnlyB", size=(360, 30), pos=(0, -350)),
        text("Description", size=(360, 120), pos=(0, -240), font=18),
    ],
})
