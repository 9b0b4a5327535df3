"""The main menu's pages between runs: the permanent upgrades, the achievement list, the unlock list
and its popup, the constellation panels, the collection and the music discs; and the prefabs their
lists are made of. Used by generate_menu_scenes.py (the pages in both menu scenes) and by
generate_menu_prefabs.py (the stage select's constellation and music panels)."""
from settings_screen import button, plain, rect, ref, text


def obj_ref(path):
    return {"object": path}


def asset(p):
    return {"asset": p}


def image(name, oid=None, x=0, y=0, w=64, h=64, active=True, raycast=False, sprite=None, color=None):
    fields = {"raycast_target": raycast}
    if sprite:
        fields["sprite"] = asset(sprite)
    if color:
        fields["color"] = color
    return plain(name, oid, x, y, w, h, active=active, components=[{"type": "Image", "fields": fields}])


def label(name, value, x, y, w=300, h=40, oid=None, size=24, raycast=False):
    o = text(name, value, x, y, w, h, oid=oid, size=size)
    if raycast:
        o["components"][1]["fields"]["raycast_target"] = True
    return o


def calls(target, message, arg=None, by_path=False):
    c = {"target": obj_ref(target) if by_path else ref(target), "message": message}
    if arg is not None:
        c["arg"] = arg
    return [c]


def grid(name, oid, x, y, w, h, cell=(96, 96), toggles=True):
    components = [{"type": "GridLayoutGroup", "fields": {"cell_size": list(cell), "spacing": [8, 8],
                                                          "padding": {"left": 4, "right": 4, "top": 4, "bottom": 4}}}]
    if toggles:
        components.append({"type": "ToggleGroup", "fields": {"allow_switch_off": True}})
    return plain(name, oid, x, y, w, h, components=components)


def scroll_list(name, oid, content_oid, x, y, w, h, navigator=True):
    components = [{"type": "ScrollRect", "fields": {"content": ref(content_oid)}}]
    if navigator:
        components.append({"type": "MenuListNavigator", "fields": {"scrollRect": ref(oid)}})
    return plain(name, oid, x, y, w, h, components=components, children=[
        plain("Content", content_oid, 0, 0, w, h, components=[{"type": "VerticalLayoutGroup", "fields": {"spacing": 6}}])])


def dropdown(name, oid, x, y, w=320, h=48):
    return {"name": name, "id": oid, "components": [
        rect(x, y, w, h), {"type": "Image"}, {"type": "TMP_Dropdown", "fields": {"caption_text": ref(oid + "_caption")}}],
        "children": [text("Caption", "", 0, 0, w - 20, h, oid=oid + "_caption")]}


# --- Prefabs --------------------------------------------------------------------------------

META_SPRITES = ["upgrade_card", "upgrade_frame", "lock", "badge", "reward_points", "reward_claimed",
                "highlight_locked", "highlight_unlocked", "cell_frame", "cell_locked", "rarity_0", "rarity_1",
                "rarity_2", "rarity_3", "rarity_4", "rarity_5", "disc_play", "disc_play_hover", "disc_stop",
                "disc_stop_hover", "checkmark"]


def sprite(name):
    return "sprites/menus/meta_" + name


def swap_sprites():
    # Sprites 0..5: stopped highlight, (unused), playing, (unused), playing highlight, stopped.
    names = ["disc_play_hover", "disc_play", "disc_stop", "disc_stop", "disc_stop_hover", "disc_play"]
    return [asset(sprite(n)) for n in names]


