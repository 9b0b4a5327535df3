"""The settings screen of the main menu and of the run's pause menu: the option rows on their tabbed
pages, the footer, the rebinding rows, and the fields of the settings menu that drives them. Objects
refer to each other by id, so the screen can sit in a scene or in a prefab."""


def ref(i):
    return {"id": i}


def obj(path):
    return {"object": path}


def asset(p):
    return {"asset": p}


def rect(x=0, y=0, w=200, h=50):
    return {"type": "RectTransform", "fields": {"anchored_position": [x, y], "size_delta": [w, h]}}


# Texts authored with a text key, localised by the scene's text registry when it starts.
START_TEXTS = []


def text(name, value, x=0, y=0, w=300, h=40, oid=None, size=24):
    o = {"name": name, "components": [rect(x, y, w, h), {"type": "TextMeshProUGUI", "fields": {
        "text": value, "font_size": size, "raycast_target": False}}]}
    if value and oid is None:
        oid = f"text_{len(START_TEXTS)}"
        START_TEXTS.append(oid)
    if oid:
        o["id"] = oid
        # The text follows the player's text-size setting and the screen's density.
        o["components"].append({"type": "DpiTextScaler", "fields": {"text": ref(oid)}})
    return o


def calls(target, message, arg=None):
    c = {"target": ref(target), "message": message}
    if arg is not None:
        c["arg"] = arg
    return [c]


def button(name, caption, x, y, message=None, target="menu", oid=None, w=220, h=50, active=True):
    fields = {}
    if message:
        fields["on_click"] = calls(target, message)
    o = {"name": name, "components": [rect(x, y, w, h), {"type": "Image"}, {"type": "Button", "fields": fields}],
         "children": [text("Label", caption, 0, 0, w, h)]}
    if oid:
        o["id"] = oid
    if not active:
        o["active"] = False
    return o


def page(name, oid, children, active=False, x=0, y=0, w=1920, h=1080, extra=None):
    o = {"name": name, "id": oid, "active": active, "components": [rect(x, y, w, h)] + (extra or []),
         "children": children}
    return o


def plain(name, oid=None, x=0, y=0, w=100, h=100, active=True, components=None, children=None):
    o = {"name": name, "components": [rect(x, y, w, h)] + (components or [])}
    if oid:
        o["id"] = oid
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def toggle_row(name, oid, key, y):
    return {"name": name, "id": oid, "components": [rect(0, y, 600, 50), {"type": "Image"}, {"type": "Toggle"}],
            "children": [text("Label", key, -100, 0, 380, 50)]}


def slider_row(name, oid, key, y, lo, hi, whole=False, label_oid=None, events=None, extra=None):
    fields = {"min_value": lo, "max_value": hi, "whole_numbers": whole}
    if events:
        fields["on_value_changed"] = events
    children = [text("Label", key, -200, 0, 300, 50)]
    if label_oid:
        children.append(text("Value", "", 260, 0, 120, 50, oid=label_oid))
    return {"name": name, "id": oid, "components": [rect(0, y, 600, 50), {"type": "Slider", "fields": fields}]
            + (extra or []), "children": children}


def dropdown_row(name, oid, key, y):
    return {"name": name, "id": oid, "components": [
        rect(0, y, 600, 50), {"type": "Image"},
        {"type": "TMP_Dropdown", "fields": {"caption_text": ref(oid + "_caption")}}],
        "children": [text("Label", key, -200, 0, 300, 50), text("Caption", "", 160, 0, 260, 50, oid=oid + "_caption")]}


def volume_row(name, oid, key, y):
    """A volume slider with its value shown beside it."""
    value = {"name": "Value", "id": oid + "_value", "components": [
        rect(260, 0, 120, 50), {"type": "TextMeshProUGUI", "fields": {"text": "", "font_size": 24, "raycast_target": False}},
        {"type": "SliderValueLabel", "fields": {"slider": ref(oid)}}]}
    return {"name": name, "id": oid, "components": [rect(0, y, 600, 50), {"type": "Slider", "fields": {
        "min_value": 0, "max_value": 1, "on_value_changed": calls(oid + "_value", "Refresh")}}],
        "children": [text("Label", key, -200, 0, 300, 50), value]}


