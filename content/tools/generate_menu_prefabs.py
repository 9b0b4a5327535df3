#!/usr/bin/env python3
"""Writes the run-choice widgets of the main menu under content/prefabs/menus/ and their sprites
under content/sprites/menus/ (run once; the JSON is what is loaded). The main-menu scene places the
panels and points the menu's fields at them."""
import json
import os

import character_models

import meta_pages
from mode_levels import MODE_LEVELS

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def write(path, doc):
    full = os.path.join(ROOT, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def ref(path):
    return {"object": path}


def asset(path):
    return {"asset": path}


def call(target, message):
    return [{"target": ref(target), "message": message}]


def rect(size, pos=(0, 0)):
    return {"type": "RectTransform", "fields": {"size_delta": list(size), "anchored_position": list(pos)}}


def text(key="", size=24, rich=True, color=None):
    fields = {"text": key, "font_size": size}
    if color:
        fields["color"] = color
    if not rich:
        fields["rich_text"] = False
    return {"type": "TextMeshProUGUI", "fields": fields}


def image(color=None, sprite=None, filled=False):
    fields = {}
    if color:
        fields["color"] = color
    if sprite:
        fields["sprite"] = asset(sprite)
    if filled:
        fields.update({"type": "Filled", "fill_method": "Horizontal", "fill_amount": 0})
    return {"type": "Image", "fields": fields}


def obj(name, components, children=None, active=True, prefab=None):
    o = {"name": name, "components": components}
    if prefab:
        o["prefab"] = prefab
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def text_obj(name, size, pos=(0, 0), key="", font=24, rich=True, color=None):
    return obj(name, [rect(size, pos), text(key, font, rich, color)])


def scroll_list(path, size, layout, navigator=True, group=False, pos=(0, 0)):
    """A scroll view named after the last part of `path` (its full object path in the file)."""
    name = path.split("/")[-1]
    vertical = layout == "VerticalLayoutGroup"
    # A row list grows downward from the view's top. A strip grows rightward from the view's left edge
    # and is as tall as the view, so a scroll never moves it up or down (a strip of no height yet,
    # placed at the view's bottom and then fitted downward, hung its items below the view).
    content = [{"type": "RectTransform", "fields": {"anchor_min": [0, 1] if vertical else [0, 0], "anchor_max": [1, 1] if vertical else [0, 1],
                                                     "pivot": [0.5, 1] if vertical else [0, 1], "size_delta": [0, 0]}},
               {"type": layout, "fields": {"spacing": 8}},
               {"type": "ContentSizeFitter",
                "fields": {"vertical_fit" if vertical else "horizontal_fit": "PreferredSize"}}]
    if group:
        content.append({"type": "ToggleGroup", "fields": {"allow_switch_off": False}})
    # The view clips the pointer: items scrolled out of it cannot be clicked.
    components = [rect(size, pos), {"type": "ScrollRect", "fields": {"content": ref(path + "/Content")}},
                  {"type": "RectMask2D"}]
    if navigator:
        # The navigator lists the selectables under its own scroll view's content.
        # It scrolls the view along the list's own axis to the item selected or asked for.
        components.append({"type": "MenuListNavigator", "fields": {"horizontal": not vertical, "vertical": vertical}})
    return obj(name, components, [obj("Content", content)])


# --- Sprites ---------------------------------------------------------------------------------
SPRITES = ["entry_normal", "entry_highlighted", "card_frame", "card_check", "row_background", "lock", "badge",
           "bar_fill", "portrait_frame", "marker"]
for s in SPRITES:
    write(f"sprites/menus/{s}_texture", {"asset": "Texture2D", "fields": {}})
    write(f"sprites/menus/{s}", {"asset": "Sprite", "fields": {"texture": asset(f"sprites/menus/{s}_texture"),
                                                                "rect": [0, 0, 64, 64]}})
NORMAL = "sprites/menus/entry_normal"
HIGHLIGHTED = "sprites/menus/entry_highlighted"

# --- Leaderboard row -------------------------------------------------------------------------
R = "LeaderboardRow"
ROW_TEXT = [0.94902, 0.90196, 0.84706, 1.0]  # the list's normal text colour
write("prefabs/menus/leaderboard_row", {"prefab": obj(R, [
    rect((640, 40)), image(sprite="sprites/menus/row_background"),
    {"type": "Button", "fields": {"target_graphic": ref(R), "on_click": call(R, "OnClick")}},
    {"type": "HorizontalLayoutGroup", "fields": {"spacing": 12}},
    {"type": "LeaderboardRow", "fields": {
        "rank_text": ref(R + "/Rank"), "name_text": ref(R + "/Name"), "score_text": ref(R + "/Score"),
        "rank_column": ref(R + "/Rank"), "name_column": ref(R + "/Name"), "score_column": ref(R + "/Score"),
        "selectable": ref(R)}}], [
    text_obj("Rank", (90, 40), font=22, color=ROW_TEXT),
    obj("Name", [rect((380, 40)), text("", 22, rich=False, color=ROW_TEXT)]),
    text_obj("Score", (150, 40), font=22, color=ROW_TEXT)])})

# --- Stage card ------------------------------------------------------------------------------
C = "StageCard"
write("prefabs/menus/stage_card", {"prefab": obj(C, [
    rect((320, 420)), image(sprite="sprites/menus/card_frame"),
    {"type": "Toggle", "fields": {"target_graphic": ref(C), "graphic": ref(C + "/Check"),
                                  "on_value_changed": call(C, "OnToggleChanged")}},
    {"type": "StageCard", "fields": {
        "toggle": ref(C), "name_text": ref(C + "/Name"), "description_text": ref(C + "/Description"),
        "play_count_text": ref(C + "/PlayCount"), "unlock_text": ref(C + "/UnlockText"),
        "art_image": ref(C + "/Art"), "preview_image": ref(C + "/Preview"),
        "completed_badge": ref(C + "/CompletedBadge"), "progress_bar": ref(C + "/Progress"),
        "progress_text": ref(C + "/ProgressText"), "completed_mark": ref(C + "/CompletedMark"),
        "unlocked_overlay": ref(C + "/UnlockedOverlay"), "locked_overlay": ref(C + "/LockedOverlay")}}], [
    obj("Check", [rect((320, 420)), image(sprite="sprites/menus/card_check")]),
    obj("Art", [rect((300, 200), (0, 90)), image()]),
    obj("Preview", [rect((300, 120), (0, 90)), image()]),
    text_obj("Name", (300, 40), (0, -30), font=28),
    text_obj("Description", (300, 80), (0, -90), font=18),
    text_obj("PlayCount", (300, 30), (0, -140), font=18),
    obj("UnlockText", [rect((300, 80), (0, -90)), text("", 18)], active=False),
    obj("CompletedBadge", [rect((48, 48), (130, 180)), image(sprite="sprites/menus/badge")]),
    obj("Progress", [rect((260, 16), (0, -180)), {"type": "Slider", "fields": {"min_value": 0, "max_value": 1}}]),
    text_obj("ProgressText", (80, 30), (120, -180), font=18),
    obj("CompletedMark", [rect((40, 40), (120, -180)), image(sprite="sprites/menus/badge")]),
    obj("UnlockedOverlay", [rect((320, 420)), image(color=[1, 1, 1, 0])]),
    obj("LockedOverlay", [rect((320, 420)), image(color=[0, 0, 0, 0.6], sprite="sprites/menus/lock")],
        active=False)])})

# --- Stage select menu -----------------------------------------------------------------------
S = "StageSelectMenu"
write("prefabs/menus/stage_select_menu", {"prefab": obj(S, [
    rect((1800, 900)),
    {"type": "StageSelectMenu", "fields": {
        "card_prefab": asset("prefabs/menus/stage_card"), "card_parent": ref(S + "/Cards/Content"),
        "card_group": ref(S + "/Cards/Content"), "card_navigator": ref(S + "/Cards"),
        "preview_card": ref(S + "/StagePreview"), "row_prefab": asset("prefabs/menus/leaderboard_row"),
        "row_parent": ref(S + "/Rows/Content"), "row_navigator": ref(S + "/Rows"),
        "mode_object_0": ref(S + "/ModeBest"), "mode_object_1": ref(S + "/ModeSecond"),
        "mode_object_2": ref(S + "/ModeBoth"), "board_dropdown": ref(S + "/Board"),
        "constellation_panel": ref(S + "/Constellations"), "stats_panel": ref(S + "/Stats"),
        "music_panel": ref(S + "/Music")}}], [
    # The card strip across the top (it scrolls sideways past the fifth card); below it, side by side
    # and clear of the strip and of each other: the preview, the stats, the board and its rows, and the
    # constellation and music panels (the scene's continue button stands at the bottom right).
    scroll_list(S + "/Cards", (1800, 420), "HorizontalLayoutGroup", group=True, pos=(0, 240)),
    {"name": "StagePreview", "prefab": "prefabs/menus/stage_card",
     "components": [{"type": "RectTransform", "fields": {"size_delta": [480, 460], "anchored_position": [-660, -220]}},
                    {"type": "Toggle", "fields": {"interactable": False}}]},
    obj("Board", [rect((320, 48), (180, -14)),
                  {"type": "TMP_Dropdown", "fields": {"caption_text": ref(S + "/Board/Caption")}}],
        [text_obj("Caption", (300, 48), font=22)]),
    scroll_list(S + "/Rows", (560, 390), "VerticalLayoutGroup", pos=(300, -245)),
    obj("ModeBest", [rect((40, 40), (380, -14)), image()], active=False),
    obj("ModeSecond", [rect((40, 40), (420, -14)), image()], active=False),
    obj("ModeBoth", [rect((40, 40), (460, -14)), image()], active=False),
    meta_pages.stage_constellation_panel(S + "/Constellations", (280, 200), (760, -80)),
    obj("Stats", [rect((400, 460), (-200, -220)), {"type": "StatsPanel", "fields": {
        "row_prefab": asset("prefabs/hud/stat_row"), "row_parent": ref(S + "/Stats/Rows")}}],
        [obj("Rows", [rect((400, 460)), {"type": "VerticalLayoutGroup", "fields": {"spacing": 2}}])]),
    meta_pages.music_panel(S + "/Music", (280, 200), (760, -300), True)])})

# --- Starting-weapon entry -------------------------------------------------------------------
W = "StartWeaponEntry"
write("prefabs/menus/start_weapon_entry", {"prefab": obj(W, [
    rect((140, 160)), image(sprite=NORMAL),
    {"type": "Button", "fields": {"target_graphic": ref(W), "on_click": call(W, "OnClick")}},
    {"type": "StartWeaponEntry", "fields": {
        "icon": ref(W + "/Content/Icon"), "name_text": ref(W + "/Content/Name"), "button": ref(W),
        "locked_overlay": ref(W + "/LockedOverlay"), "content": ref(W + "/Content"),
        "normal_sprite": asset(NORMAL), "highlighted_sprite": asset(HIGHLIGHTED)}}], [
    obj("Content", [rect((140, 160))], [obj("Icon", [rect((96, 96), (0, 20)), image()]),
                                         text_obj("Name", (140, 40), (0, -55), font=18)]),
    obj("LockedOverlay", [rect((140, 160)), image(color=[0, 0, 0, 0.7], sprite="sprites/menus/lock")],
        active=False)])})

# --- Character entry of the selection panel --------------------------------------------------
E = "SelectionCharacterEntry"
write("prefabs/menus/selection_character_entry", {"prefab": obj(E, [
    rect((200, 260)), image(sprite=NORMAL),
    {"type": "Button", "fields": {"target_graphic": ref(E), "on_click": call(E, "OnClick")}},
    {"type": "SelectionCharacterEntry", "fields": {
        "portrait": ref(E + "/Portrait"), "name_text": ref(E + "/Name"), "title_text": ref(E + "/Title"),
        "button": ref(E), "normal_sprite": asset(NORMAL), "highlighted_sprite": asset(HIGHLIGHTED)}}], [
    obj("Portrait", [rect((180, 180), (0, 30)), image(sprite="sprites/menus/portrait_frame")]),
    text_obj("Name", (200, 36), (0, -80), font=24),
    text_obj("Title", (200, 30), (0, -112), font=18)])})

# --- Loadout item entry ----------------------------------------------------------------------
L = "LoadoutItemEntry"
write("prefabs/menus/loadout_item_entry", {"prefab": obj(L, [
    rect((96, 96)), image(sprite=NORMAL),
    {"type": "Button", "fields": {"target_graphic": ref(L), "on_click": call(L, "OnClick")}},
    {"type": "LoadoutItemEntry", "fields": {
        "icon": ref(L + "/Icon"), "count_text": ref(L + "/Count"), "all_equipped_overlay": ref(L + "/AllEquipped")}}], [
    obj("Icon", [rect((80, 80)), image()]),
    text_obj("Count", (40, 30), (30, -30), font=18),
    obj("AllEquipped", [rect((96, 96)), image(color=[0, 0, 0, 0.6])], active=False)])})


# --- Weapon detail (the selection panel's weapon page, the character page's purchase) --------
D = "WeaponDetail"
DETAIL_STAT_ROWS = 8
DETAIL_UPGRADE_ROWS = 5


def detail_row(path, pos):
    """One row of the weapon detail: a label on the left, a value on the right."""
    name = path.split("/")[-1]
    return obj(name, [rect((400, 20), pos), {"type": "StatRowWidget", "fields": {
        "label_text": ref(path + "/Label"), "value_text": ref(path + "/Value")}}], [
        text_obj("Label", (280, 20), (-60, 0), font=15), text_obj("Value", (110, 20), (140, 0), font=15)], active=False)


write("prefabs/menus/weapon_detail", {"prefab": obj(D, [
    rect((420, 560)), image(sprite="sprites/menus/card_frame"),
    {"type": "ItemDetailPanel", "fields": {
        "icon_image": ref(D + "/Icon"), "title_text": ref(D + "/Title"), "header_text": ref(D + "/Header"),
        "price_text": ref(D + "/Price"),
        "stat_rows": [ref(f"{D}/Stats/Row{i}") for i in range(DETAIL_STAT_ROWS)],
        "upgrade_rows": [ref(f"{D}/Upgrades/Row{i}") for i in range(DETAIL_UPGRADE_ROWS)],
        "description_box": ref(D + "/Description"), "slot_row": ref(D + "/SlotRow"),
        "buy_button": ref(D + "/Buy"), "buy_extra": ref(D + "/BuyExtra"),
        "lower_level_object": ref(D + "/LowerLevel")}}], [
    # Top to bottom: icon, name and level, header, stat rows, upgrade rows, the extra-slot row, the
    # level's description, the price and the buy button.
    obj("Icon", [rect((80, 80), (0, 225)), image()]),
    text_obj("Title", (400, 36), (0, 160), font=26),
    text_obj("Header", (400, 26), (0, 128), font=20),
    obj("Stats", [rect((400, 160))], [detail_row(f"{D}/Stats/Row{i}", (0, 96 - 20 * i)) for i in range(DETAIL_STAT_ROWS)]),
    obj("Upgrades", [rect((400, 100))],
        [detail_row(f"{D}/Upgrades/Row{i}", (0, -66 - 20 * i)) for i in range(DETAIL_UPGRADE_ROWS)]),
    detail_row(f"{D}/SlotRow", (0, -168)),
    text_obj("Description", (400, 28), (0, -196), font=15),
    text_obj("Price", (160, 40), (-100, -240), font=22),
    obj("Buy", [rect((160, 44), (80, -240)), image(sprite=NORMAL), {"type": "Button"}],
        [text_obj("Label", (160, 44), key="weapon_detail_buy", font=22)], active=False),
    obj("BuyExtra", [rect((40, 40), (180, -240)), image()], active=False),
    obj("LowerLevel", [rect((40, 40), (-180, 160)), image()], active=False)])})

# --- Selection panel -------------------------------------------------------------------------
P = "SelectionPanel"


def page(name, children, active=False):
    return obj(name, [rect((1400, 800))], children, active=active)


write("prefabs/menus/selection_panel", {"prefab": obj(P, [
    rect((1800, 900)),
    {"type": "SelectionPanel", "fields": {
        "panel_root": ref(P), "character_page": ref(P + "/CharacterPage"), "weapon_page": ref(P + "/WeaponPage"),
        "loadout_page": ref(P + "/LoadoutPage"), "default_selectable": ref(P + "/Next"),
        "portrait_image": ref(P + "/CharacterPage/Portrait"), "weapon_image": ref(P + "/WeaponPage/WeaponImage"),
        "second_portrait_image": ref(P + "/Summary/Portrait"), "currency_counter": ref(P + "/CharacterPage/Currency"),
        "level_text": ref(P + "/CharacterPage/Level"), "name_text": ref(P + "/CharacterPage/Name"),
        "text_2": ref(P + "/CharacterPage/Text2"), "loadout_title_text": ref(P + "/LoadoutPage/Title"),
        "weapon_name_text": ref(P + "/WeaponPage/WeaponName"), "text_4": ref(P + "/CharacterPage/Text4"),
        "text_5": ref(P + "/CharacterPage/Text5"), "requirement_text": ref(P + "/CharacterPage/Requirement"),
        "text_7": ref(P + "/CharacterPage/Text7"), "empty_loadout_message": ref(P + "/LoadoutPage/Empty"),
        "page_title_text": ref(P + "/PageTitle"), "item_detail": ref(P + "/LoadoutPage/ItemDetail"),
        "weapon_detail": ref(P + "/WeaponPage/WeaponDetail"), "upgrade_badge_a": ref(P + "/UpgradeBadgeA"),
        "upgrade_badge_b": ref(P + "/UpgradeBadgeB"), "weapon_badge": ref(P + "/WeaponBadge"),
        "character_entry_parent": ref(P + "/CharacterPage/Entries"),
        "character_entry_prefab": asset("prefabs/menus/selection_character_entry"),
        "roster": [0, 1, 2, 3, 4, 5], "continue_button": ref(P + "/CharacterPage/Continue"),
        "extra_object": ref(P + "/CharacterPage/Extra"), "fallback_selectable": ref(P + "/Back"),
        "weapon_entry_parent": ref(P + "/WeaponPage/Entries"),
        "weapon_entry_prefab": asset("prefabs/menus/start_weapon_entry"), "weapon_order": [],
        "loadout_slot_images": [ref(P + "/LoadoutPage/Slots/Slot0"), ref(P + "/LoadoutPage/Slots/Slot1"),
                                ref(P + "/LoadoutPage/Slots/Slot2")],
        "loadout_entry_parent": ref(P + "/LoadoutPage/Entries"),
        "loadout_entry_prefab": asset("prefabs/menus/loadout_item_entry"), "stage_card": ref(P + "/Stage"),
        **character_models.fields(write, ref, asset, P)}}], [
    character_models.models(asset),
    text_obj("PageTitle", (600, 60), (0, 420), font=36),
    page("CharacterPage", [
        obj("Entries", [rect((1300, 280), (0, 200)), {"type": "HorizontalLayoutGroup", "fields": {"spacing": 12}}]),
        obj("Portrait", [rect((300, 300), (-450, -150)), image(sprite="sprites/menus/portrait_frame")]),
        text_obj("Name", (500, 50), (0, -60), font=36),
        text_obj("Text2", (500, 40), (0, -110), font=24),
        text_obj("Text4", (500, 40), (0, -150), font=20),
        text_obj("Text5", (500, 40), (0, -190), font=20),
        text_obj("Requirement", (500, 60), (0, -240), font=20),
        text_obj("Text7", (500, 40), (0, -290), font=20),
        text_obj("Level", (200, 40), (450, -60), font=24),
        obj("Currency", [rect((200, 40), (450, -110)), text("", 24), {"type": "CurrencyCounter"}]),
        obj("Extra", [rect((200, 40), (450, -160)), image()]),
        obj("Continue", [rect((240, 60), (450, -300)), image(sprite=NORMAL), {"type": "Button"}],
            [text_obj("Label", (240, 60), key="selection_continue", font=24)])]),
    page("LoadoutPage", [
        text_obj("Title", (600, 50), (0, 320), font=30),
        # Clear of the stage card at the panel's top left, whose overlays reach past its frame.
        obj("Entries", [rect((900, 500), (-130, 0)), {"type": "GridLayoutGroup", "fields": {"cell_size": [96, 96],
                                                                                              "spacing": [8, 8]}}]),
        obj("Empty", [rect((600, 60), (-200, 0)), text("selection_loadout_empty", 24)], active=False),
        obj("Slots", [rect((320, 100), (450, 250)), {"type": "HorizontalLayoutGroup", "fields": {"spacing": 8}}],
            [obj(f"Slot{i}", [rect((96, 96)), image()]) for i in range(3)]),
        obj("ItemDetail", [rect((400, 500), (450, -100)), {"type": "LoadoutItemDetail", "fields": {
            "root": ref(P + "/LoadoutPage/ItemDetail/Root"), "name_text": ref(P + "/LoadoutPage/ItemDetail/Root/Name"),
            "description_text": ref(P + "/LoadoutPage/ItemDetail/Root/Description"),
            "icon": ref(P + "/LoadoutPage/ItemDetail/Root/Icon"),
            "equip_button": ref(P + "/LoadoutPage/ItemDetail/Root/Equip"),
            "unequip_button": ref(P + "/LoadoutPage/ItemDetail/Root/Unequip")}}],
            [obj("Root", [rect((400, 500))], [
                obj("Icon", [rect((128, 128), (0, 150)), image()]),
                text_obj("Name", (380, 40), (0, 50), font=26),
                text_obj("Description", (380, 160), (0, -60), font=18),
                obj("Equip", [rect((180, 50), (-100, -200)), image(sprite=NORMAL), {"type": "Button"}],
                    [text_obj("Label", (180, 50), key="loadout_equip", font=22)]),
                obj("Unequip", [rect((180, 50), (100, -200)), image(sprite=NORMAL), {"type": "Button"}],
                    [text_obj("Label", (180, 50), key="loadout_unequip", font=22)])], active=False)])]),
    page("WeaponPage", [
        obj("Entries", [rect((900, 700), (-250, 0)), {"type": "GridLayoutGroup", "fields": {"cell_size": [140, 160],
                                                                                              "spacing": [8, 8]}}]),
        obj("WeaponImage", [rect((128, 128), (450, 300)), image()]),
        text_obj("WeaponName", (400, 40), (450, 220), font=26),
        {"name": "WeaponDetail", "prefab": "prefabs/menus/weapon_detail", "active": False,
         "components": [rect((420, 560), (450, -80))]}]),
    {"name": "Stage", "prefab": "prefabs/menus/stage_card",
     "components": [{"type": "RectTransform", "fields": {"size_delta": [240, 320], "anchored_position": [-760, 300]}},
                    {"type": "Toggle", "fields": {"interactable": False}}]},
    obj("Summary", [rect((300, 80), (760, 420))], [obj("Portrait", [rect((64, 64)), image()])]),
    obj("UpgradeBadgeA", [rect((24, 24), (-200, 420)), image(sprite="sprites/menus/badge")], active=False),
    obj("UpgradeBadgeB", [rect((24, 24), (200, 420)), image(sprite="sprites/menus/badge")], active=False),
    obj("WeaponBadge", [rect((24, 24), (300, 420)), image(sprite="sprites/menus/badge")], active=False),
    obj("Back", [rect((220, 60), (-760, -400)), image(sprite=NORMAL),
                 {"type": "Button", "fields": {"on_click": call(P, "Back")}}],
        [text_obj("Label", (220, 60), key="selection_back", font=24)]),
    obj("Next", [rect((220, 60), (760, -400)), image(sprite=NORMAL),
                 {"type": "Button", "fields": {"on_click": call(P, "Next")}}],
        [text_obj("Label", (220, 60), key="selection_next", font=24)])])})

# --- Character cell and prestige level row ---------------------------------------------------
G = "CharacterCell"
write("prefabs/menus/character_cell", {"prefab": obj(G, [
    rect((180, 240)), image(sprite=NORMAL), {"type": "Button", "fields": {"target_graphic": ref(G)}},
    {"type": "CharacterCell", "fields": {
        "name_text": ref(G + "/Name"), "portrait": ref(G + "/UnlockedLook/Portrait"), "highlight": ref(G + "/Highlight"),
        "normal": ref(G + "/Normal"), "button": ref(G), "unlocked_look": ref(G + "/UnlockedLook"),
        "locked_look": ref(G + "/LockedLook"), "owned_mark": ref(G + "/OwnedMark"), "percent_text": ref(G + "/Percent"),
        "progress_bar": ref(G + "/Bar"), "bar_end": ref(G + "/Bar/End")}}], [
    obj("Highlight", [rect((180, 240)), image(sprite=HIGHLIGHTED)]),
    obj("Normal", [rect((180, 240)), image(sprite=NORMAL)]),
    obj("UnlockedLook", [rect((180, 180), (0, 30))], [obj("Portrait", [rect((160, 160)), image()])]),
    obj("LockedLook", [rect((180, 180), (0, 30)), image(color=[0, 0, 0, 0.7], sprite="sprites/menus/lock")],
        active=False),
    obj("OwnedMark", [rect((32, 32), (70, 100)), image(sprite="sprites/menus/badge")]),
    text_obj("Name", (180, 30), (0, -75), font=18),
    text_obj("Percent", (80, 24), (50, -105), font=16),
    obj("Bar", [rect((160, 10), (0, -110)), image(sprite="sprites/menus/bar_fill", filled=True)],
        [obj("End", [rect((6, 12)), image()])])])})

Q = "PrestigeLevelRow"
write("prefabs/menus/prestige_level_row", {"prefab": obj(Q, [
    rect((520, 72)), image(sprite="sprites/menus/row_background"),
    {"type": "PrestigeLevelRow", "fields": {
        "title_text": ref(Q + "/Title"), "description_text": ref(Q + "/Description"),
        "progress_bar": ref(Q + "/Progress/Bar"), "progress_text": ref(Q + "/Progress/Text"),
        "locked_overlay": ref(Q + "/Locked"), "progress_group": ref(Q + "/Progress"), "toggle": ref(Q + "/Toggle")}}], [
    text_obj("Title", (80, 72), (-220, 0), font=28),
    text_obj("Description", (300, 72), (-20, 0), font=18),
    obj("Progress", [rect((120, 72), (200, 0))], [
        obj("Bar", [rect((110, 12), (0, -10)), {"type": "Slider", "fields": {"min_value": 0, "max_value": 1}}]),
        text_obj("Text", (110, 30), (0, 15), font=16)]),
    obj("Locked", [rect((520, 72)), image(color=[0, 0, 0, 0.5])]),
    obj("Toggle", [rect((48, 48), (230, 0)), image(sprite="sprites/menus/card_check"),
                   {"type": "Toggle", "fields": {"on_value_changed": call(Q, "OnToggleChanged")}}], active=False)])})

# --- Variant A character page ----------------------------------------------------------------
A = "CharacterPageA"
write("prefabs/menus/character_page_a", {"prefab": obj(A, [rect((1800, 900))], [
    obj("Cells", [rect((1000, 800), (-380, 0)), {"type": "GridLayoutGroup", "fields": {"cell_size": [180, 240],
                                                                                        "spacing": [10, 10]}}]),
    obj("Detail", [rect((640, 860), (560, 0)), image(sprite="sprites/menus/card_frame")], [
        text_obj("Name", (600, 50), (0, 380), font=34),
        text_obj("Weapon", (600, 36), (0, 330), font=22),
        text_obj("Description", (600, 140), (0, 230), font=18),
        obj("Extra", [rect((200, 40), (0, 150)), image()], active=False),
        obj("Bars", [rect((600, 160), (0, 60)), {"type": "VerticalLayoutGroup", "fields": {"spacing": 8}}],
            [obj(f"Bar{i}", [rect((580, 24)), {"type": "Slider", "fields": {"min_value": 0, "max_value": 1}}])
             for i in range(4)]),
        obj("PrestigeCards", [rect((600, 240), (0, -140)), {"type": "VerticalLayoutGroup", "fields": {"spacing": 6}}],
            [{"name": f"Level{i + 1}", "prefab": "prefabs/menus/prestige_level_row"} for i in range(3)]),
        obj("Select", [rect((260, 64), (0, -380)), image(sprite=NORMAL), {"type": "Button"}],
            [text_obj("Label", (260, 64), key="character_select", font=26)])], active=False),
    {"name": "WeaponDetail", "prefab": "prefabs/menus/weapon_detail",
     "components": [rect((420, 560), (560, 0))]}])})

# --- Mode page and cards ---------------------------------------------------------------------
write("prefabs/menus/mode_card_marker", {"prefab": obj("ModeCardMarker", [
    rect((32, 32)), image(sprite="sprites/menus/marker"),
    {"type": "ModeCardMarker", "fields": {"icon": ref("ModeCardMarker")}}])})

M = "ModeCard"
write("prefabs/menus/mode_card", {"prefab": obj(M, [
    rect((900, 110)), image(sprite="sprites/menus/card_frame"),
    {"type": "Toggle", "fields": {"target_graphic": ref(M), "graphic": ref(M + "/Check"),
                                  "on_value_changed": call(M, "OnToggleChanged")}},
    {"type": "ModeCard", "fields": {
        "progress_bar": ref(M + "/Bar"), "percent_text": ref(M + "/Percent"), "completed_behaviour": ref(M + "/Completed"),
        "toggle": ref(M), "locked_look_a": ref(M + "/LockedA"), "locked_look_b": ref(M + "/LockedB"),
        "status_text": ref(M + "/Status"), "lock_text": ref(M + "/Lock"), "play_count_text": ref(M + "/PlayCount"),
        "unlocked_look": ref(M + "/Unlocked"), "marker_parent": ref(M + "/Markers"),
        "marker_area": ref(M + "/Markers")}}], [
    obj("Check", [rect((900, 110)), image(sprite="sprites/menus/card_check")]),
    text_obj("Status", (420, 40), (-200, 25), key="mode_card_status", font=28),
    obj("Lock", [rect((420, 30), (-200, -20)), text("", 18)]),
    text_obj("PlayCount", (200, 30), (250, 25), font=18),
    text_obj("Percent", (100, 30), (380, -25), font=18),
    obj("Completed", [rect((40, 40), (380, -25)), image(sprite="sprites/menus/badge")]),
    obj("Bar", [rect((300, 12), (200, -40)), image(sprite="sprites/menus/bar_fill", filled=True)]),
    obj("Unlocked", [rect((900, 110)), image(color=[1, 1, 1, 0])]),
    obj("LockedA", [rect((900, 110)), image(color=[0, 0, 0, 0.6])], active=False),
    obj("LockedB", [rect((48, 48), (-400, 0)), image(sprite="sprites/menus/lock")], active=False),
    obj("Markers", [rect((300, 36), (200, 5)), {"type": "HorizontalLayoutGroup", "fields": {"spacing": 4}}],
        active=False)])})

# Mode kinds in rank order; each card needs the one before it.
MODES = [3, 5, 4, 6, 8, 7, 9]
O = "ModePage"
cards = []
for i, kind in enumerate(MODES):
    cards.append({"name": f"Mode{kind}", "prefab": "prefabs/menus/mode_card",
                  "components": [{"type": "ModeCard", "fields": {"mode_kind": kind,
                                                                 "required_mode_kind": MODES[i - 1] if i else 0,
                                                                 "run_scene_name": MODE_LEVELS[kind]}}]})
write("prefabs/menus/mode_page", {"prefab": obj(O, [rect((1800, 900))], [
    obj("Frame", [rect((1000, 880), (-300, 0)), image(sprite="sprites/menus/card_frame")], active=False),
    obj("Cards", [rect((920, 860), (-300, 0)), {"type": "VerticalLayoutGroup", "fields": {"spacing": 10}},
                  {"type": "ToggleGroup", "fields": {"allow_switch_off": False}}], cards),
    obj("Constellation", [rect((560, 400), (560, 150))], [
        obj("Info", [rect((560, 300))], [obj("Icon", [rect((96, 96), (0, 90)), image()])]),
        text_obj("Name", (540, 40), (0, -40), font=28),
        text_obj("Description", (540, 100), (0, -110), font=18),
        obj("NoneA", [rect((96, 96), (0, 90)), image(sprite="sprites/menus/lock")]),
        obj("NoneB", [rect((200, 30), (0, -170)), text("mode_page_no_constellation_hint", 18)])]),
    obj("SideList", [rect((560, 300), (560, -260)), {"type": "ScrollRect", "fields": {"content": ref(O + "/SideList")}},
                     {"type": "MenuListNavigator", "fields": {}}]),
    obj("StartHints", [rect((300, 60), (560, -400))],
        [obj("Hint0", [rect((60, 60), (-60, 0)), image()]), obj("Hint1", [rect((60, 60), (60, 0)), image()])])])})