def row_prefab():
    """One row of the unlock and achievement lists, and the unlock popup's embedded row."""
    r = "UnlockRow"

    def part(name, which, x, icon_active=False):
        return plain(name, None, x, 0, 64, 64, active=icon_active, components=[
            {"type": "Image", "fields": {"raycast_target": True}},
            {"type": "UnlockEntryHoverPart", "fields": {"entry": obj_ref(r), "part": which}}])

    fields = {
        "name_text": obj_ref(r + "/Name"), "description_text": obj_ref(r + "/Requirement"),
        "progress_text": obj_ref(r + "/Progress"), "progress_bar": obj_ref(r + "/Bar"),
        "bar_fill": obj_ref(r + "/Bar/Fill"), "in_progress_color": [1, 0.85, 0.35, 1], "finished_color": [0.4, 1, 0.4, 1],
        "weapon_icon": obj_ref(r + "/Reward/Weapon"), "constellation_icon": obj_ref(r + "/Reward/Constellation"),
        "run_item_icon": obj_ref(r + "/Reward/RunItem"), "stage_icon": obj_ref(r + "/Reward/Stage"),
        "character_icon": obj_ref(r + "/Reward/Character"),
        "highlight_a": obj_ref(r + "/HighlightA"), "highlight_b": obj_ref(r + "/HighlightB"),
        "highlight_a_sprites": [asset(sprite("highlight_locked")), asset(sprite("highlight_unlocked"))],
        "highlight_b_sprites": [asset(sprite("highlight_locked")), asset(sprite("highlight_unlocked"))],
        "label_text": obj_ref(r + "/Label"),
        "unclaimed_amount_text": obj_ref(r + "/Reward/Unclaimed"), "claimed_amount_text": obj_ref(r + "/Reward/Claimed"),
        "unclaimed_mark": obj_ref(r + "/Reward/UnclaimedMark"), "claimed_mark": obj_ref(r + "/Reward/ClaimedMark"),
        "kind_3_mark": obj_ref(r + "/Reward/MarkReward"),
    }
    reward = plain("Reward", None, 360, 0, 120, 80, components=[
        {"type": "Image", "fields": {"raycast_target": True, "color": [1, 1, 1, 0]}},
        {"type": "UnlockEntryHoverPart", "fields": {"entry": obj_ref(r), "part": 0}}], children=[
        part("Weapon", 0, 0), part("Constellation", 1, 0), part("RunItem", 0, 0), part("Stage", 0, 0),
        part("Character", 0, 0),
        text("Unclaimed", "", 0, 0, 100, 40, size=20), text("Claimed", "", 0, 0, 100, 40, size=20),
        image("UnclaimedMark", None, 40, 20, 20, 20, active=False, sprite=sprite("reward_points")),
        image("ClaimedMark", None, 40, 20, 20, 20, active=False, sprite=sprite("reward_claimed")),
        image("MarkReward", None, 0, 0, 48, 48, active=False, sprite=sprite("badge"))])
    for child in reward["children"][:5]:
        child["active"] = False
    for child in reward["children"][5:7]:
        child["active"] = False
    requirement = label("Requirement", "", -80, -18, 480, 36, size=18, raycast=True)
    requirement["components"].append({"type": "UnlockEntryHoverPart", "fields": {"entry": obj_ref(r), "part": 2}})
    return {"prefab": {"name": r, "components": [
        rect(0, 0, 900, 90), {"type": "Image"}, {"type": "Button"}, {"type": "UnlockListEntry", "fields": fields}],
        "children": [
            image("HighlightA", None, 0, 0, 900, 90, color=[1, 1, 1, 0.3]),
            image("HighlightB", None, 0, 0, 900, 90, color=[1, 1, 1, 0.3]),
            text("Name", "", -80, 18, 480, 36, size=24), requirement, text("Label", "", -380, 18, 120, 36, size=18),
            {"name": "Bar", "components": [rect(220, 0, 180, 14), {"type": "Slider", "fields": {"min_value": 0, "max_value": 1}}],
             "children": [image("Fill", None, 0, 0, 180, 14)]},
            text("Progress", "", 220, -24, 180, 30, size=18), reward]}}


def upgrade_card_prefab():
    c = "UpgradeCard"
    return {"prefab": {"name": c, "components": [
        rect(0, 0, 220, 100), {"type": "Image", "fields": {"sprite": asset(sprite("upgrade_card"))}}, {"type": "Button"},
        {"type": "SelectableNavigation", "fields": {"target": obj_ref(c), "autoNeighbours": True, "findUp": True,
                                                     "findDown": True, "findLeft": True, "findRight": True}},
        {"type": "MetaUpgradeShopCard", "fields": {
            "navigation": obj_ref(c), "label_text": obj_ref(c + "/Label"), "price_text": obj_ref(c + "/Price/Text"),
            "level_text": obj_ref(c + "/Level"), "new_badge": obj_ref(c + "/NewBadge"),
            "selection_frame": obj_ref(c + "/Frame"), "price_group": obj_ref(c + "/Price")}}],
        "children": [
            text("Label", "", 0, 24, 200, 36, size=20), text("Level", "", -50, -24, 100, 30, size=18),
            plain("Price", None, 60, -24, 80, 30, children=[text("Text", "", 0, 0, 80, 30, size=18)]),
            image("NewBadge", None, 96, 40, 20, 20, active=False, sprite=sprite("badge")),
            image("Frame", None, 0, 0, 228, 108, active=False, sprite=sprite("upgrade_frame"))]}}


def cell_children(new_label=True):
    children = [image("Frame", None, 0, 0, 96, 96, sprite=sprite("cell_frame")), image("Icon", None, 0, 0, 80, 80),
                image("Locked", None, 0, 0, 96, 96, active=False, sprite=sprite("cell_locked"))]
    if new_label:
        children += [text("NewShadow", "", 31, 35, 60, 24, size=16), text("New", "", 30, 36, 60, 24, size=16)]
    return children