# Rows with a tooltip, and its text.
TOOLTIP_ROWS = {"opt_visual_preset": "options_visual_preset_tooltip", "opt_health_bars": "options_health_bars_tooltip",
                "opt_hud_info": "options_hud_info_tooltip", "opt_ui_scale": "options_ui_scale_tooltip",
                "opt_skip_reveal": "options_skip_reveal_tooltip"}
# The material values of the six visual presets, preset 0 (off) first.
VISUAL_PRESETS = [
    {"value": 0.0, "colour_a": [0, 0, 0, 1], "colour_b": [1, 1, 1, 1]},
    {"value": 0.6, "colour_a": [0.2, 0.2, 0.25, 1], "colour_b": [0.95, 0.95, 1.0, 1]},
    {"value": 0.8, "colour_a": [0.35, 0.25, 0.2, 1], "colour_b": [1.0, 0.9, 0.8, 1]},
    {"value": 1.0, "colour_a": [0.1, 0.3, 0.35, 1], "colour_b": [0.8, 0.95, 1.0, 1]},
    {"value": 1.2, "colour_a": [0.3, 0.1, 0.35, 1], "colour_b": [0.95, 0.8, 1.0, 1]},
    {"value": 0.9, "colour_a": [0.25, 0.2, 0.1, 1], "colour_b": [1.0, 0.95, 0.85, 1]},
]
SETTINGS_TABS = ["options_tab_display", "options_tab_gameplay", "options_tab_interface", "options_tab_controls",
                 "options_tab_extras"]
# The languages offered, in GameLanguage order.
LANGUAGE_IDS = list(range(11))
# The drop slider's presets (its range is 0 to 50).
DROP_STEPS = [0, 5, 10, 15, 20, 35, 50]


