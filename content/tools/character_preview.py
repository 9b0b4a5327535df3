"""The character preview of variant B: the selected character's texts, level and currency, the
scroll views that hold the six characters' upgrade-card trees and level trees, the card's detail
view and the level-tree node's. The main menu places the full panel (with the buy, refund, reset and
back controls); the pause menu places a copy that only shows, with its own back button. Objects
refer to each other by object path, so the panel can sit in a scene or in a prefab."""


def _obj(path):
    return {"object": path}


def _rect(pos=(0, 0), size=(100, 40)):
    return {"type": "RectTransform", "fields": {"anchored_position": list(pos), "size_delta": list(size)}}


def _node(name, *components, pos=(0, 0), size=(100, 40), children=(), active=True):
    o = {"name": name, "components": [_rect(pos, size)] + list(components)}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


def _text(name, key="", pos=(0, 0), size=(300, 40), font=24):
    return _node(name, {"type": "TextMeshProUGUI", "fields": {"text": key, "font_size": font, "raycast_target": False}},
                 pos=pos, size=size)


def _image(name, pos=(0, 0), size=(64, 64)):
    return _node(name, {"type": "Image", "fields": {"raycast_target": False}}, pos=pos, size=size)


def _button(name, key, target, message, pos, size=(180, 50)):
    return _node(name, {"type": "Image"},
                 {"type": "Button", "fields": {"on_click": [{"target": _obj(target), "message": message}]}},
                 pos=pos, size=size, children=[_text("Label", key, size=size, font=22)])


def _tree_view(path):
    """A scroll view whose content the panel sets to the shown character's tree instance; the six
    instances are made under the view itself. Its navigator lists every selectable of the tree."""
    return [{"type": "ScrollRect"},
            {"type": "MenuListNavigator", "fields": {"scrollRect": _obj(path), "collectAll": True,
                                                     "horizontal": True, "vertical": True}}]


def preview_panel(path, in_menu, page_extra=()):
    """The panel object at `path` (its own name is the path's last part). `in_menu`: the main
    menu's panel with its controls; otherwise the run's copy, whose back button comes in
    `page_extra`."""
    name = path.split("/")[-1]
    page = path + "/Page"
    cards, levels = page + "/CardTrees", page + "/LevelTrees"
    detail, node = page + "/CardDetail", page + "/NodeDetail"
    detail_children = [
        _image("Accent", (0, 200), (160, 160)), _image("Frame", (0, 200), (160, 160)), _image("Icon", (0, 200), (110, 110)),
        _image("Shade", (0, 200), (170, 170)), _image("Image", (0, 200), (160, 160)),
        _text("Name", pos=(0, 90), size=(400, 40), font=28), _text("Level", pos=(0, 50), size=(400, 30), font=20),
        _text("Description", pos=(0, -30), size=(400, 120), font=20),
        _text("StatLine", pos=(0, -110), size=(400, 30), font=18), _text("Cost", pos=(0, -160), size=(400, 40), font=24)]
    if in_menu:
        detail_children += [_button("Buy", "upgrade_card_buy", detail, "Purchase", (-100, -240)),
                            _button("Refund", "upgrade_card_refund", detail, "RefundShownCard", (100, -240))]
    detail_fields = {
        "root": _obj(detail), "name_text": _obj(detail + "/Name"), "description_text": _obj(detail + "/Description"),
        "cost_text": _obj(detail + "/Cost"), "icon_image": _obj(detail + "/Icon"), "accent_image": _obj(detail + "/Accent"),
        "frame_image": _obj(detail + "/Frame"), "shade_graphic": _obj(detail + "/Shade"),
        "detail_image": _obj(detail + "/Image"), "level_text": _obj(detail + "/Level"),
        "stat_line_text": _obj(detail + "/StatLine")}
    if in_menu:
        detail_fields.update({"buy_button": _obj(detail + "/Buy"), "refund_control": _obj(detail + "/Refund")})
    page_children = [
        _image("Portrait", (-780, 400), (140, 140)),
        _text("Name", pos=(-450, 440), size=(420, 44), font=34),
        _text("Text2", pos=(-450, 400), size=(420, 32), font=22),
        _text("Text3", pos=(-450, 365), size=(420, 32), font=20),
        _text("Level", pos=(-450, 330), size=(420, 32), font=22),
        _node("Currency", {"type": "CurrencyCounter", "fields": {
            "currency_text": _obj(page + "/Currency/Amount"), "points_text": _obj(page + "/Currency/Points")}},
            pos=(-80, 400), size=(300, 80),
            children=[_text("Amount", pos=(0, 20), size=(300, 36)), _text("Points", pos=(0, -20), size=(300, 36))]),
        _node("CardTrees", *_tree_view(cards), pos=(-300, 40), size=(1100, 600)),
        _node("LevelTrees", *_tree_view(levels), pos=(-300, -380), size=(1100, 220)),
        _node("CardDetail", {"type": "UpgradeCardList", "fields": detail_fields}, pos=(620, 60), size=(440, 600),
              children=detail_children, active=False),
        _node("NodeDetail", {"type": "LevelTreeNodeDetail", "fields": {
            "name_text": _obj(node + "/Name"), "description_text": _obj(node + "/Description"),
            "level_text": _obj(node + "/Level"), "icon": _obj(node + "/Icon"), "second_graphic": _obj(node + "/Frame")}},
            pos=(620, -340), size=(440, 220), active=False,
            children=[_image("Frame", (-160, 40), (90, 90)), _image("Icon", (-160, 40), (70, 70)),
                      _text("Name", pos=(60, 70), size=(300, 36), font=24),
                      _text("Description", pos=(60, 10), size=(300, 80), font=18),
                      _text("Level", pos=(0, -80), size=(420, 60), font=18)]),
    ]
    if in_menu:
        page_children += [_button("Reset", "preview_reset", path, "ResetTree", (520, -470), (200, 50)),
                          _button("Back", "menu_back", path, "Back", (740, -470), (200, 50))]
    page_children += list(page_extra)
    fields = {
        "root": _obj(page), "portrait": _obj(page + "/Portrait"), "name_text": _obj(page + "/Name"),
        "text_2": _obj(page + "/Text2"), "text_3": _obj(page + "/Text3"), "level_text": _obj(page + "/Level"),
        "card_tree_parent": _obj(cards), "level_tree_parent": _obj(levels), "card_tree_view": _obj(cards),
        "level_tree_view": _obj(levels), "card_list": _obj(detail), "node_detail": _obj(node),
        "currency_counter": _obj(page + "/Currency"), "card_list_navigator": _obj(cards),
        "level_list_navigator": _obj(levels)}
    if in_menu:
        fields["first_list"] = [_obj(page + "/Back")]
    return {"name": name, "components": [_rect((0, 0), (1920, 1080)), {"type": "CharacterPreviewPanel", "fields": fields}],
            "children": [_node("Page", {"type": "Image", "fields": {"color": [0.08, 0.08, 0.1, 0.96]}},
                               pos=(0, 0), size=(1900, 1060), children=page_children, active=False)]}