def entry_cell_prefab(name, ctype, key_field, extra=None):
    c = name
    fields = {"icon": obj_ref(c + "/Icon"), "locked_overlay": obj_ref(c + "/Locked"), "toggle": obj_ref(c),
              "new_label": obj_ref(c + "/New"), "new_label_shadow": obj_ref(c + "/NewShadow")}
    if ctype != "CollectionBestiaryCell":
        fields["frame"] = obj_ref(c + "/Frame")
    fields.update(extra or {})
    children = cell_children()
    if ctype == "CollectionItemCell":
        children.append(image("NewBadge", None, 36, 36, 16, 16, active=False, sprite=sprite("badge")))
        fields["new_badge"] = obj_ref(c + "/NewBadge")
    return {"prefab": {"name": c, "components": [
        rect(0, 0, 96, 96), {"type": "Image", "fields": {"color": [1, 1, 1, 0.2]}},
        {"type": "Toggle", "fields": {"interactable": False}}, {"type": ctype, "fields": fields}],
        "children": children}}


def constellation_cell_prefab():
    c = "MenuConstellationCell"
    return {"prefab": {"name": c, "components": [
        rect(0, 0, 96, 96), {"type": "Image", "fields": {"color": [1, 1, 1, 0.2]}},
        {"type": "Toggle", "fields": {"interactable": False}},
        {"type": "UIButtonSounds", "fields": {"button": obj_ref(c)}},
        {"type": "CollectionCell", "fields": {
            "icon": obj_ref(c + "/Icon"), "new_badge": obj_ref(c + "/NewBadge"), "checkmark": obj_ref(c + "/Check"),
            "new_label": obj_ref(c + "/NewBadge/New"), "new_label_shadow": obj_ref(c + "/NewBadge/NewShadow"),
            "toggle": obj_ref(c), "active_icon": obj_ref(c + "/Active")}}],
        "children": [
            image("Icon", None, 0, 0, 80, 80), image("Active", None, 30, -30, 28, 28, active=False),
            image("Check", None, -30, -30, 24, 24, active=False, sprite=sprite("checkmark")),
            plain("NewBadge", None, 30, 36, 60, 24, active=False, children=[
                text("NewShadow", "", 1, -1, 60, 24, size=16), text("New", "", 0, 0, 60, 24, size=16)])]}}


def disc_entry_prefab():
    d = "MusicDiscEntry"
    return {"prefab": {"name": d, "components": [
        rect(0, 0, 420, 56), {"type": "Image"},
        {"type": "Button", "fields": {"on_click": [{"target": obj_ref(d), "message": "OnClick"}]}},
        {"type": "MusicDiscEntry", "fields": {
            "title_text": obj_ref(d + "/Title"), "time_text": obj_ref(d + "/Time"), "button": obj_ref(d),
            "playing_marker": obj_ref(d + "/Playing"), "icon": obj_ref(d + "/Icon")}}],
        "children": [
            {"name": "Icon", "components": [rect(-180, 0, 40, 40), {"type": "Image", "fields": {"raycast_target": False}},
                                            {"type": "SwapIcon", "fields": {"sprites": swap_sprites()}}]},
            text("Title", "", -20, 0, 260, 40, size=20), text("Time", "", 160, 0, 90, 40, size=18),
            image("Playing", None, 200, 0, 16, 16, active=False)]}}


def write_prefabs(write):
    for s in META_SPRITES:
        write(f"sprites/menus/meta_{s}_texture.json", {"asset": "Texture2D", "fields": {}})
        write(f"sprites/menus/meta_{s}.json", {"asset": "Sprite", "fields": {
            "texture": asset(f"sprites/menus/meta_{s}_texture"), "rect": [0, 0, 64, 64]}})
    write("prefabs/menus/unlock_row.json", row_prefab())
    write("prefabs/menus/upgrade_card.json", upgrade_card_prefab())
    write("prefabs/menus/collection_item_cell.json",
          entry_cell_prefab("CollectionItemCell", "CollectionItemCell", "item_id"))
    write("prefabs/menus/collection_weapon_cell.json",
          entry_cell_prefab("CollectionWeaponCell", "CollectionWeaponCell", "weaponary_key"))
    write("prefabs/menus/collection_bestiary_cell.json",
          entry_cell_prefab("CollectionBestiaryCell", "CollectionBestiaryCell", "bestiary_key"))
    write("prefabs/menus/constellation_cell.json", constellation_cell_prefab())
    write("prefabs/menus/music_disc_entry.json", disc_entry_prefab())


# --- The permanent-upgrade page ---------------------------------------------------------------

# Upgrade types by tier: tier 5 opens with the others before it; the prestige upgrade (19) is the
# last tier, which the page never locks.
UPGRADE_TIERS = [[2, 0, 1, 3, 4], [5, 6, 7, 8, 9], [10, 11, 12, 13, 14], [15, 16, 17, 18, 20],
                 [21, 22, 23, 24, 25], [26, 27, 28, 29], [19]]