def settings_pages(v, in_run=False):
    rows = lambda *r: [dict(o) for o in r]
    display = rows(
        toggle_row("Fullscreen", "opt_fullscreen", "options_fullscreen", 300),
        toggle_row("Vsync", "opt_vsync", "options_vsync", 240),
        dropdown_row("Quality", "opt_quality", "options_quality", 180),
        dropdown_row("Resolution", "opt_resolution", "options_resolution", 120),
        slider_row("FieldOfView", "opt_fov", "options_field_of_view", 60, 60, 110, True, "opt_fov_value"),
        slider_row("EnemyDetail", "opt_enemy_detail", "options_enemy_detail", 0, 0, 1.9999, False,
                   "opt_enemy_detail_value"),
        slider_row("Drops", "opt_drops", "options_drops", -60, 0, 50, True, "opt_drops_value",
                   events=calls("opt_drops", "Snap"),
                   extra=[{"type": "SliderSnap", "fields": {"slider": ref("opt_drops"), "steps": DROP_STEPS}}]),
        toggle_row("BlendEffect", "opt_blend", "options_blend_effect", -120),
        toggle_row("ManagerList", "opt_manager_list", "options_manager_list", -180),
        text("NoteA", "options_note_variant_a", 0, -240, 600, 40, oid="opt_note_a"))
    gameplay = rows(
        toggle_row("InvertLook", "opt_invert_look", "options_invert_look", 300),
        toggle_row("AlternateFire", "opt_alternate_fire", "options_alternate_fire", 250),
        toggle_row("AutoFire", "opt_auto_fire", "options_auto_fire", 200),
        toggle_row("WeaponOptionB", "opt_weapon_b", "options_weapon_option_b", 150),
        toggle_row("WeaponOptionA", "opt_weapon_a", "options_weapon_option_a", 100),
        toggle_row("QueueLevelUps", "opt_queue_level_ups", "options_queue_level_ups", 50),
        toggle_row("ConfineCursor", "opt_confine_cursor", "options_confine_cursor", 0),
        toggle_row("SteadyCrosshair", "opt_steady_crosshair", "options_steady_crosshair", -50),
        slider_row("LookSensitivity", "opt_look", "options_sensitivity", -100, 0.05, 2, False, "opt_look_value"),
        slider_row("AimMouse", "opt_aim_mouse", "options_aim_mouse", -150, 0, 1, False, "opt_aim_mouse_value"),
        slider_row("AimGamepad", "opt_aim_gamepad", "options_aim_gamepad", -200, 0, 1, False, "opt_aim_gamepad_value"),
        slider_row("Shake", "opt_shake", "options_shake", -250, 0, 2, False, "opt_shake_value"),
        slider_row("WeaponOffsetAll", "opt_offset_all", "options_weapon_offset", -300, 0.5, 1.2, False,
                   "opt_offset_all_value"),
        slider_row("WeaponOffsetB", "opt_offset_b", "options_weapon_offset_b", -350, 0.5, 1.2, False,
                   "opt_offset_b_value"),
        slider_row("WeaponOffsetC", "opt_offset_c", "options_weapon_offset_c", -400, 0.5, 1.2, False,
                   "opt_offset_c_value"),
        slider_row("WeaponOffsetA", "opt_offset_a", "options_weapon_offset_a", -450, 0.5, 1.2, False,
                   "opt_offset_a_value"),
        dropdown_row("WeaponDisplay", "opt_weapon_display", "options_weapon_display", -500),
        dropdown_row("VisualPreset", "opt_visual_preset", "options_visual_preset", -550))
    interface = rows(
        toggle_row("ToggleMode", "opt_toggle_mode", "options_toggle_mode", 300),
        toggle_row("StartTrigger", "opt_start_trigger", "options_start_trigger", 250),
        toggle_row("SkipReveal", "opt_skip_reveal", "options_skip_reveal", 200),
        toggle_row("HudLayout", "opt_hud_layout", "options_hud_layout", 150),
        dropdown_row("HudInfo", "opt_hud_info", "options_hud_info", 100),
        dropdown_row("HealthBars", "opt_health_bars", "options_health_bars", 50),
        dropdown_row("HitEffects", "opt_hit_effects", "options_hit_effects", 0),
        slider_row("UiScale", "opt_ui_scale", "options_ui_scale", -50, 6, 16, True, "opt_ui_scale_value"),
        slider_row("CameraBob", "opt_camera_bob", "options_camera_bob", -100, 0, 2, False, "opt_camera_bob_value"),
        dropdown_row("Language", "opt_language", "options_language", -150),
        text("LanguageNote", "options_language_note", 0, -200, 600, 40, oid="opt_language_note"))
    audio = rows(
        volume_row("MasterVolume", "opt_master_volume", "options_master_volume", 360),
        volume_row("MusicVolume", "opt_volume2", "options_music_volume", 300),
        volume_row("EffectsVolume", "opt_volume1", "options_effects_volume", 240))
    # Variant A rebinds keys on the settings sub-page; variant B, which has no sub-page, here. The run's
    # menu serves both variants' action assets, so it has no rebinding rows.
    if v == "b" and not in_run:
        audio += rebinding_rows(v, 160)
    # The credits are a scene of the main menu's; a run has no way there.
    extras = [] if in_run else rows(button("Credits", "options_credits", 0, 100, "OpenCredits", oid="opt_credits"))
    extras += rows(text("NoteB", "options_note_variant_b", 0, 0, 600, 40, oid="opt_note_b"))
    return [display, gameplay, interface, audio, extras]


