#!/usr/bin/env python3
"""Writes the default data tables under content/tables/ (run once; the JSON is what is loaded)."""
import json
import os
import random

import enemy_kind_records
import late_kinds
import recharging_kind_objects
import projectile_kind_prefabs
import shot_lives
import hazard_kinds
import warp_clone_boss
import world_objectives

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tables")
rng = random.Random(20261227)


def write(name, asset, fields):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump({"asset": asset, "fields": fields}, f, indent=1)
        f.write("\n")


def pairs(d):
    return {"pairs": [{"key": k, "value": v} for k, v in d.items()]}


def mod(stat, flat=0.0, percent=0.0):
    r = {"stat_key": stat}
    if flat:
        r["flat_value"] = flat
    if percent:
        r["percent_value"] = percent
    return r


def effect(cls, **fields):
    """One run effect of a registered class, as the effect lists hold it."""
    return {"type": cls, "fields": fields}


def rec(stat, flat=0.0, percent=0.0, **extra):
    r = mod(stat, flat, percent)
    r.update(extra)
    return r


# Run events the effects listen for (RunEvent).
EV_DAMAGED, EV_HIT, EV_IMMEDIATE, EV_LOOP, EV_DEPLETED, EV_WEAPON_ADDED = 0, 1, 2, 3, 4, 5
EV_SHOP_SHOWN, EV_TICK, EV_WEAPON_HIT, EV_ABILITY, EV_DIED, EV_RELOAD, EV_CRIT = 9, 12, 13, 14, 16, 18, 19
EV_PICKUP, EV_DODGED, EV_EXPERIENCE, EV_SHOP_CLOSED = 20, 21, 22, 23


# --- Weapons -------------------------------------------------------------------------------
WEAPONS = [
    "Service Pistol", "Revolver", "Pump Shotgun", "Assault Rifle", "Sniper Rifle", "Submachine Gun",
    "Grenade Launcher", "Rocket Launcher", "Crossbow", "Flamethrower", "Minigun", "Laser Pistol",
    "Plasma Rifle", "Tesla Coil", "Railgun", "Double Barrel", "Burst Rifle", "Marksman Rifle",
    "Nail Gun", "Freeze Ray", "Acid Sprayer", "Boomerang", "Throwing Knives", "Shuriken",
    "Katana", "Sledgehammer", "Chainsaw", "Spear", "Battle Axe", "Whip", "Rapier", "Twin Daggers",
    "Drone Swarm", "Turret", "Orbiting Blades", "Spirit Wisp", "Mine Layer", "Cluster Bomb",
    "Molotov", "Frag Grenade", "Sticky Bomb", "Arc Caster", "Void Lance", "Sun Beam", "Frost Nova",
    "Meteor Staff", "Poison Dart", "Harpoon", "Disc Launcher", "Light Machine Gun", "Carbine",
    "Auto Shotgun", "Hand Cannon", "Flare Gun", "Sonic Blaster", "Gravity Well", "Chain Lightning",
    "Blood Scythe", "Bone Bow", "Ember Wand", "Storm Hammer", "Shadow Claws", "Holy Cross",
    "Seeker Missiles", "Buzzsaw Launcher", "Microwave Emitter", "Pulse Cannon", "Quill Launcher",
    "Ricochet Rifle", "Scatter Laser", "Thorn Whip", "Bolt Thrower", "Magma Fist", "Ice Javelin",
    "Wind Fan", "Star Cannon", "Echo Bell", "Prism Gun", "Last Light",
]
assert len(WEAPONS) == 79
CLASSES = ["Ballistic", "Energy", "Explosive", "Melee", "Elemental", "Summon", "Precision", "Rapid"]
# The sticky bomb (2) and the zone grenade (28) throw with a thrown weapon's launch speed and fuse.
# The beam sweep (57) reaches as far as the shooting weapons do.
MELEE = {24, 25, 26, 27, 30, 31, 61}
# The returning throw (29) spends a round a throw and gets it back on the catch: a thrown weapon.
# Ids 60 and 72 launch projectiles (ones that strike again and again, ones that blast): shooting
# weapons.
THROWN = {2, 21, 22, 23, 28, 29, 32, 33, 34, 35, 36, 37, 38, 39, 40, 55, 76}


def category(w):
    return 2 if w in MELEE else 3 if w in THROWN else 1


# The recharging weapons are held in a side hand, whose raised hand lets them charge: group 2 for
# the throws, beams and pulses, group 3 for the strikes and swings (their other classes stay).
STOMP = 52  # the stomp zone weapon, held in group 4 with the other weapons that act on their own
RECHARGING_GROUPS = {52: 4, 2: 2, 25: 3, 27: 3, 28: 2, 30: 3, 31: 3, 32: 2, 34: 2, 35: 2, 37: 2, 38: 2, 40: 2, 42: 3, 43: 3, 53: 3, 57: 2, 58: 3}
RECHARGING_GROUPS.update(recharging_kind_objects.HAND_GROUPS)


def classes_of(w):
    if w in RECHARGING_GROUPS:
        return sorted({RECHARGING_GROUPS[w]} | {c for c in base_classes_of(w) if c > 4})
    return base_classes_of(w)


def base_classes_of(w):
    c = {3} if w in MELEE else {5} if w in {32, 33, 34, 35} else {0}
    if w in {11, 12, 13, 14, 41, 42, 43, 54, 65, 66, 69, 77}:
        c = {1}
    if w in {6, 7, 36, 37, 38, 39, 40, 63, 75}:
        c.add(2)
    if w in {9, 13, 19, 20, 33, 41, 44, 45, 49, 56, 59, 72}:
        c.add(4)
    if w in {4, 8, 14, 17, 46, 47}:
        c.add(6)
    if w in {5, 10, 16, 18, 50, 51, 67, 73}:
        c.add(7)
    return sorted(c)