def accept_button(message, oid):
    """A confirmation's accept button: it runs the menu's `message`, then closes the confirmation as
    the menu's Back does (the open confirmation goes first), so the page below takes clicks again."""
    b = button("Accept", "menu_confirm", -130, -80, message, oid=oid)
    b["components"][2]["fields"]["on_click"] += [{"target": ref("menu"), "message": "Back"}]
    return b


def upgrade_page():
    """The page's children and the menu's fields that point at them."""
    tiers, locks = [], []
    for t, types in enumerate(UPGRADE_TIERS):
        y = 380 - 120 * t
        cards = [{"prefab": "prefabs/menus/upgrade_card", "name": f"Card{k}", "id": f"upgrade_card_{k}",
                  "components": [{"type": "RectTransform", "fields": {"anchored_position": [-560 + 240 * i, 0]}},
                                 {"type": "MetaUpgradeShopCard", "fields": {"upgrade_type": k}}]}
                 for i, k in enumerate(types)]
        lock = plain("Lock", f"upgrade_lock_{t}", 0, 0, 1200, 100, active=False,
                     components=[{"type": "Image", "fields": {"sprite": asset(sprite("lock")), "color": [0, 0, 0, 0.6]}}],
                     children=[text("Text", "", 0, 0, 300, 40, oid=f"upgrade_lock_text_{t}")])
        tiers.append(plain(f"Tier{t}", None, -200, y, 1200, 110, children=cards + [lock]))
        locks.append(t)
    detail = plain("UpgradeDetailPanel", "upgrade_detail_panel", 640, 0, 480, 600, active=False,
                   components=[{"type": "Image"}], children=[
        text("Label", "", 0, 240, 440, 40, oid="upgrade_detail_label", size=28),
        text("Name", "", 0, 190, 440, 40, oid="upgrade_detail_name"),
        text("Description", "", 0, 100, 440, 120, oid="upgrade_detail_description", size=20),
        plain("LevelGroup", "upgrade_level_group", 0, -20, 440, 60, children=[
            text("MaxLevel", "", 0, 12, 440, 30, oid="upgrade_detail_level", size=20),
            text("Price", "", 0, -18, 200, 30, oid="upgrade_detail_price", size=20)]),
        image("Maxed", "upgrade_maxed_mark", 0, -20, 120, 40, active=False, sprite=sprite("badge")),
        button("Buy", "meta_upgrade_buy", 0, -180, "BuySelectedUpgrade", oid="upgrade_buy"),
        button("Close", "menu_close", 0, -250, "CloseUpgradeDetails", oid="upgrade_detail_close")])
    children = tiers + [
        text("PrestigeTitle", "", 0, 480, 600, 50, oid="prestige_title", size=32),
        button("Refund", "meta_upgrade_refund", 640, -420, "SecondaryAction", oid="upgrade_refund"),
        plain("PrestigePopup", "prestige_popup", 0, 0, 600, 300, active=False, components=[{"type": "Image"}], children=[
            text("Question", "meta_upgrade_prestige_question", 0, 60, 560, 80),
            accept_button("BuyUpgrade", "prestige_accept"),
            button("Cancel", "menu_back", 130, -80, "Back", oid="prestige_cancel")]),
        plain("RefundPopup", "refund_popup", 0, 0, 600, 300, active=False, components=[{"type": "Image"}], children=[
            text("Question", "meta_upgrade_refund_question", 0, 60, 560, 80),
            accept_button("RefundAllUpgrades", "refund_accept"),
            button("Cancel", "menu_back", 130, -80, "Back", oid="refund_cancel")]),
        plain("ThirdPopup", "third_upgrade_popup", active=False),
        plain("NavigationExtra", "upgrade_navigation_extra", -200, -480, 200, 50, components=[
            {"type": "SelectableNavigation", "fields": {"target": ref("upgrade_back")}}]),
        plain("HiddenInB", "upgrade_hidden_in_b"),
        button("UpgradeBack", "menu_back", -200, -480, "Back", oid="upgrade_back")]
    fields = {
        "upgrade_tiers": [[ref(f"upgrade_card_{k}") for k in types] for types in UPGRADE_TIERS],
        "upgrade_tier_locks": [ref(f"upgrade_lock_{t}") for t in locks],
        "upgrade_tier_lock_texts": [ref(f"upgrade_lock_text_{t}") for t in locks],
        "upgrade_detail_panel": ref("upgrade_detail_panel"), "upgrade_level_group": ref("upgrade_level_group"),
        "upgrade_price_text": ref("upgrade_detail_price"), "upgrade_maxed_mark": ref("upgrade_maxed_mark"),
        "upgrade_label_text": ref("upgrade_detail_label"), "upgrade_name_text": ref("upgrade_detail_name"),
        "upgrade_description_text": ref("upgrade_detail_description"), "upgrade_level_text": ref("upgrade_detail_level"),
        "prestige_title_text": ref("prestige_title"),
    }
    return children, detail, fields


