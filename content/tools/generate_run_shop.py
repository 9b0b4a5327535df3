#!/usr/bin/env python3
"""Writes the run shop's canvas prefab and its run-item icon prefab under content/prefabs/run_ui/,
and the material its animated graphic copies (run once; the JSON is what is loaded).

The scene that holds the player instances the shop prefab and points the player's `shop` field at
the instance's root, as it does for the HUD."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "prefabs", "run_ui")
MATERIALS = os.path.join(HERE, "..", "prefabs", "materials")
ROOT = "RunShop"
PANEL = "Panel/Root"

# Cells per loadout row: one per slot of the default player's groups (its `group_capacity`, in
# prefabs/player/player.json), so that no cell stands for a slot the player does not have; group 3
# shows all of its slots on the row's child 1 (child 0 is the row's label).
ROW_CELLS = [5, 5, 1, 1, 2]


def rect(size=(100, 40), pos=(0, 0), anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"size_delta": list(size), "anchored_position": list(pos),
                                                "anchor_min": list(anchor), "anchor_max": list(anchor),
                                                "pivot": list(pivot)}}


def node(name, *components, children=(), active=True, size=(100, 40), pos=(0, 0), pivot=(0.5, 0.5)):
    o = {"name": name, "components": [rect(size, pos, pivot=pivot)] + list(components)}
    if not active:
        o["active"] = False
    if children:
        o["children"] = list(children)
    return o


def text(name, value="", size=(300, 40), pos=(0, 0), font=26, **kw):
    return node(name, {"type": "TextMeshProUGUI", "fields": {"text": value, "font_size": font}}, size=size, pos=pos, **kw)


def image(name, size=(100, 100), pos=(0, 0), color=None, **kw):
    fields = {} if color is None else {"color": color}
    return node(name, {"type": "Image", "fields": fields}, size=size, pos=pos, **kw)


def ref(path):
    return {"object": ROOT + "/" + path if path else ROOT}


def call(message, arg=None):
    c = {"target": ref(""), "message": message}
    if arg is not None:
        c["arg"] = arg
    return c


def button(name, calls, label_key="", size=(200, 50), pos=(0, 0), extra=(), children=(), **kw):
    kids = ([text("Label", label_key, size=size, font=22)] if label_key else []) + list(children)
    return node(name, {"type": "Image"}, {"type": "Button", "fields": {"on_click": calls}}, *extra,
                children=kids, size=size, pos=pos, **kw)


def offer_card(i):
    path = f"{PANEL}/Offers/Offer{i}"
    x = -630 + i * 420
    return node(f"Offer{i}", {"type": "Image"}, {"type": "CanvasGroup"},
                {"type": "Button", "fields": {"on_click": []}},
                {"type": "ItemCard", "fields": {
                    "header_text": ref(f"{path}/Header"), "name_text": ref(f"{path}/Name"),
                    "rarity_text": ref(f"{path}/Rarity"), "icon_image": ref(f"{path}/Icon"),
                    "price_text": ref(f"{path}/Price"), "frame_image": ref(path),
                    "price_label": ref(f"{path}/PriceLabel"), "base_price_text": ref(f"{path}/BaseGroup/BasePrice"),
                    "price_arrow": ref(f"{path}/BaseGroup/Arrow"), "card_button": ref(path),
                    "halve_button": ref(f"{path}/Halve"), "lock_button": ref(f"{path}/Lock"),
                    "banish_button": ref(f"{path}/Banish"), "banish_mark": ref(f"{path}/BanishMark"),
                    "lock_mark": ref(f"{path}/LockMark"), "lock_label": ref(f"{path}/Lock/Count"),
                    "banish_label": ref(f"{path}/Banish/Count"), "discount_label": ref(f"{path}/Halve/Count"),
                    "unavailable_cover": ref(f"{path}/Cover"), "buy_object": ref(f"{path}/Buy"),
                    "buy_object_b": ref(f"{path}/BuyB"), "sold_mark": ref(f"{path}/Sold"),
                    "button_pair": ref(f"{path}/Buy"),
                    "decorations": [ref(f"{path}/Decor{k}") for k in range(3)],
                    "kind_one_hidden": [ref(f"{path}/Halve"), ref(f"{path}/Lock"), ref(f"{path}/Banish"),
                                        ref(f"{path}/PriceLabel")]}},
                {"type": "AnimObjectPlayer", "fields": {"useUnscaledTime": True, "entries": [{
                    "phase": 1, "curve": [[0, 0, 1, 1], [1, 1, 1, 1]], "duration": 0.25, "delay": 0.08 * i,
                    "target_kind": "CanvasGroupTarget", "channels": 16, "alpha_from": 0, "alpha_to": 1,
                    "canvas_group": ref(path)}]}},
                children=[
                    text("Header", "shop_offer_header", pos=(0, 250), font=20),
                    text("Name", pos=(0, 210)),
                    text("Rarity", pos=(0, 175), font=20),
                    image("Icon", size=(160, 160), pos=(0, 60)),
                    text("Price", pos=(0, -90)),
                    text("PriceLabel", pos=(0, -125), font=22),
                    node("BaseGroup", children=[text("BasePrice", size=(120, 30), font=20),
                                                image("Arrow", size=(24, 24), pos=(80, 0))],
                         active=False, size=(200, 30), pos=(0, -155)),
                    button("Halve", [call("HalvePrice", i)], "shop_halve", size=(110, 44), pos=(-125, -210),
                           children=[text("Count", size=(110, 20), pos=(0, -30), font=18)]),
                    button("Lock", [call("ToggleOfferLock", i)], "shop_lock", size=(110, 44), pos=(0, -210),
                           children=[text("Count", size=(110, 20), pos=(0, -30), font=18)]),
                    button("Banish", [call("ToggleBanish", i)], "shop_banish", size=(110, 44), pos=(125, -210),
                           children=[text("Count", size=(110, 20), pos=(0, -30), font=18)]),
                    image("LockMark", size=(48, 48), pos=(150, 230), active=False),
                    image("BanishMark", size=(380, 500), color=[0.3, 0, 0, 0.5], active=False),
                    node("Cover", {"type": "Image", "fields": {"color": [0, 0, 0, 0.6]}},
                         children=[text("Extra", "shop_unavailable", active=False)], size=(380, 500), active=False),
                    button("Buy", [call("Buy", i)], "shop_buy", size=(220, 56), pos=(0, -270),
                           extra=[{"type": "DeviceGlyphPair", "fields": {"graphicA": ref(f"{path}/Buy")}}]),
                    button("BuyB", [call("Buy", i)], "shop_buy", size=(220, 56), pos=(0, -270)),
                    text("Sold", "shop_sold", pos=(0, -270), active=False),
                    image("Decor0", size=(380, 8), pos=(0, 245), children=[image("Glow", size=(380, 8))]),
                    image("Decor1", size=(380, 8), pos=(0, -60), children=[image("Glow", size=(380, 8))]),
                    image("Decor2", size=(380, 8), pos=(0, -240), children=[image("Glow", size=(380, 8))]),
                ], size=(380, 560), pos=(x, 180))


def detail_card():
    path = f"{PANEL}/Detail/Card"
    rows = [node(f"Row{k}", {"type": "StatRowWidget", "fields": {
                "label_text": ref(f"{path}/Rows/Row{k}/Label"), "value_text": ref(f"{path}/Rows/Row{k}/Value")}},
                 children=[text("Label", size=(220, 28), pos=(-50, 0), font=18),
                           text("Value", size=(100, 28), pos=(110, 0), font=18)],
                 size=(320, 28), pos=(0, -k * 30), active=False) for k in range(8)]
    return node("Card", {"type": "Image"}, {"type": "ItemCard", "fields": {
        "name_text": ref(f"{path}/Name"), "rarity_text": ref(f"{path}/Rarity"), "icon_image": ref(f"{path}/Icon"),
        "price_text": ref(f"{path}/Price"), "price_label": ref(f"{path}/PriceLabel"), "frame_image": ref(path),
        "stat_rows": [ref(f"{path}/Rows/Row{k}") for k in range(8)],
        "detail_buttons": [ref(f"{path}/Merge"), ref(f"{path}/Sell")],
        "kind_one_hidden": [ref(f"{path}/SellHint")]}},
        children=[text("Name", pos=(0, 150)), text("Rarity", pos=(0, 115), font=20),
                  image("Icon", size=(100, 100), pos=(0, 40)), text("Price", pos=(0, -20)),
                  text("PriceLabel", pos=(0, -50), font=20),
                  node("Rows", children=rows, size=(320, 240), pos=(0, -180)),
                  button("Merge", [], "shop_merge", size=(150, 44), pos=(-80, -330)),
                  button("Sell", [], "shop_sell", size=(150, 44), pos=(80, -330)),
                  text("SellHint", "shop_sell_hint", pos=(0, -380), font=18)],
        active=False, size=(360, 720), pos=(0, 44))


def loadout_rows():
    rows = []
    for g, n in enumerate(ROW_CELLS):
        cells = []
        if g == 3:
            cells.append(text("Label", "shop_group_3", size=(70, 70), font=16))
        for j in range(n):
            cell_path = f"{PANEL}/Loadout/Row{g}/Cell{j}"
            kids = [image("Lock", size=(64, 64), active=False),
                    image("Icon", size=(60, 60), children=[text("Level", size=(60, 24), pos=(0, -24), font=16)],
                          active=False),
                    image("Highlight", size=(76, 76), color=[1, 1, 1, 0.4], active=False)]
            if g >= 2:
                kids.append(image("Marker", size=(20, 20), pos=(28, 28)))
            cells.append(node(f"Cell{j}", {"type": "Image"}, {"type": "Button", "fields": {"on_click": []}},
                              {"type": "LoadoutSlotCell", "fields": {
                                  "group": g, "slot": j, "lock_overlay": ref(f"{cell_path}/Lock"),
                                  "frame_image": ref(cell_path), "highlight_image": ref(f"{cell_path}/Highlight")}},
                              children=kids, size=(70, 70), pos=((len(cells)) * 80 - 200, 0)))
        rows.append(node(f"Row{g}", children=cells, size=(440, 80), pos=(0, 120 - g * 85)))
    return rows


def tooltip(name, body=False):
    path = f"{PANEL}/Tooltips/{name}"
    kids = [text("Text", size=(360, 40)), text("AltText", size=(360, 40), active=False)]
    fields = {"boundsRect": ref("Panel"), "panelRect": ref(path), "text": ref(f"{path}/Text")}
    if body:
        kids.append(text("Body", size=(360, 120), pos=(0, -60), font=20))
        fields["secondaryText"] = ref(f"{path}/Body")
    return node(name, {"type": "Image", "fields": {"color": [0, 0, 0, 0.85]}}, {"type": "TooltipPanel", "fields": fields},
                children=kids, active=False, size=(380, 200 if body else 60), pivot=(0, 1))


def shop_prefab():
    root_path = PANEL
    fields = {
        # Priced by rarity and level, and paid from the experience the player collects: a run earns
        # its gold as it levels, in every arena.
        "shopKind": 3,
        "offerViews": [ref(f"{root_path}/Offers/Offer{i}") for i in range(4)],
        "shopPanel": ref("Panel"),
        "loadoutRows": [ref(f"{root_path}/Loadout/Row{g}") for g in range(5)],
        "iconRowParent": ref(f"{root_path}/Icons"),
        "iconPrefab": {"asset": "prefabs/run_ui/run_item_icon"},
        "rerollPriceText": ref(f"{root_path}/Reroll/Price"),
        "profileRerollText": ref(f"{root_path}/ProfileReroll"),
        "currencyText": ref(f"{root_path}/CurrencyGroup/Currency"),
        "kind1Hide": ref(f"{root_path}/Kind1Hide"),
        "kind1Show": ref(f"{root_path}/Kind1Show"),
        "stationHint": ref(f"{root_path}/StationHint"),
        "goldText": ref(f"{root_path}/GoldGroup/Gold"),
        "detailCard": ref(f"{root_path}/Detail/Card"),
        "detailFrame": ref(f"{root_path}/Detail/Frame"),
        "statsPanel": ref(f"{root_path}/Stats"),
        "tooltip": ref(f"{root_path}/Tooltips/Main"),
        "secondaryTooltip": ref(f"{root_path}/Tooltips/Detail"),
        "levelUpPrompt": ref(f"{root_path}/Prompt"),
        "levelText": ref(f"{root_path}/Level"),
        "animatedGraphic": ref(f"{root_path}/Backdrop"),
        "rootRect": ref(root_path),
        "defaultSelection": ref(f"{root_path}/Close"),
        "openingCover": ref("Panel/OpeningCover"),
        "openingDelay": 0.3,
        "animatedMaterial": {"asset": "prefabs/materials/shop_time"},
        "cardAnimators": [ref(f"{root_path}/Offers/Offer{i}") for i in range(4)],
    }
    root_children = [
        image("Backdrop", size=(1920, 1080), color=[0.05, 0.05, 0.08, 0.92]),
        text("Title", "shop_title", pos=(0, 500), font=40),
        text("Level", pos=(-760, 500)),
        node("GoldGroup", children=[text("Gold", size=(200, 40))], size=(200, 40), pos=(-760, 450)),
        node("CurrencyGroup", children=[text("Currency", size=(200, 40))], size=(200, 40), pos=(-760, 400)),
        node("Offers", children=[offer_card(i) for i in range(4)], size=(1700, 600), pos=(0, 0)),
        node("Loadout", children=loadout_rows(), size=(460, 440), pos=(-660, -300)),
        node("Icons", size=(900, 120), pos=(300, -420)),
        node("Stats", {"type": "StatsPanel", "fields": {
            "row_prefab": {"asset": "prefabs/hud/stat_row"}, "row_parent": ref(f"{root_path}/Stats/Rows")}},
             children=[node("Rows", {"type": "VerticalLayoutGroup", "fields": {"spacing": 2}}, size=(300, 400),
                            pos=(0, 200), pivot=(0.5, 1))], size=(300, 400), pos=(760, -250)),
        node("Detail", children=[image("Frame", size=(380, 740), color=[1, 1, 1, 0.1], active=False), detail_card()],
             size=(400, 760), pos=(0, 0)),
        node("Prompt", children=[text("Price", size=(200, 36)), text("Message", size=(320, 60), pos=(0, -48), font=20),
                                 button("Unlock", [call("BuyForSelectedCell")], "shop_unlock_slot", pos=(0, -110))],
             active=False, size=(340, 200), pos=(0, 44)),
        button("Reroll", [call("RerollWithGold")], "shop_reroll", size=(260, 60), pos=(560, -330),
               children=[text("Price", size=(120, 30), pos=(0, -40), font=20)]),
        text("ProfileReroll", size=(200, 30), pos=(560, -380), font=20,
             children=[text("VariantA", "shop_reroll_currency_a", size=(200, 20), pos=(0, -20), font=16),
                       text("VariantB", "shop_reroll_currency_b", size=(200, 20), pos=(0, -20), font=16)]),
        button("BuyLevel", [call("BuyLevel")], "shop_buy_level", size=(260, 60), pos=(560, -450)),
        button("Close", [call("CloseShop")], "shop_close", size=(260, 60), pos=(820, -480)),
        text("Kind1Hide", "shop_pick_hint", pos=(0, 380), font=22),
        text("Kind1Show", "shop_free_pick", pos=(0, 380), font=22, active=False),
        text("StationHint", "shop_station_hint", pos=(0, -520), font=20, active=False),
        node("Tooltips", children=[tooltip("Main"), tooltip("Detail", body=True)], size=(1920, 1080)),
    ]
    panel = node("Panel", children=[node("Root", children=root_children, size=(1920, 1080)),
                                    image("OpeningCover", size=(1920, 1080), color=[0, 0, 0, 0.01], active=False)],
                 active=False, size=(1920, 1080))
    return {"prefab": {"name": ROOT,
                       "components": [rect((1920, 1080)), {"type": "Canvas"}, {"type": "GraphicRaycaster"},
                                      {"type": "RunShop", "fields": fields}],
                       "children": [panel]}}


def icon_prefab():
    return {"prefab": {"name": "RunItemIcon",
                       "components": [rect((56, 56)), {"type": "Image"}, {"type": "RunItemTooltipTrigger"}],
                       "children": [image("Icon", size=(48, 48)), image("Glow", size=(56, 56), color=[1, 1, 1, 0]),
                                    node("Badge", {"type": "Image"}, children=[text("Count", size=(24, 20), font=16)],
                                         active=False, size=(24, 20), pos=(20, -20))]}}


def write(path, doc):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False)
        f.write("\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    write(os.path.join(OUT, "run_shop.json"), shop_prefab())
    write(os.path.join(OUT, "run_item_icon.json"), icon_prefab())
    write(os.path.join(MATERIALS, "shop_time.json"),
          {"asset": "Material", "fields": {"shader": "UI/ShopTime", "floats": [{"name": "_UnscaledTime", "value": 0}]}})


if __name__ == "__main__":
    main()