def settings_screen(v, in_run=False, owner="settings_page", tooltip="tooltip", menu_only="open_slots", canvas="canvas"):
    """The settings page's tabs, pages and footer, and the settings menu's fields. `owner` is the id of
    the object holding the settings menu, `tooltip` its tooltip's and `menu_only` the id of what a run
    of variant A hides."""
    pages = settings_pages(v, in_run)
    # The rows that explain themselves in the menu's tooltip.
    for rows in pages:
        for row in rows:
            if row.get("id") in TOOLTIP_ROWS:
                row["components"].append({"type": "OptionsTooltipRow", "fields": {
                    "options": ref(owner), "text": TOOLTIP_ROWS[row["id"]]}})
    tabs = plain("Tabs", "opt_tabs", 0, 420, 1200, 60, components=[{"type": "ToggleGroup"}], children=[
        {"name": f"Tab{i}", "id": f"opt_tab_{i}", "components": [
            rect(-480 + 240 * i, 0, 220, 50), {"type": "Image"},
            {"type": "Toggle", "fields": {"group": ref("opt_tabs"), "is_on": i == 1}}],
         "children": [text("Label", key, 0, 0, 220, 50)]} for i, key in enumerate(SETTINGS_TABS)])
    page_objects = [page(f"OptionsPage{i}", f"opt_page_{i}", children, active=(i == 1), x=0, y=-40, w=1200, h=800)
                    for i, children in enumerate(pages)]
    footer = plain("Footer", "opt_footer", 0, -460, 1200, 60, children=[
        button("RestorePage", "options_restore_page", -300, 0, "RestorePageDefaults", target=owner),
        button("RestoreAll", "options_restore_all", 0, 0, "RestoreAllDefaults", target=owner)])
    fields = {
        "pages": [ref(f"opt_page_{i}") for i in range(len(pages))],
        "page_tabs": [ref(f"opt_tab_{i}") for i in range(len(pages))],
        "tab_graphics": [ref(f"opt_tab_{i}") for i in range(len(pages))],
        "tab_colour_off": [0.55, 0.55, 0.6, 1], "tab_colour_on": [1, 0.85, 0.35, 1],
        "tooltip": ref(tooltip), "tooltip_canvas": ref(canvas) if canvas else None,
        "visual_presets": VISUAL_PRESETS,
        "page_focus": [{"m_game_object": ref(o)} for o in
                       ["opt_fullscreen", "opt_invert_look", "opt_toggle_mode", "opt_master_volume",
                        "opt_note_b" if in_run else "opt_credits"]],
        "fullscreen_toggle": ref("opt_fullscreen"), "vsync_toggle": ref("opt_vsync"),
        "fov_slider": ref("opt_fov"), "fov_label": ref("opt_fov_value"),
        "enemy_detail_slider": ref("opt_enemy_detail"), "enemy_detail_label": ref("opt_enemy_detail_value"),
        "drop_slider": ref("opt_drops"), "drop_label": ref("opt_drops_value"),
        "quality_dropdown": ref("opt_quality"), "resolution_dropdown": ref("opt_resolution"),
        "invert_look_toggle": ref("opt_invert_look"), "alternate_fire_toggle": ref("opt_alternate_fire"),
        "auto_fire_toggle": ref("opt_auto_fire"), "weapon_option_b_toggle": ref("opt_weapon_b"),
        "weapon_option_a_toggle": ref("opt_weapon_a"), "queue_level_ups_toggle": ref("opt_queue_level_ups"),
        "confine_cursor_toggle": ref("opt_confine_cursor"), "hud_layout_toggle": ref("opt_hud_layout"),
        "steady_crosshair_toggle": ref("opt_steady_crosshair"),
        "look_sensitivity_slider": ref("opt_look"), "look_sensitivity_label": ref("opt_look_value"),
        "aim_factor_mouse_slider": ref("opt_aim_mouse"), "aim_factor_mouse_label": ref("opt_aim_mouse_value"),
        "aim_factor_gamepad_slider": ref("opt_aim_gamepad"), "aim_factor_gamepad_label": ref("opt_aim_gamepad_value"),
        "shake_slider": ref("opt_shake"), "shake_label": ref("opt_shake_value"),
        "weapon_offset_all_slider": ref("opt_offset_all"), "weapon_offset_all_label": ref("opt_offset_all_value"),
        "weapon_offset_b_slider": ref("opt_offset_b"), "weapon_offset_b_label": ref("opt_offset_b_value"),
        "weapon_offset_c_slider": ref("opt_offset_c"), "weapon_offset_c_label": ref("opt_offset_c_value"),
        "weapon_offset_a_slider": ref("opt_offset_a"), "weapon_offset_a_label": ref("opt_offset_a_value"),
        "weapon_display_dropdown": ref("opt_weapon_display"), "visual_preset_dropdown": ref("opt_visual_preset"),
        "hud_info_dropdown": ref("opt_hud_info"), "enemy_health_bar_dropdown": ref("opt_health_bars"),
        "enemy_hit_effect_dropdown": ref("opt_hit_effects"), "toggle_mode_toggle": ref("opt_toggle_mode"),
        "start_trigger_toggle": ref("opt_start_trigger"), "blend_effect_toggle": ref("opt_blend"),
        "skip_reveal_toggle": ref("opt_skip_reveal"), "manager_list_toggle": ref("opt_manager_list"),
        "ui_scale_slider": ref("opt_ui_scale"), "ui_scale_label": ref("opt_ui_scale_value"),
        "camera_bob_slider": ref("opt_camera_bob"), "camera_bob_label": ref("opt_camera_bob_value"),
        "master_volume_slider": ref("opt_master_volume"), "volume2_slider": ref("opt_volume2"),
        "volume1_slider": ref("opt_volume1"), "language_dropdown": ref("opt_language"), "language_ids": LANGUAGE_IDS,
        # Rows one variant does without: A has no weapon display, steady crosshair or choice reveal
        # options, and each variant has its own note.
        "variant_b_hidden": ref("opt_note_a"), "variant_a_hidden_1": ref("opt_weapon_display"),
        "variant_a_hidden_2": ref("opt_steady_crosshair"), "variant_a_hidden_3": ref("opt_skip_reveal"),
        "variant_a_hidden_4": ref("opt_note_b"), "menu_only_object": ref(menu_only) if menu_only else None,
        "language_note": ref("opt_language_note"), "page_footer": ref("opt_footer"),
    }
    return [tabs] + page_objects + [footer], fields