# --- The achievement page (variant A) and the unlock list (variant B) -------------------------

def achievement_page():
    children = [
        dropdown("Filter", "achievement_filter", -300, 440),
        text("Count", "", 300, 440, 300, 40, oid="achievement_count"),
        scroll_list("List", "achievement_list", "achievement_rows", 0, -20, 940, 820),
        plain("RowTooltip", "achievement_row_tooltip", 0, 0, 360, 80, active=False, components=[
            {"type": "Image", "fields": {"raycast_target": False}},
            {"type": "TooltipPanel", "fields": {"boundsRect": ref("canvas"), "panelRect": ref("achievement_row_tooltip"),
                                                "text": ref("achievement_row_tooltip_text")}}],
              children=[text("Text", "", 0, 0, 340, 70, oid="achievement_row_tooltip_text", size=18)]),
        button("AchievementBack", "menu_back", 0, -480, "Back", oid="achievement_back")]
    children[0]["components"][2]["fields"]["on_value_changed"] = calls("menu", "FilterAchievements")
    fields = {
        "achievement_filter": ref("achievement_filter"), "achievement_row_prefab": asset("prefabs/menus/unlock_row"),
        "achievement_row_parent": ref("achievement_rows"), "achievement_list": ref("achievement_list"),
        "achievement_navigator": ref("achievement_list"), "achievement_count_text": ref("achievement_count"),
        "achievement_row_tooltips": [ref("achievement_row_tooltip")],
    }
    return children, fields


def unlock_list():
    """The unlock list's object (a screen of the menu, hidden until opened) for variant B."""
    o = plain("UnlockList", "unlock_list", 0, 0, 1920, 1080, active=False, components=[
        {"type": "Image", "fields": {"color": [0, 0, 0, 0.85]}},
        {"type": "UnlockListScreen", "fields": {
            "entry_prefab": asset("prefabs/menus/unlock_row"), "category_dropdown": ref("unlock_filter"),
            "counter_text": ref("unlock_counter"), "entry_parent": ref("unlock_rows"),
            "list_scroll_view": ref("unlock_scroll"), "list_navigator": ref("unlock_scroll"),
            "tooltip_panels": [ref("unlock_tooltip")]}}], children=[
        dropdown("Filter", "unlock_filter", -300, 440),
        text("Counter", "", 300, 440, 300, 40, oid="unlock_counter"),
        scroll_list("List", "unlock_scroll", "unlock_rows", 0, -20, 940, 820),
        plain("Tooltip", "unlock_tooltip", 0, 0, 360, 80, active=False, components=[
            {"type": "Image", "fields": {"raycast_target": False}},
            {"type": "TooltipPanel", "fields": {"boundsRect": ref("canvas"), "panelRect": ref("unlock_tooltip"),
                                                "text": ref("unlock_tooltip_text")}}],
              children=[text("Text", "", 0, 0, 340, 70, oid="unlock_tooltip_text", size=18)]),
        button("UnlockListBack", "menu_back", 0, -480, "ShowMainPage", oid="unlock_list_back")])
    o["children"][0]["components"][2]["fields"]["on_value_changed"] = calls("unlock_list", "ApplyFilter")
    return o


def unlock_popup():
    return plain("UnlockPopup", "unlock_popup", 0, 0, 1000, 500, active=False, components=[
        {"type": "Image"},
        {"type": "UnlockPopup", "fields": {"entry": ref("unlock_popup_row"), "title_text": ref("unlock_popup_title"),
                                           "category_text": ref("unlock_popup_category"),
                                           "name_text": ref("unlock_popup_name"), "icon": ref("unlock_popup_icon")}},
        {"type": "GamepadFocusHint", "fields": {"target": ref("unlock_popup_button")}}], children=[
        text("Title", "", 0, 200, 900, 50, oid="unlock_popup_title", size=36),
        text("Category", "", 0, 150, 600, 36, oid="unlock_popup_category", size=22),
        image("Icon", "unlock_popup_icon", 0, 60, 120, 120),
        text("Name", "", 0, -20, 600, 40, oid="unlock_popup_name", size=28),
        {"prefab": "prefabs/menus/unlock_row", "name": "Row", "id": "unlock_popup_row",
         "components": [{"type": "RectTransform", "fields": {"anchored_position": [0, -100]}}]},
        button("UnlockContinue", "menu_continue", 0, -200, "OnContinue", target="unlock_popup", oid="unlock_popup_button")])


# --- Constellations ---------------------------------------------------------------------------