def rarity_of(w):
    if w in (0, 1, 2, 3, 5, 21, 24, 25):
        return 0
    return min(4, 1 + (w * 7) % 5 // 2 + (1 if w > 60 else 0))


SEEKING_SHOT_WEAPON = 5  # its pooled shots home on a target their launch search picks
HOMING_VOLLEY = 30  # its bolts home on the first enemy their search finds, behind them too


def weapon_stats(w):
    cat = category(w)
    dmg = 24 + (w % 9) * 2.5 + (10 if cat == 2 else 0)
    s = {f"value_{i}": 0.0 for i in range(1, 44) if i not in (10, 11, 21, 30, 31)}
    s.update({
        "value_1": round(dmg * 0.15, 2), "value_2": float(2 + w % 4), "value_3": round(dmg * 0.2, 2),
        # value_6: a projectile burst's damage factor; value_7: area radius per area upgrade.
        "value_5": 6.0, "value_6": 0.5 if 2 in classes_of(w) else 0.0,
        "value_7": 1.5 if 2 in classes_of(w) else 0.0,
        "value_8": 1.0, "value_9": 1.0,
        "value_10": [10.0, 20.0, 40.0], "value_11": [0.3, 0.15, 0.05],
        "value_12": 0.1, "value_13": 10.0 if cat == 1 else 0.5, "value_14": 1.0 if 4 in classes_of(w) else 0.0,
        "value_15": 0.5 if 4 in classes_of(w) else 0.0, "value_16": 3.0, "value_17": round(dmg * 0.1, 2),
        "value_18": 0.1, "value_21": 2 if 5 in classes_of(w) else 0, "value_22": 1.0, "value_23": 0.5,
        "value_24": 8.0, "value_25": 60.0, "value_26": 0.25, "value_27": 3.0, "value_28": 0.002,
        "value_30": [0.2, 0.1], "value_31": [5.0, 15.0], "value_32": 1.0, "value_33": 0.2,
        "value_34": 12.0 if cat == 2 else 4.0, "value_35": 2.0, "value_36": 0.3, "value_37": 1.0,
        "value_38": 0.5, "value_39": 0.25, "value_40": 0.05, "value_41": 0.1, "value_42": 0.5, "value_43": 0.1,
    })
    if w == 9:
        s["value_27"] = 20.0  # how far around it a hovering seeker looks for an enemy
    if w == SEEKING_SHOT_WEAPON:
        # The seeking shot's turn toward its target, in degrees a second per unit of speed over the
        # distance. The line of sight to a standing target turns by up to 57.3 of those as the shot
        # passes it: at a factor just above that (the default 60) a shot whose search picked an
        # enemy behind it circles on outward and never strikes it. At three times as much it turns
        # back onto any enemy the search's first 20 m find in under three seconds of its life.
        s["value_25"] = 180.0
    if w == HOMING_VOLLEY:
        # The same turn for the volley's bolts. They fly at their own 20 m/s while the turn grows
        # with the weapon's shot speed, 20 at the first level row to 28 at the top: at the default
        # 60 a bolt whose target stood behind it circled out into the walls at every level. At 180
        # it turns back onto any enemy its search's first 20 m find within three seconds.
        s["value_25"] = 180.0
    if w == 2:
        # The sticky bomb's split (upgrade 17): bomblet radius, their share of the bomb's damage, count.
        s.update({"value_19": 2.5, "value_20": 0.5, "value_21": 4})
    recharging_kind_objects.tune_stats(w, s)
    projectile_kind_prefabs.tune_stats(w, s)
    return s


def upgrade_options(w):
    base = [0, 1, 2, 3] if category(w) == 1 else [0, 3, 6, 7]
    extra = [(w * 5 + k * 11) % 46 for k in range(3)]
    seen = []
    for u in base + extra:
        if u not in seen:
            seen.append(u)
    return [{"upgrade": u, "max_count": 5 if u in base else 3} for u in seen]


# The kinds whose amount counts what they send out (seekers, blades) rather than a magazine, by
# level; the level rows' amount upgrades add one more each. Their reach is a seeker's flight time.
SUMMONS = {9: [1.0, 1.0, 1.0, 2.0, 2.0], 18: [1.0, 1.0, 1.0, 2.0, 2.0]}
# Weapons whose shots are continuous: the beams of ids 4, 17, 24, 36, 51, 73, 74 and 76 and the streams
# of ids 15 and 45.
CONTINUOUS = {4, 15, 17, 24, 36, 45, 51, 73, 74, 76}
RETURNING_THROW = 29
CRAWLER = 78  # its projectiles crawl the floor for a few seconds; it casts no rays


def level_rows(w):
    rows = []
    opts = [o["upgrade"] for o in upgrade_options(w)]
    dmg = 24 + (w % 9) * 2.5
    if w in CONTINUOUS:
        dmg *= 3  # per second, as three shots a second of the others deal
    price = 20 + rarity_of(w) * 15
    for lv in range(5):
        ups = [{"upgrade": opts[lv % len(opts)], "count": 1}]
        if lv >= 2:
            ups.append({"upgrade": opts[(lv + 1) % len(opts)], "count": 1})
        if w == 20:
            ups.append({"upgrade": 29, "count": 1})  # one buff more per level: the rolls of a cycle
        if w == 33:
            ups.append({"upgrade": 29, "count": 1})  # the weapon-form revive, its heal by the level
        # Damage bonus, magazine, reload seconds, shots per second, pellets per direction, speed
        # bonus, area bonus, reach (the ray length of hitscan weapons, the seconds a projectile
        # lives), price.
        pellets = {2: 6, 15: 4}.get(w, 1)
        reach = float(60 + 5 * lv) if category(w) == 1 and w not in SUMMONS else round(3.0 + 0.5 * lv, 2)
        if w == 19:
            reach = float(8 + lv)  # the sweep reaches half of it around the player
        if w in CONTINUOUS:
            reach = 20.0 if w == 24 else float(60 + 5 * lv)  # id 24's beam is a short one
        if w == RETURNING_THROW:
            # The curve's control points stand this far out; the throw turns at three quarters of it.
            reach = float(12 + lv)
        if w == CRAWLER:
            reach = round(4.0 + 0.5 * lv, 2)  # seconds a crawler burns its way along the floor
        # The beams and streams fire every frame (a negative rate), each shot a frame's worth of
        # damage; far enough below 0 that fire-rate bonuses added to it keep it there.
        rate = -10.0 if w in CONTINUOUS else round(3.0 + 0.5 * lv, 2)
        amount = SUMMONS[w][lv] if w in SUMMONS else float(12 + 3 * lv)
        # The blades' speed is an angle per second: about half a turn.
        speed = float(90 + 5 * lv) if w == 18 else float(10 + lv)
        stats = [round(dmg * (1 + 0.25 * lv), 2), amount, round(1.2 - 0.1 * lv, 2),
                 rate, float(pellets), speed, float(1 + lv // 2), reach,
                 float(price + lv * 10)]
        if w == STOMP:
            stats[6] = round(4.0 + 0.25 * lv, 2)  # the stomped zone's radius
        recharging_kind_objects.tune_level(w, lv, stats)
        projectile_kind_prefabs.tune_level(w, lv, stats, ups)
        shot_lives.tune_level(w, lv, stats, ups, weapon_stats(w)["value_5"])
        rows.append({"merge_with_previous": lv > 0, "upgrades": ups, "stats": {"values": stats}})
    return rows


def view_profile(w):
    """The held weapon's kick on each shot: a stroke back along z that ends the first phase, then a
    climb on y with a tilt on x. Each wave's amplitude falls by its decay rate squared per second,
    so the rates are chosen for about 0.3 s of motion whatever the amplitude. Melee weapons kick
    harder and slower, thrown ones lighter."""
    k = {1: 1.0, 2: 1.5, 3: 0.6}[category(w)]
    d = k ** 0.5
    return {"kick_duration": round(0.08 + 0.04 * (category(w) - 1), 2),
            "position_amplitude": [round(0.01 * k, 4), round(0.02 * k, 4), round(0.05 * k, 4)],
            "position_decay": [round(0.18 * d, 3), round(0.25 * d, 3), round(0.4 * d, 3)],
            "position_frequency": [6.0, 3.0, 4.0],
            "rotation_amplitude": [round(4.0 * k, 2), round(2.0 * k, 2)], "rotation_range_z": round(3.0 * k, 2),
            "rotation_decay": [round(3.6 * d, 3), round(2.6 * d, 3), round(3.0 * d, 3)],
            "rotation_frequency": [3.0, 5.0, 5.0]}


def sprite_asset(folder, name):
    """A 64-pixel sprite over its own texture, written under content/sprites/<folder>."""
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sprites", folder)
    os.makedirs(out, exist_ok=True)
    for file, asset, fields in ((name + "_texture", "Texture2D", {}),
                                (name, "Sprite", {"texture": {"asset": f"sprites/{folder}/{name}_texture"},
                                                  "rect": [0, 0, 64, 64]})):
        with open(os.path.join(out, file + ".json"), "w") as f:
            json.dump({"asset": asset, "fields": fields}, f, indent=1)
            f.write("\n")
    return {"asset": f"sprites/{folder}/{name}"}


def weapon_sprite(w):
    """The icon the HUD's loadout grid and cards show for a weapon: one per weapon category."""
    return sprite_asset("weapons", f"weapon_category_{category(w)}")


weaponary = {}
for w, name in enumerate(WEAPONS):
    slug = f"weapon_{w:02d}"
    weaponary[w + 1] = {
        "name": slug + "_name", "weapon_id": w, "category": category(w), "subtitle": slug + "_subtitle",
        "description": slug + "_description", "variants": [0, 1] if w < 70 else [1],
        "stat_lines": [0, 1, 2] + ([4] if 2 in classes_of(w) else []), "slot_visual": category(w) - 1,
        "view_profile": view_profile(w), "sprite": weapon_sprite(w),
    }
class_items = {c: {"name": f"weapon_class_{n.lower()}", "description": f"weapon_class_{n.lower()}_description"}
               for c, n in enumerate(CLASSES)}
write("weaponary", "WeaponaryTable", {"map": pairs(weaponary), "second_map": pairs(class_items)})

GATED = {70: 11, 71: 12, 72: 13, 73: 14, 74: 15, 75: 16, 76: 17, 77: 18, 78: 19}
write("weapon_classes", "WeaponClassTable", {
    "map": pairs({w: {"classes": classes_of(w), "achievement_id": GATED.get(w, 0),
                      "extra": {"tier": rarity_of(w), "weight": 1.0}} for w in range(79)}),
    # Every weapon's prefab (content/tools/generate_arena.py writes them).
    "second_map": pairs({w: {"asset": f"prefabs/weapons/weapon_{w:02d}"} for w in range(79)})})
write("weapon_stats", "WeaponStatsTable", {
    "map": pairs({w: {"start_upgrade": 46 if w % 4 else 8, "upgrade_options": upgrade_options(w)} for w in range(79)}),
    "second_map": pairs({w: weapon_stats(w) for w in range(79)})})
write("weapon_items", "WeaponItemTable", {
    "map": pairs({w: {"projectile_speed": 0.0 if category(w) == 2 else 60.0 + (w % 5) * 10,
                      "unlock_id": (40 + w - 60) if w >= 60 else 0, "levels": level_rows(w),
                      "refresh_upgrades": [17] if 5 in classes_of(w) else []} for w in range(79)})})
write("rarities", "RarityTable", {
    "map": pairs({w: rarity_of(w) for w in range(79)}),
    "second_map": pairs({u: (0 if u < 16 else 1 if u < 28 else 2 if u < 38 else 3 if u < 44 else 4) for u in range(46)})})

# --- Characters ----------------------------------------------------------------------------
CHARACTERS = ["Rookie", "Scout", "Brute", "Medic", "Engineer", "Hunter", "Wanderer", "Pyro", "Warden", "Mystic",
              "Duelist", "Gunslinger", "Alchemist", "Berserker", "Ranger", "Tinkerer", "Oracle", "Reaper",
              "Paladin", "Nomad", "Trickster", "Sentinel", "Witch", "Marauder", "Sage", "Vagrant", "Stranger"]
assert len(CHARACTERS) == 27
STAT_FIELDS = ["max_health_bonus", "damage_bonus", "pickup_radius_bonus", "regeneration_bonus", "armor_bonus",
               "crit_chance_bonus", "dodge_bonus", "move_speed_bonus", "life_steal_bonus"]


def stat_block(c, level):
    f = STAT_FIELDS[c % len(STAT_FIELDS)]
    g = STAT_FIELDS[(c + 3) % len(STAT_FIELDS)]
    scale = {"max_health_bonus": 10.0}.get(f, 0.05)
    block = {f: round(scale * (level + 1), 3)}
    if level > 0:
        block[g] = round({"max_health_bonus": 10.0}.get(g, 0.05) * level, 3)
    return block


def recoil_profile(c):
    """The kick of the character's main weapon slots: a short backward stroke with a muzzle climb.
    Odd characters' kicks thin out linearly in a crowded group; every third one shakes the camera."""
    p = {"cooldown": round(0.04 + 0.01 * (c % 3), 3),
         "position_amplitude": [0.004, round(0.01 + 0.002 * (c % 4), 3), round(-0.05 - 0.01 * (c % 3), 3)],
         "position_decay": [0.45, 0.4, 0.5],
         "position_frequency": [6.0, 8.0, 5.0],
         "rotation_amplitude": [round(3.0 + 0.5 * (c % 5), 3), 1.5, 2.0],
         "rotation_decay": [3.6, 3.0, 3.2],
         "rotation_frequency": [5.0, 7.0, 6.0]}
    if c % 2:
        p["linear_falloff"] = True
    if c % 3 == 2:
        p["shake"] = {"duration": 0.08, "settle_speed": 1.0, "shake_speed": 1.0,
                      "position_amplitude": [0.01, 0.01, 0.0], "position_rate": [20.0, 20.0, 0.0],
                      "position_axes": [True, True, False], "rotation_amplitude": [0.3, 0.3, 0.0],
                      "rotation_rate": [20.0, 20.0, 0.0], "rotation_axes": [True, True, False]}
    return p


passives = {}
for c, n in enumerate(CHARACTERS):
    slug = f"character_{c:02d}"
    passives[c] = {"name": slug + "_name", "value": c % 3, "levels": [stat_block(c, lv) for lv in range(3)],
                   "description": [slug + "_passive_1", slug + "_passive_2", slug + "_passive_3"],
                   "base_stats": stat_block(c, 0), "recoil": recoil_profile(c)}
write("starting_passives", "StartingPassiveTable", {"map": pairs(passives)})

def prestige_effects(c, p):
    """Each prestige level adds one reaction: gold at every shop, damage at every loop, a revive."""
    if p == 0:
        return [effect("StatEffect", event_id=EV_SHOP_SHOWN, type="GrantGold", value=float(10 + 5 * (c % 3)))]
    if p == 1:
        return [effect("AddRecordsEffect", event_id=EV_LOOP, records=[rec(3, percent=2.0 + c % 2)])]
    return [effect("ReviveEffect", event_id=EV_DEPLETED, kind=3, heal_percent=30.0 + 5 * (c % 3))]


prestige = {}
for c in range(27):
    prestige[c] = {"prestige_levels": [
        {"execution_modifier": [mod(10 + (c + p) % 40, percent=5.0 * (p + 1))],
         "effects": {"effects": prestige_effects(c, p)}}
        for p in range(3)]}
write("prestige", "PrestigeDataTable", {"map": pairs(prestige)})

KINDS = ["Soldier", "Ranger", "Brawler", "Arcanist", "Warden", "Drifter"]
PREFABS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "prefabs", "characters")
# The skill each kind's ability line grants (the key of its first record names the line).
KIND_SKILLS = [118, 123, 147, 115, 163, 173]


def write_prefab(name, root):
    os.makedirs(PREFABS, exist_ok=True)
    with open(os.path.join(PREFABS, name + ".json"), "w") as f:
        json.dump({"prefab": root}, f, indent=1)
        f.write("\n")


def ability_sprite(skill):
    """The HUD icon of a skill."""
    return sprite_asset("abilities", f"ability_{skill}")


def tree_node(name, index, records, kind=0, ability=False, linked_item=0, effects=None, children=(), card=None):
    """A skill-tree node object; `children` are (name, fields, children, card) tuples under it. The
    node's id, item and children are what the run start applies and what the node's upgrade card
    sells (the card takes them from the node); `card` holds the rest of the card. An ability node
    carries the icon and name key the HUD's ability panel shows for its skill (the first record's
    key)."""
    fields = {"node_index": index, "kind": kind, "is_ability": ability, "linked_item": linked_item,
              "bundle": {"records": records, "effect_list": {"effects": effects or []}}}
    if ability:
        skill = records[0]["stat_key"]
        fields["ability_sprite"] = ability_sprite(skill)
        fields["ability_name_key"] = f"ability_name_{skill}"
    return name, fields, list(children), card


def card(role, costs, rarity, stat_card=False):
    """The shop side of a node: its texts by role, its prices (currency kind 1 or points 2, amount)
    one per level, its rarity and whether its detail names a stat."""
    return {"role": role, "costs": [{"currency_kind": k, "amount": a} for k, a in costs], "rarity": rarity,
            "stat_card": stat_card}


CARD = 100           # a card's size
CARD_STEP = 150      # a child's place below its parent
CARD_ACCENTS = [[1.0, 0.82, 0.29, 1], [0.49, 0.99, 0.0, 1], [0.31, 0.64, 1.0, 1], [0.8, 0.4, 1.0, 1],
                [1.0, 0.6, 0.0, 1], [1.0, 0.25, 0.25, 1]]


def ui_image(name, size, pos=(0, 0), color=None, active=True):
    fields = {"raycast_target": False}
    if color:
        fields["color"] = color
    o = {"name": name, "components": [{"type": "RectTransform", "fields": {"anchored_position": list(pos),
                                                                            "size_delta": list(size)}},
                                       {"type": "Image", "fields": fields}]}
    if not active:
        o["active"] = False
    return o


def link_object(name, pos):
    """The graphic from a card to a child: a line, its shadow and (child 2) the lit line shown while
    the child can be had."""
    return {"name": name, "components": [{"type": "RectTransform", "fields": {"anchored_position": list(pos),
                                                                              "size_delta": [8, CARD_STEP - CARD]}}],
            "children": [ui_image("Shadow", (8, CARD_STEP - CARD)), ui_image("Line", (4, CARD_STEP - CARD)),
                         ui_image("Lit", (4, CARD_STEP - CARD), color=[1.0, 0.82, 0.29, 1], active=False)]}


def spread(n, step):
    return [round((i - (n - 1) / 2) * step) for i in range(n)]


def tree_object(path, node, pos, width):
    name, fields, children, shop = node
    here = path + "/" + name
    # Children side by side below the card, never closer than a card and a gap.
    step = max(CARD + 20, width / max(1, len(children)))
    xs = spread(len(children), step)
    kids = [tree_object(here, child, (x, -CARD_STEP), step) for child, x in zip(children, xs)]
    fields = dict(fields, children=[{"object": here + "/" + child[0]} for child in children])
    role = shop["role"]
    components = [
        {"type": "RectTransform", "fields": {"anchored_position": list(pos), "size_delta": [CARD, CARD]}},
        {"type": "Image"},
        {"type": "Button", "fields": {"target_graphic": {"object": here},
                                      "on_click": [{"target": {"object": here}, "message": "OnClick"}]}},
        {"type": "SkillTreeNode", "fields": fields},
        {"type": "UpgradeCard", "fields": {
            "button": {"object": here}, "visuals": {"object": here},
            "name_key": f"upgrade_card_{role}_name", "description_key": f"upgrade_card_{role}_description",
            "rarity": shop["rarity"], "costs": shop["costs"],
            "links": [{"object": f"{here}/Link{i}"} for i in range(len(children))]}},
        {"type": "UpgradeCardVisuals", "fields": {
            "icon": {"object": here + "/Icon"}, "level_marker": {"object": here + "/Marker"},
            "button_graphic": {"object": here}, "accent_image": {"object": here + "/Accent"},
            "detail_image": {"object": here + "/Detail"}, "frame_image": {"object": here + "/Frame"},
            "level_text": {"object": here + "/Level"}, "accent_colour": CARD_ACCENTS[min(shop["rarity"], 5)],
            "kind": 2 if shop["stat_card"] else 0}},
    ]
    parts = [ui_image("Accent", (CARD, CARD)), ui_image("Frame", (CARD, CARD)), ui_image("Icon", (64, 64)),
             ui_image("Detail", (CARD, CARD), active=False), ui_image("Marker", (24, 24), (38, 38), active=False),
             {"name": "Level", "components": [
                 {"type": "RectTransform", "fields": {"anchored_position": [0, -38], "size_delta": [CARD, 24]}},
                 {"type": "TextMeshProUGUI", "fields": {"text": "", "font_size": 16, "raycast_target": False}}]}]
    links = [link_object(f"Link{i}", (x / 2, -CARD_STEP / 2)) for i, x in enumerate(xs)]
    return {"name": name, "components": components, "children": parts + links + kids}


def node_names(node):
    name, _, children, _ = node
    out = [name]
    for child in children:
        out += [name + "/" + n for n in node_names(child)]
    return out


# The two stance cards: buying one takes back every other card of its tree but the root.
STANCE_CARDS = (147, 154)


def skill_tree(k):
    """A root, two branches of which a swap walk takes one, a closed branch and an ability line; the
    third kind's tree also holds the two stance cards. Cards are numbered from 1, twenty per kind."""
    base = 20 * k + 1
    skill = KIND_SKILLS[k]
    ability_line = tree_node("Ability1", base + 7, [rec(skill, flat=1.0)], kind=2, ability=True,
                             card=card("ability", [(2, 2)], 3), children=[
        tree_node("Ability2", base + 8, [rec(skill, flat=1.0), rec(118, flat=1.0)], kind=2, ability=True,
                  card=card("ability_deep", [(2, 3)], 4))])
    branch_a = tree_node("BranchA", base + 1, [rec(3, percent=3.0)], kind=1,
                         card=card("branch_a", [(1, 1), (1, 1)], 1), children=[
        tree_node("A1", base + 2, [rec(2, flat=10.0)], kind=2, card=card("health", [(2, 1), (2, 1), (2, 1)], 1, True)),
        tree_node("A2", base + 3, [rec(13, percent=5.0)], kind=2, linked_item=3 * k + 1,
                  card=card("item", [(1, 2)], 2))])
    branch_b = tree_node("BranchB", base + 4, [rec(10, percent=-4.0)], kind=1,
                         card=card("branch_b", [(1, 1), (1, 1)], 1), children=[
        tree_node("B1", base + 5, [rec(97, flat=10.0)], kind=2, card=card("second_wind", [(2, 2)], 2),
                  effects=[effect("StatEffect", event_id=EV_DIED, type="HealPlayer", value=1.0, uses=0)])])
    closed = tree_node("Closed", base + 6, [rec(14, flat=1.0)], kind=3, card=card("closed", [(1, 3)], 3))
    stances = [tree_node(f"Stance{c}", c, [rec(3, percent=6.0) if c == STANCE_CARDS[0] else rec(2, flat=25.0)],
                         card=card(f"stance_{c}", [(2, 2)], 5)) for c in STANCE_CARDS] if k == 2 else []
    # The root costs the one point a new profile gives each character, and brings the character's
    # own item to the loadout.
    root = tree_node("Root", base, [rec(73, flat=0.1)], linked_item=3 * k + 2, card=card("root", [(2, 1)], 0),
                     children=[branch_a, branch_b, closed, ability_line] + stances)
    name = f"skill_tree_{k}"
    top = {"name": name, "components": [
        {"type": "RectTransform", "fields": {"size_delta": [1100, 620]}},
        {"type": "SkillTreeRoot", "fields": {"root": {"object": name + "/Root"}}},
        {"type": "UpgradeCardPanel", "fields": {
            "root_card": {"object": name + "/Root"},
            # The root stays out of the list: it keeps the tree open when a stance card takes the
            # other cards back.
            "all_cards": [{"object": name + "/" + n} for n in node_names(root)[1:]]}}],
           "children": [tree_object(name, root, (0, 220), 1100)]}
    write_prefab(name, top)
    return "prefabs/characters/" + name


# The level tree's nodes, flat under "Nodes" as the run start and the item pool read them: the run
# items a character reaches by level (the track's items) and two weapons it reaches between them.
# Each entry: run item id (0 for a weapon node), weapon id, required level, children (node numbers).
def level_nodes(k):
    items = [100 + (6 * j + k) % 30 for j in range(4)]
    return [
        (items[0], None, 3.0, [4, 1]),
        (items[1], None, 7.0, [5, 2]),
        (items[2], None, 11.0, [3]),
        (items[3], None, 15.0, []),
        (0, 24 + k, 5.0, [5]),     # a melee weapon
        (0, 32 + k, 9.0, [3]),     # a thrown weapon; nodes 5 and 3 have two parents each
    ]


LEVEL_NODE_PLACES = [(-450, 0), (-150, 80), (150, 80), (450, 0), (-150, -80), (150, -80)]


def progress_track(k):
    """Art first (the connectors), then the nodes: each gates its reward until the character reaches
    its level. The item nodes' records apply at every run start."""
    name = f"progress_track_{k}"
    nodes, links = [], []
    for j, (item, weapon, level, children) in enumerate(level_nodes(k)):
        here = f"{name}/Nodes/Node{j}"
        bundle = {}
        if item:
            bundle = {"records": [rec(3 if j % 2 == 0 else 2, flat=0.0 if j % 2 == 0 else 5.0,
                                      percent=1.0 if j % 2 == 0 else 0.0)]}
        connectors = []
        for c in children:
            link = f"Link{j}{c}"
            x0, y0 = LEVEL_NODE_PLACES[j]
            x1, y1 = LEVEL_NODE_PLACES[c]
            links.append(link_object(link, ((x0 + x1) / 2, (y0 + y1) / 2)))
            connectors.append({"object": f"{name}/Art/{link}"})
        node = {"required_level": level, "visual": {"object": here}, "connectors": connectors,
                "children": [{"object": f"{name}/Nodes/Node{c}"} for c in children]}
        if item:
            node["run_item_id"] = item
        else:
            node["weapon_ids"] = [weapon]
        x, y = LEVEL_NODE_PLACES[j]
        nodes.append({"name": f"Node{j}", "components": [
            {"type": "RectTransform", "fields": {"anchored_position": [x, y], "size_delta": [CARD, CARD]}},
            {"type": "Image"}, {"type": "Button", "fields": {"target_graphic": {"object": here}}},
            {"type": "ProgressTrackNode", "fields": {"item_id": item, "required_level": level, "bundle": bundle}},
            {"type": "LevelTreeNode", "fields": node},
            {"type": "UpgradeCardVisuals", "fields": {
                "icon": {"object": here + "/Icon"}, "level_marker": {"object": here + "/Marker"},
                "accent_image": {"object": here + "/Accent"}, "frame_image": {"object": here + "/Frame"},
                "accent_colour": CARD_ACCENTS[1 if item else 4]}}],
            "children": [ui_image("Accent", (CARD, CARD)), ui_image("Frame", (CARD, CARD)),
                         ui_image("Icon", (64, 64)), ui_image("Marker", (24, 24), (38, 38), active=False)]})
    write_prefab(name, {"name": name, "components": [
        {"type": "RectTransform", "fields": {"size_delta": [1100, 300]}},
        {"type": "LevelTreePanel", "fields": {"root": {"object": f"{name}/Nodes/Node0"}}}],
        "children": [{"name": "Art", "components": [{"type": "RectTransform", "fields": {"size_delta": [1100, 300]}}],
                      "children": links},
                     {"name": "Nodes", "components": [{"type": "RectTransform", "fields": {"size_delta": [1100, 300]}}],
                      "children": nodes}]})
    return "prefabs/characters/" + name


def portrait(name):
    """A portrait sprite named after the character's name key: the unlock popup takes the name from it."""
    folder = os.path.join(OUT, "..", "sprites", "characters")
    os.makedirs(folder, exist_ok=True)
    for path, doc in ((name + "_texture", {"asset": "Texture2D", "fields": {}}),
                      (name, {"asset": "Sprite", "fields": {"texture": {"asset": f"sprites/characters/{name}_texture"},
                                                            "rect": [0, 0, 128, 128]}})):
        with open(os.path.join(folder, path + ".json"), "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
    return {"asset": "sprites/characters/" + name}


kinds = {}
for k, n in enumerate(KINDS):
    slug = f"character_kind_{k}"
    kinds[k] = {"name": slug + "_name", "description": slug + "_description", "title": slug + "_title",
                "art": portrait(slug + "_name"), "locked_art": portrait(slug + "_locked"),
                "field_4": slug + "_text_4", "field_5": slug + "_text_5", "field_6": slug + "_text_6",
                "field_7": slug + "_text_7",
                "unlock_id": 0 if k == 0 else 100 + k, "weapons": [w for w in range(79) if w % 6 == k or w == 0],
                "effects_prefab": {"asset": skill_tree(k)}, "progress_object": {"asset": progress_track(k)}}
write("character_kinds", "CharacterDataTable", {"map": pairs(kinds)})

def character_item_effects(i):
    """A character item's own reaction while it is equipped."""
    pick = i % 6
    if pick == 0:
        return [effect("StatEffect", event_id=EV_SHOP_SHOWN, type="GrantShield", value=15.0 + i % 4 * 5)]
    if pick == 1:
        return [effect("TimedRecordEffect", event_id=EV_DODGED, unique=True,
                       timed={"record": rec(37, flat=5.0), "duration": 3.0})]
    if pick == 2:
        return [effect("StatEffect", event_id=EV_WEAPON_HIT, type="GrantAbilityCharge", value=0.5)]
    if pick == 3:
        return [effect("ReloadBoostEffect", event_id=EV_RELOAD, category=1, mode="Shorten", amount=0.15)]
    if pick == 4:
        return [effect("StackingRecordsEffect", event_id=EV_TICK, extra_event_ids=[EV_DIED],
                       records=[rec(3, percent=1.0)], max_stacks=5, period=4)]
    return [effect("StatEffect", event_id=EV_LOOP, type="HealPlayer", percent=20.0)]


def level_effect_lists(i):
    """Items that skill-tree nodes link to bring their own reaction per item level."""
    if i % 3 != 1:
        return []
    return [{"effects": [effect("StatEffect", event_id=EV_DIED, type="HealPlayer", value=float(lv + 1))]}
            for lv in range(3)]


citems = {}
for i in range(56):
    slug = f"character_item_{i:02d}"
    key = 10 + (i * 3) % 60
    citems[i] = {"name": slug + "_name", "text_a": slug + "_text", "text_b": slug + "_subtitle",
                 "level_modifiers": [mod(key, percent=4.0 * (lv + 1)) for lv in range(3)],
                 "run_modifiers": [mod(key, percent=4.0)], "effects": {"effects": character_item_effects(i)}}
    if level_effect_lists(i):
        citems[i]["level_effect_lists"] = level_effect_lists(i)
write("character_items", "CharacterItemDataTable", {"map": pairs(citems)})

# --- Run items -----------------------------------------------------------------------------
# Items whose effect the eligibility rules or other items name by id.
SPECIAL_ITEM_EFFECTS = {
    47: [effect("StatEffect", event_id=EV_IMMEDIATE, type="DisableCountedItems"),
         effect("StatEffect", event_id=EV_IMMEDIATE, type="AddMaxHealth", value=40.0)],
    54: [effect("HitSwapEffect", event_id=EV_IMMEDIATE, marker=1)],
    55: [effect("StatEffect", event_id=EV_IMMEDIATE, type="GrantShield", value=50.0)],
    92: [effect("GrantItemEffect", event_id=EV_SHOP_SHOWN, item_id=93, once=True)],
    93: [effect("StatEffect", event_id=EV_IMMEDIATE, type="LevelUpAllItems")],
    108: [effect("StatEffect", event_id=EV_SHOP_SHOWN, type="FreeRerolls", value=2.0)],
    109: [effect("StatEffect", event_id=EV_IMMEDIATE, type="ConvertSlowZones")],
    125: [effect("StatEffect", event_id=EV_ABILITY, type="AdvanceSkills", value=-2.0)],
    131: [effect("StatEffect", event_id=EV_IMMEDIATE, type="ExtraEnemyTick")],
}


def run_item_effects(i, rarity):
    """One reaction per item, chosen from the effect classes by the item's id and rarity."""
    if i == 0:
        return []
    if i in SPECIAL_ITEM_EFFECTS:
        return SPECIAL_ITEM_EFFECTS[i]
    scale = 1 + rarity
    pick = i % 24
    if pick == 0:
        return [effect("StatEffect", event_id=EV_DIED, type="HealPlayer", percent=0.5 * scale)]
    if pick == 1:
        return [effect("StatEffect", event_id=EV_SHOP_SHOWN, type="GrantGold", value=float(10 * scale))]
    if pick == 2:
        return [effect("AddRecordsEffect", event_id=EV_LOOP, records=[rec(3, percent=2.0 * scale)], max_uses=0)]
    if pick == 3:
        return [effect("TimedRecordEffect", event_id=EV_DODGED, unique=True,
                       timed={"record": rec(37, flat=5.0 * scale), "duration": 3.0})]
    if pick == 4:
        return [effect("StatEffect", event_id=EV_SHOP_CLOSED, type="GrantShield", value=float(15 * scale))]
    if pick == 5:
        return [effect("StatEffect", event_id=EV_WEAPON_HIT, type="GrantAbilityCharge", value=0.2 * scale)]
    if pick == 6:
        return [effect("StackingRecordsEffect", event_id=EV_TICK, extra_event_ids=[EV_DIED],
                       records=[rec(3, percent=0.5 * scale)], max_stacks=4 + scale, period=4)]
    if pick == 7:
        return [effect("PeriodicEffect", event_id=EV_TICK, type="Blast", period=float(24 - 2 * rarity))]
    if pick == 8:
        return [effect("PeriodicEffect", event_id=EV_TICK, type="Immobilise", period=float(20 - 2 * rarity))]
    if pick == 9:
        return [effect("PeriodicEffect", event_id=EV_TICK, extra_event_ids=[EV_EXPERIENCE], type="ExperienceHeal",
                       period=8.0)]
    if pick == 10:
        return [effect("ReloadBoostEffect", event_id=EV_RELOAD, category=1, mode="Shorten", amount=0.1 * scale)]
    if pick == 11:
        return [effect("StatEffect", event_id=EV_IMMEDIATE, type="AddMaxHealth", value=float(10 * scale))]
    if pick == 12:
        return [effect("StatEffect", event_id=EV_IMMEDIATE, type="MoverSpeed", percent=5.0 * scale)]
    if pick == 13:
        return [effect("StatEffect", event_id=EV_SHOP_SHOWN, type="FreeRerolls", value=1.0)]
    if pick == 14:
        return [effect("StatEffect", event_id=EV_LOOP, type="LevelUpRandomItems", value=float(scale))]
    if pick == 15:
        return [effect("PlayerCycleEffect", event_id=EV_IMMEDIATE, cycle_duration=2, cycle_period=30 - 2 * rarity)]
    if pick == 16:
        return [effect("AttachmentChargeEffect", event_id=EV_WEAPON_ADDED, charge=float(2 * scale))]
    if pick == 17:
        return [effect("StatEffect", event_id=EV_CRIT, type="GrantAbilityCharge", value=0.5, uses=0)]
    if pick == 18:
        return [effect("SetWeaponUpgradeEffect", event_id=EV_WEAPON_ADDED, weapon_id=i % 79, upgrade_index=8, count=1)]
    if pick == 19:
        return [effect("SpawnWeaponEffect", event_id=EV_IMMEDIATE, weapon_id=(i * 5) % 79)]
    if pick == 20:
        return [effect("PeriodicEffect", event_id=EV_TICK, type="MarkAndStrike", period=12.0)]
    if pick == 21:
        return [effect("StatEffect", event_id=EV_ABILITY, type="FillAbilityCharge", uses=2)]
    if pick == 22:
        return [effect("StatEffect", event_id=EV_DAMAGED, type="SignalSideWeapons", value=1.0)]
    return [effect("StatEffect", event_id=EV_PICKUP, type="HealPlayer", value=5.0 * scale)]


# The rarest items carry the game's rarest reactions.
TOP_ITEM_EFFECTS = {
    128: [effect("ChargeReviveEffect", event_id=EV_DEPLETED)],
    129: [effect("WeaponShufflerEffect", event_id=EV_IMMEDIATE, interval=6.0)],
    130: [effect("LoadoutCycleEffect", event_id=EV_TICK, period=20.0, damage_percent=60.0)],
    131: SPECIAL_ITEM_EFFECTS[131],
    132: [effect("ReviveEffect", event_id=EV_DEPLETED, kind=2, heal_percent=50.0)],
    133: [effect("ReviveEffect", event_id=EV_DEPLETED, kind=0, heal_percent=100.0)],
    134: [effect("StatEffect", event_id=EV_LOOP, type="ResetWeapons"),
          effect("StatEffect", event_id=EV_IMMEDIATE, type="ChargeMaximum", value=150.0)],
}

# Run items whose gate pattern meets ids 41, 42, 46 (no achievements), 55 (never granted) and 54
# (granted by no event): reaching levels 10 and 15 in a run, a run of 5 minutes, a streak of 200
# kills and 50,000 kills.
RUN_ITEM_GATE_A = {121: 7, 122: 8, 126: 47, 135: 2, 134: 22}

run_items = {}
for i in range(136):
    slug = f"run_item_{i:03d}"
    rarity = 0 if i < 50 else 1 if i < 90 else 2 if i < 115 else 3 if i < 130 else 4 if i < 133 else 5
    key = 2 + (i * 7) % 200
    mods = [] if i == 0 else [mod(key, percent=float(5 + 5 * rarity))] if i % 3 else [mod(key, flat=float(1 + rarity))]
    if i % 10 == 5:
        mods.append(mod(2 + (key + 11) % 200, flat=-1.0))
    if i == 108:
        mods.append(mod(85, flat=45.0))  # the shop re-rolls its weapons every 45 s
    if i == 23:
        mods.append(mod(164, flat=3.0))  # the swap skill's zone comes with a ring of three orbiters
    if i == 106:
        mods.append(mod(144, flat=1.0))  # a link item: enemies carry damage-link zones
    # Category 1 items are counted (at most two per offer set); 3 are special (only through the
    # extra chance).
    kind = 3 if i in (120, 126) else 1 if i % 4 == 0 else 0
    run_items[i] = {
        "name": slug + "_name", "subtitle": slug + "_subtitle", "text": slug + "_description", "rarity": rarity,
        "kind": kind, "price": 25 + 20 * rarity, "modifiers": mods,
        # Available for rolls: every item but the empty item 0 and 135, which no roll reaches.
        "value": 0 if i in (0, 135) else 1,
        "max_count": 1 if rarity >= 3 or i in TOP_ITEM_EFFECTS or i in SPECIAL_ITEM_EFFECTS else 3 if rarity == 0 else 2,
        # Variant A gates on an achievement id, variant B on an unlock id. A gate names an
        # achievement the player can earn: the ids the pattern meets that are no achievements or
        # are never granted take earnable ones instead.
        "unlock_a": RUN_ITEM_GATE_A.get(i, 20 + (i - 100) % 40) if i >= 100 else 0,
        "unlock_b": 60 + (i - 100) % 40 if i >= 100 else 0,
        "effects": {"effects": TOP_ITEM_EFFECTS.get(i) or run_item_effects(i, rarity)},
    }
write("run_items", "RunItemDataTable", {"map": pairs(run_items), "id_list": list(range(136))})

# --- Enemies -------------------------------------------------------------------------------
ENEMY_COUNT = 70
bestiary, attributes, percents = {}, {}, {}
for k in range(ENEMY_COUNT):
    slug = f"enemy_{k:02d}"
    # Kind 68, the beam brute of stage 2's minute 11.5, is drawn for a minute and a half: a heavy, no boss.
    # Kind 8 is the chase boss's body: a boss's health, which the weapons wear down over the chase.
    boss = k in (8, 49, 69)
    bestiary[k] = {"name": slug + "_name", "kind": k, "description": slug + "_description",
                   "details": slug + "_details"}
    hp = 3000.0 if boss else round(20.0 + k * 6.5, 1)
    attributes[k] = {"health": hp, "damage": round(5.0 + k * 0.4, 1), "speed": round(3.0 + (k % 7) * 1.5, 1),
                     "acceleration": 0.0 if k % 5 else 25.0}
    percents[k] = 0.0 if boss else round(100.0 / (1 + k % 10), 2)
# The melee kinds of the first arenas' kind tables: many and weak early, a few sturdy ones later.
MELEE = {47: (24.0, 6.0, 4.0), 40: (40.0, 8.0, 4.5), 48: (60.0, 10.0, 3.5), 43: (150.0, 16.0, 3.0),
         41: (70.0, 10.0, 4.5), 36: (90.0, 12.0, 4.0), 42: (110.0, 8.0, 3.5), 46: (80.0, 12.0, 5.0)}
for k, (hp, damage, speed) in MELEE.items():
    attributes[k] = {"health": hp, "damage": damage, "speed": speed, "acceleration": 25.0}
# The hazard casters, chasers and droppers: the numbers of their classes; the ids past the first
# seventy get their bestiary entries and kill percents here.
for k, slug in sorted(hazard_kinds.KINDS.items()):
    hp, damage, speed = hazard_kinds.ATTRIBUTES[slug]
    attributes[k] = {"health": hp, "damage": damage, "speed": speed, "acceleration": 25.0}
    if k >= ENEMY_COUNT:
        bestiary[k] = {"name": f"enemy_{k:02d}_name", "kind": k, "description": f"enemy_{k:02d}_description",
                       "details": f"enemy_{k:02d}_details"}
        percents[k] = round(100.0 / (1 + k % 10), 2)
# The kinds of the later arenas' kind tables that play classes of their own: a record each on the
# pattern of the first seventy, so each arena's kinds are sturdier than the last's.
LATER_KINDS = [71, 73, 75, 76, 82, 94, 100, 101, 102, 107, 109, 113, 116, 117, 118, 121, 126, 130]
for k in LATER_KINDS:
    slug = f"enemy_{k:02d}"
    bestiary[k] = {"name": slug + "_name", "kind": k, "description": slug + "_description",
                   "details": slug + "_details"}
    attributes[k] = {"health": round(20.0 + k * 6.5, 1), "damage": round(5.0 + k * 0.4, 1),
                     "speed": round(3.0 + (k % 7) * 1.5, 1), "acceleration": 0.0 if k % 5 else 25.0}
    percents[k] = round(100.0 / (1 + k % 10), 2)
# The later kinds' rows (late_kinds.py), with their bestiary entries where the table has none.
for k, (hp, damage, speed) in late_kinds.RECORDS.items():
    attributes[k] = {"health": hp, "damage": damage, "speed": speed, "acceleration": 25.0}
    percents[k] = 0.0 if k == 70 else percents.get(k, 10.0)
    bestiary.setdefault(k, {"name": f"enemy_{k:02d}_name", "kind": k, "description": f"enemy_{k:02d}_description",
                            "details": f"enemy_{k:02d}_details"})
# The boss-objective stage's boss and its copies: no kill percents, as the other bosses.
for k, (hp, damage, speed) in warp_clone_boss.RECORDS.items():
    attributes[k] = {"health": hp, "damage": damage, "speed": speed, "acceleration": 20.0}
    bestiary[k] = {"name": f"enemy_{k}_name", "kind": k, "description": f"enemy_{k}_description", "details": f"enemy_{k}_details"}
    percents[k] = 0.0
# The delivery objective's enemy kind.
for k, (hp, damage, speed) in world_objectives.RECORDS.items():
    attributes[k] = {"health": hp, "damage": damage, "speed": speed, "acceleration": 25.0}
    bestiary.setdefault(k, {"name": f"enemy_{k:02d}_name", "kind": k, "description": f"enemy_{k:02d}_description",
                            "details": f"enemy_{k:02d}_details"})
    percents.setdefault(k, 10.0)
enemy_kind_records.apply(attributes)
# The collection's bestiary lists: variant A's thirty kinds, and variant B's 112 keys (the kinds
# without a record are not listed).
BESTIARY_KEYS_A = list(range(30, 60))
BESTIARY_KEYS_B = list(range(112))
write("bestiary", "BestiaryTable", {"map": pairs(bestiary), "keys_variant_a": BESTIARY_KEYS_A,
                                    "keys_variant_b": BESTIARY_KEYS_B})
write("enemy_attributes", "EnemyAttributesTable", {"map": pairs(attributes)})
write("enemy_percents", "EnemyPercentTable", {"map": pairs(percents)})

# --- Stages, icons, inventory, constellations, discs, stat effects -----------------------
STAGES = ["Main Menu", "Arena", "Training Grounds", "The Maw", "Ash Fields", "Hollow Keep", "The Maw (Hard)",
          "Ash Fields (Hard)", "Hollow Keep (Hard)", "Endless Night", "Trial of Blades", "Trial of Fire",
          "Trial of Frost", "Trial of Storms", "Trial of Shadows", "Trial of Bones", "Trial of Stars"]
stages = {}
for s, n in enumerate(STAGES):
    stages[s] = {"mode": s, "name": f"stage_{s:02d}_name", "description": f"stage_{s:02d}_description",
                 "scene_name": f"stage_{s:02d}", "value_a": 0,
                 "unlock_id": 0 if s <= 3 else 80 + s}
write("stages", "StageTable", {"map": pairs(stages)})

# Every gauge icon: the swap marker's zone (35), the summoning circle (38), the enemy timer ability
# (39) and the timed modifiers' icons (up to 52).
ICON_IDS = range(53)
write("icons", "IconTable", {"map": pairs({i: {"tooltip": f"icon_{i:02d}_tooltip" if i else ""}
                                           for i in ICON_IDS})})

inventory = {}
for i in range(1, 29):
    slug = f"inventory_item_{i:02d}"
    inventory[i] = {"name": slug + "_name", "text_a": slug + "_text", "text_b": slug + "_description",
                    "item_type": i % 5, "run_modifiers": [mod(10 + i, percent=3.0 * (1 + i % 4))],
                    "counted": i % 3 == 0, "stackable": i % 4 == 0, "effects": {"effects": []}}
write("inventory_items", "InventoryItemTable", {"map": pairs(inventory)})

# The stat keys each constellation's row takes in either variant, and the effect classes it registers.
CONSTELLATION_KEYS = {
    1: [55, 56, 71], 2: [71], 3: [3], 4: [3, 4, 80, 64], 5: [46, 37], 7: [18, 20], 8: [57, 58, 74, 75, 10, 71],
    9: [57, 59, 76, 77, 78, 71], 11: [72, 7], 14: [21, 22, 30], 15: [3, 98], 16: [47, 48], 17: [24, 40, 40],
    18: [50, 51, 52, 9, 26, 71], 19: [14, 10, 27, 28, 29, 79], 20: [71], 21: [71, 81], 22: [71, 82], 23: [83],
    24: [84, 71], 25: [85, 71],
}
# A harder run scores more: maluses on the keys the player relies on, bonuses on score and gold.
CONSTELLATION_BONUS_KEYS = {7, 9, 24, 26, 40, 46, 55, 56, 57, 71, 72, 74, 76, 80, 81, 82, 83, 84, 85}


def constellation_records(c):
    keys = CONSTELLATION_KEYS.get(c)
    if keys is None:  # the rows that take every record: one malus and a score bonus
        return [mod(2 + (c * 13) % 190, percent=-10.0), mod(71, percent=10.0 + c)]
    out = []
    for n, k in enumerate(keys):
        if k in CONSTELLATION_BONUS_KEYS:
            out.append(mod(k, percent=15.0 + 5 * n))
        elif k in (2, 3, 10, 14, 29):
            out.append(mod(k, percent=-10.0))
        else:
            out.append(mod(k, flat=1.0))
    return out


def enemy_modifier(c, n=0):
    return effect("EnemyModifierEffect", event_id=EV_IMMEDIATE, kind_index=n,
                  modifiers={"add_1": 0.1 * (1 + c % 3), "factor": 1.1 + 0.05 * (c % 4)})


def constellation_effects(c):
    if c in (1, 3, 6, 12, 20):
        return [enemy_modifier(c)]
    if c == 15:
        return [enemy_modifier(c, 0), enemy_modifier(c, 1)]
    if c == 2:
        return [effect("ReviveEffect", event_id=EV_DEPLETED, kind=0, heal_percent=50.0)]
    if c == 11:
        return [effect("DeathCountdownEffect", event_id=EV_IMMEDIATE, countdown=180.0, kill_bonus=0.5, hit_change=-5.0)]
    if c == 16:
        return [effect("StatEffect", event_id=EV_DIED, type="HealPlayer", value=0.5)]
    if c == 10:
        return [effect("PeriodicEffect", event_id=EV_TICK, type="ForcedHit", period=60.0)]
    if c == 13:
        return [effect("StatEffect", event_id=EV_SHOP_SHOWN, type="FreeRerolls", value=0.0)]
    if c >= 26:
        return [effect("AddRecordsEffect", event_id=EV_LOOP, records=[mod(71, percent=5.0)], max_uses=5)]
    return []


# Variant-A constellations whose gate pattern (50 + c) meets an id that is no achievement, is
# never granted or has no event take an earnable achievement: a streak of 1000, runs of 5, 10 and 15 minutes, levels 10, 15 and
# 18, lifetime kills, the collection, hand weapons, multi-kills, critical hits, the corridor's
# boss, a clear with one weapon and kill streaks.
CONSTELLATION_GATE_A = {4: 5, 5: 47, 6: 48, 8: 49, 9: 7, 10: 8, 11: 9, 14: 18, 15: 20, 16: 21, 18: 40, 21: 43, 22: 44,
                        23: 45, 25: 86, 26: 87, 27: 2, 28: 3, 29: 4}

constellations = {}
for c in range(36):
    slug = f"constellation_{c:02d}"
    constellations[c] = {"achievement_id": CONSTELLATION_GATE_A.get(c, 50 + c) if c < 30 else 0,
                         "unlock_id": 0 if c < 6 else min(120, 60 + c),
                         "name": slug + "_name", "description": slug + "_description",
                         "modifiers": constellation_records(c),
                         "effects": {"effects": constellation_effects(c)}}
write("constellations", "ConstellationTable", {"map": pairs(constellations)})

DISCS = ["Iron Dawn", "Ashen Road", "Hollow Echoes", "Night Shift", "Last Stand", "Glass Rain", "Ember Waltz",
         "Star Drift"]
# Each disc plays its own clip (the clips come with the menu scenes' generator).
write("music_discs", "VinylDiscList", {"discs": [
    {"title": t, "music_clip": {"asset": f"audio/clips/disc_{i + 1:02d}"}} for i, t in enumerate(DISCS)]})
write("random_discs", "VinylDiscList", {"discs": [{"title": t} for t in DISCS[:4]]})

# A damage upgrade is a percent upgrade, as its shop page shows it: a flat damage value would add
# whole multiples of the base damage.
write("stat_effects", "StatEffectTable", {
    "map": pairs({i: mod(3, percent=2.0 + i % 4) if i % 5 == 0 else mod(10 + i, flat=1.0 + i % 3, percent=2.0 + i % 4)
                  for i in range(30)})})