# The rebinding rows of the controls page: action, binding index (within the action) and caption.
REBIND_ROWS = [("Player/Move", 1, "options_key_forward"), ("Player/Move", 2, "options_key_back"),
               ("Player/Move", 3, "options_key_left"), ("Player/Move", 4, "options_key_right"),
               ("Player/Accept", 0, "options_key_jump"), ("Player/Sprint", 0, "options_key_sprint"),
               ("Player/Interact", 0, "options_key_interact"), ("Player/Reload", 0, "options_key_reload"),
               ("Player/Ability", 0, "options_key_ability"), ("Player/Skill", 0, "options_key_skill")]


def rebinding_rows(v, top):
    rows = []
    for i, (action, index, key) in enumerate(REBIND_ROWS):
        oid = f"rebind_{i}"
        rows.append({"name": f"Rebind{i}", "id": oid, "components": [
            rect(0, top - 60 * i, 700, 50), {"type": "Image"},
            {"type": "Button", "fields": {"on_click": calls(oid, "StartRebind")}},
            {"type": "RebindRow", "fields": {
                "overlay": ref("rebind_overlay"), "actions": asset(f"input/player_actions_{v}"),
                "action_name": action, "binding_index": index, "store": ref("binding_store"),
                "binding_label": ref(oid + "_key")}}],
            "children": [text("Label", key, -150, 0, 380, 50), text("Key", "", 230, 0, 200, 50, oid=oid + "_key")]})
    rows.append(plain("RebindOverlay", "rebind_overlay", 0, 0, 800, 200, active=False,
                      components=[{"type": "Image"}], children=[text("Prompt", "options_press_key", 0, 0, 700, 60)]))
    # The keeper of the player's bindings: a completed rebind is saved for the next run.
    rows.append(plain("BindingStore", "binding_store", components=[
        {"type": "InputBindingStore", "fields": {"actions": asset(f"input/player_actions_{v}")}}]))
    return rows