# The constellations variant A offers besides "none" (key 0).
CONSTELLATION_KEYS_A = [1, 2, 3, 4, 5, 8, 9, 11, 16, 17, 18]


def detail_view(name, oid, x, y, w=400, h=300, active=True):
    return plain(name, oid, x, y, w, h, active=active, components=[
        {"type": "Image"},
        {"type": "ConstellationDetailView", "fields": {"name_text": ref(oid + "_name"), "icon": ref(oid + "_icon"),
                                                        "description_text": ref(oid + "_description")}}], children=[
        text("Name", "", 0, 110, w - 20, 40, oid=oid + "_name", size=26),
        image("Icon", oid + "_icon", 0, 30, 96, 96),
        text("Description", "", 0, -80, w - 20, 100, oid=oid + "_description", size=18)])


def select_button(name, oid, x, y, message, target):
    b = button(name, "", x, y, message, target=target, oid=oid, active=False)
    b["components"].append({"type": "BaseMeshEffect"})
    return b


def constellation_page():
    """Variant A's single-choice panel (panel state 7): its page children and panel fields."""
    children = [
        grid("Grid", "constellation_grid", -300, 60, 900, 700),
        detail_view("Preview", "constellation_preview", 560, 120, active=False),
        detail_view("Current", "constellation_current", 560, -260),
        select_button("Select", "constellation_select", 560, -60, "ApplyCurrent", "constellation_page"),
        button("ConstellationBack", "menu_back", -300, -460, "Back", oid="constellation_back")]
    fields = {"select_button": ref("constellation_select"), "grid": ref("constellation_grid"), "multi_select": False,
              "constellation_keys": [0] + CONSTELLATION_KEYS_A, "cell_prefab": asset("prefabs/menus/constellation_cell"),
              "preview_detail": ref("constellation_preview"), "current_detail": ref("constellation_current"),
              "grid_layout": ref("constellation_grid")}
    return children, fields


def stage_constellation_panel(path, size, pos):
    """Variant B's panel of the stage select (multiple selection), for generate_menu_prefabs.py."""
    g = path + "/Grid"
    detail = path + "/Detail"
    return {"name": path.split("/")[-1], "components": [
        {"type": "RectTransform", "fields": {"size_delta": list(size), "anchored_position": list(pos)}},
        {"type": "ConstellationSelectPanel", "fields": {
            "grid": obj_ref(g), "multi_select": True, "constellation_keys": list(range(36)),
            "cell_prefab": asset("prefabs/menus/constellation_cell"), "current_detail": obj_ref(detail),
            "grid_layout": obj_ref(g)}}],
        "children": [
            {"name": "Grid", "components": [
                {"type": "RectTransform", "fields": {"size_delta": [size[0], size[1] - 60]}},
                {"type": "GridLayoutGroup", "fields": {"cell_size": [40, 40], "spacing": [4, 4]}}]},
            {"name": "Detail", "components": [
                {"type": "RectTransform", "fields": {"size_delta": [size[0], 60], "anchored_position": [0, -size[1] / 2]}},
                {"type": "ConstellationDetailView", "fields": {
                    "name_text": obj_ref(detail + "/Name"), "description_text": obj_ref(detail + "/Description")}}],
             "children": [
                 {"name": "Name", "components": [{"type": "RectTransform", "fields": {"size_delta": [size[0], 24]}},
                                                 {"type": "TextMeshProUGUI", "fields": {"text": "", "font_size": 18}}]},
                 {"name": "Description", "components": [
                     {"type": "RectTransform", "fields": {"size_delta": [size[0], 30], "anchored_position": [0, -26]}},
                     {"type": "TextMeshProUGUI", "fields": {"text": "", "font_size": 14}}]}]}]}


def music_panel(path, size, pos, random_entry):
    """A music disc list (the stage select's in variant B, the mode page's in variant A)."""
    content = path + "/List/Content"
    children = [{"name": "List", "components": [
        {"type": "RectTransform", "fields": {"size_delta": [size[0], size[1] - 60], "anchored_position": [0, -30]}},
        {"type": "ScrollRect", "fields": {"content": obj_ref(content)}}, {"type": "MenuListNavigator", "fields": {}}],
        "children": [{"name": "Content", "components": [
            {"type": "RectTransform", "fields": {"size_delta": [size[0], size[1] - 60]}},
            {"type": "VerticalLayoutGroup", "fields": {"spacing": 4}}]}]}]
    fields = {"entry_prefab": asset("prefabs/menus/music_disc_entry"), "entry_parent": obj_ref(content),
              "navigator": obj_ref(path + "/List")}
    if random_entry:
        children.append({"name": "Random", "prefab": "prefabs/menus/music_disc_entry",
                         "components": [{"type": "RectTransform", "fields": {"anchored_position": [0, size[1] / 2 - 28]}}]})
        fields["random_entry"] = obj_ref(path + "/Random")
    return {"name": path.split("/")[-1], "components": [
        {"type": "RectTransform", "fields": {"size_delta": list(size), "anchored_position": list(pos)}},
        {"type": "MusicDiscPanel", "fields": fields}], "children": children}


# --- The collection ---------------------------------------------------------------------------

TABS = ["collection_tab_items", "collection_tab_weapons", "collection_tab_bestiary", "collection_tab_constellations"]


def item_detail(name, oid):
    return plain(name, oid, 560, 60, 460, 600, active=False, components=[
        {"type": "Image"},
        {"type": "CollectionItemDetailView", "fields": {
            "name_text": ref(oid + "_name"), "icon": ref(oid + "_icon"), "description_text": ref(oid + "_description"),
            "subtitle_text": ref(oid + "_subtitle"), "frame": ref(oid + "_frame")}}], children=[
        image("Frame", oid + "_frame", 0, 160, 140, 140), image("Icon", oid + "_icon", 0, 160, 120, 120),
        text("Name", "", 0, 60, 440, 40, oid=oid + "_name", size=28),
        text("Subtitle", "", 0, 20, 440, 30, oid=oid + "_subtitle", size=18),
        text("Description", "", 0, -100, 440, 200, oid=oid + "_description", size=18)])


def collection_tabs(screen_fields):
    """The collection's tab strip, pages and details; the screen's fields are filled in."""
    tabs = plain("Tabs", "collection_tabs_strip", 0, 440, 1000, 60, components=[{"type": "ToggleGroup"}], children=[
        {"name": f"Tab{i}", "id": f"collection_tab_{i}", "components": [
            rect(-360 + 240 * i, 0, 220, 50), {"type": "Image"},
            {"type": "Toggle", "fields": {"group": ref("collection_tabs_strip"), "is_on": i == 0,
                                          "on_value_changed": calls("collection_page", "OnTabToggled")
                                          + calls(f"collection_tab_{i}", "Refresh")}},
            # The label takes the colour of its tab's state.
            {"type": "ToggleTextColour", "fields": {"toggle": ref(f"collection_tab_{i}"),
                                                    "label": ref(f"collection_tab_label_{i}")}}],
         "children": [text("Label", key, 0, 0, 220, 50, oid=f"collection_tab_label_{i}"),
                      image("Badge", f"collection_tab_badge_{i}", 100, 20, 20, 20, active=False, sprite=sprite("badge"))]}
        for i, key in enumerate(TABS)])
    pages = [
        plain("ItemsPage", "collection_items_page", 0, 0, 1800, 800, children=[
            grid("Grid", "collection_items_grid", -300, -20, 1100, 780), item_detail("Detail", "collection_item_detail")]),
        plain("WeaponsPage", "collection_weapons_page", 0, 0, 1800, 800, active=False, children=[
            grid("Grid", "collection_weapons_grid", -300, -20, 1100, 780),
            item_detail("Detail", "collection_weapon_detail")]),
        plain("BestiaryPage", "collection_bestiary_page", 0, 0, 1800, 800, active=False, children=[
            grid("Grid", "collection_bestiary_grid", -300, -20, 1100, 780),
            plain("Detail", "collection_bestiary_detail", 560, 60, 460, 600, active=False, components=[
                {"type": "Image"},
                {"type": "BestiaryDetailView", "fields": {
                    "name_text": ref("bestiary_name"), "description_text": ref("bestiary_description"),
                    "note_text": ref("bestiary_note"), "count_text": ref("bestiary_count"), "icon": ref("bestiary_icon")}}],
                  children=[image("Icon", "bestiary_icon", 0, 160, 120, 120),
                            text("Name", "", 0, 60, 440, 40, oid="bestiary_name", size=28),
                            text("Description", "", 0, -40, 440, 120, oid="bestiary_description", size=18),
                            text("Note", "", 0, -150, 440, 60, oid="bestiary_note", size=16),
                            text("Count", "", 0, -220, 440, 30, oid="bestiary_count", size=18)])]),
        plain("ConstellationsPage", "collection_constellations_page", 0, 0, 1800, 800, active=False, components=[
            {"type": "ScrollRect", "fields": {"content": ref("collection_constellation_grid")}},
            {"type": "MenuListNavigator", "fields": {"scrollRect": ref("collection_constellations_page")}}], children=[
            grid("Grid", "collection_constellation_grid", -300, -20, 1100, 780),
            detail_view("Detail", "collection_constellation_detail", 560, 100, active=False),
            select_button("Select", "collection_select_constellation", 560, -200, "SelectShownConstellation",
                          "collection_page")])]
    screen_fields.update({
        "items_page": ref("collection_items_page"), "items_grid": ref("collection_items_grid"),
        "item_cell_prefab": asset("prefabs/menus/collection_item_cell"), "item_detail": ref("collection_item_detail"),
        "locked_sprite": asset(sprite("cell_locked")),
        "cell_rarity_frames": [asset(sprite(f"rarity_{r}")) for r in range(6)],
        "detail_rarity_frames": [asset(sprite(f"rarity_{r}")) for r in range(6)],
        "excluded_item_ids": [0, 135],
        "bestiary_page": ref("collection_bestiary_page"), "bestiary_grid": ref("collection_bestiary_grid"),
        "bestiary_cell_prefab": asset("prefabs/menus/collection_bestiary_cell"),
        "bestiary_detail": ref("collection_bestiary_detail"),
        "constellations_page": ref("collection_constellations_page"),
        "select_constellation_button": ref("collection_select_constellation"),
        "constellation_grid": ref("collection_constellation_grid"),
        "constellation_cell_prefab": asset("prefabs/menus/constellation_cell"),
        "constellation_detail": ref("collection_constellation_detail"),
        "list_navigator": ref("collection_constellations_page"),
        "weapons_page": ref("collection_weapons_page"), "weapons_grid": ref("collection_weapons_grid"),
        "weapon_cell_prefab": asset("prefabs/menus/collection_weapon_cell"), "weapon_detail": ref("collection_weapon_detail"),
    })
    tab_bar_fields = {"tab_toggles": [ref(f"collection_tab_{i}") for i in range(4)],
                      "tab_badges": [ref(f"collection_tab_badge_{i}") for i in range(4)], "screen": ref("collection_page")}
    return [tabs] + pages, tab_bar_fields


# --- Quick settings (variant B's character page) ---------------------------------------------

def quick_settings():
    def toggle(name, oid, key, x):
        return {"name": name, "id": oid, "components": [rect(x, 0, 200, 50), {"type": "Image"}, {"type": "Toggle"}],
                "children": [text("Label", key, 0, 0, 180, 50, size=18)]}
    presets = {"name": "Preset", "id": "quick_preset", "components": [
        rect(260, 0, 220, 50), {"type": "Image"}, {"type": "TMP_Dropdown", "fields": {
            "caption_text": ref("quick_preset_caption"),
            "options": [{"text": f"options_preset_{i}" if i else "options_off"} for i in range(6)]}}],
        "children": [text("Caption", "", 0, 0, 200, 50, oid="quick_preset_caption", size=18)]}
    offset = {"name": "Offset", "id": "quick_offset", "components": [
        rect(0, 0, 220, 50), {"type": "Slider", "fields": {"min_value": 0.5, "max_value": 1.2}}],
        "children": [text("Label", "options_weapon_offset", -40, 20, 160, 30, size=16),
                     text("Value", "", 90, 0, 60, 40, oid="quick_offset_value", size=18)]}
    return plain("QuickSettings", "quick_settings", 0, -470, 1400, 60, components=[
        {"type": "QuickSettingsPanel", "fields": {
            "alternate_fire_toggle": ref("quick_alternate_fire"), "auto_fire_toggle": ref("quick_auto_fire"),
            "weapon_offset_slider": ref("quick_offset"), "fourth_control": ref("quick_open_settings"),
            "visual_preset_dropdown": ref("quick_preset"), "weapon_offset_label": ref("quick_offset_value")}}],
        children=[toggle("AlternateFire", "quick_alternate_fire", "options_alternate_fire", -520),
                  toggle("AutoFire", "quick_auto_fire", "options_auto_fire", -300), offset, presets,
                  button("OpenSettings", "menu_settings", 520, 0, "OpenSettings", target="quick_settings",
                         oid="quick_open_settings")])


# --- Settings: the renderer features and materials of the visual presets ----------------------

# The renderer's features: the first is never switched, the second is the stage ambience the menu
# turns off, the others belong to the visual presets.
RENDERER_FEATURES = ["Base", "StageAmbience", "PresetOutline", "PresetBloom", "PresetFog", "PresetGrain"]
PRESET_MATERIALS = ["preset_outline", "preset_bloom", "preset_tint"]


def write_render_assets(write):
    for name in RENDERER_FEATURES:
        write(f"render/features/{name}.json", {"asset": "ScriptableRendererFeature", "fields": {"active": True}})
    write("render/renderer_features.json", {"asset": "RendererData", "fields": {
        "features": [asset(f"render/features/{name}") for name in RENDERER_FEATURES]}})
    for name in PRESET_MATERIALS:
        write(f"prefabs/materials/{name}.json", {"asset": "Material", "fields": {
            "shader": "PostPreset", "colors": [{"name": "_TintColor", "value": [1, 1, 1, 1]},
                                               {"name": "_EdgeColor", "value": [0, 0, 0, 1]}],
            "floats": [{"name": "_Strength", "value": 0}]}})
