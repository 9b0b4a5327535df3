#!/usr/bin/env python3
"""Writes the default data tables under content/tables/ (run once; the JSON is what is loaded)."""
import json
import os
import random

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
MELEE = {24, 25, 26, 27, 28, 29, 30, 31, 57, 60, 61, 72}
THROWN = {21, 22, 23, 32, 33, 34, 35, 36, 37, 38, 39, 40, 55, 76}


def category(w):
    return 2 if w in MELEE else 3 if w in THROWN else 1


def classes_of(w):
    c = {3} if w in MELEE else {5} if w in {32, 33, 34, 35} else {0}
    if w in {11, 12, 13, 14, 41, 42, 43, 54, 65, 66, 69, 77}:
        c = {1}
    if w in {6, 7, 36, 37, 38, 39, 40, 63, 75}:
        c.add(2)
    if w in {9, 13, 19, 20, 41, 44, 45, 56, 59, 72, 73}:
        c.add(4)
    if w in {4, 8, 14, 17, 46, 47}:
        c.add(6)
    if w in {5, 10, 16, 18, 49, 50, 51, 67}:
        c.add(7)
    return sorted(c)


def rarity_of(w):
    if w in (0, 1, 2, 3, 5, 21, 24, 25):
        return 0
    return min(4, 1 + (w * 7) % 5 // 2 + (1 if w > 60 else 0))


def weapon_stats(w):
    cat = category(w)
    dmg = 8 + (w % 9) * 2.5 + (10 if cat == 2 else 0)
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
    return s


def upgrade_options(w):
    base = [0, 1, 2, 3] if category(w) == 1 else [0, 3, 6, 7]
    extra = [(w * 5 + k * 11) % 46 for k in range(3)]
    seen = []
    for u in base + extra:
        if u not in seen:
            seen.append(u)
    return [{"upgrade": u, "max_count": 5 if u in base else 3} for u in seen]


def level_rows(w):
    rows = []
    opts = [o["upgrade"] for o in upgrade_options(w)]
    dmg = 8 + (w % 9) * 2.5
    price = 20 + rarity_of(w) * 15
    for lv in range(5):
        ups = [{"upgrade": opts[lv % len(opts)], "count": 1}]
        if lv >= 2:
            ups.append({"upgrade": opts[(lv + 1) % len(opts)], "count": 1})
        # Damage bonus, magazine, reload seconds, shots per second, pellets per direction, speed
        # bonus, area bonus, reach (the ray length of hitscan weapons, the seconds a projectile
        # lives), price.
        pellets = {2: 6, 15: 4, 51: 8}.get(w, 1)
        reach = float(60 + 5 * lv) if category(w) == 1 else round(3.0 + 0.5 * lv, 2)
        stats = [round(dmg * (1 + 0.25 * lv), 2), float(6 + 2 * lv), round(1.6 - 0.1 * lv, 2),
                 round(1.5 + 0.25 * lv, 2), float(pellets), float(10 + lv), float(1 + lv // 2), reach,
                 float(price + lv * 10)]
        rows.append({"merge_with_previous": lv > 0, "upgrades": ups, "stats": {"values": stats}})
    return rows


weaponary = {}
for w, name in enumerate(WEAPONS):
    slug = f"weapon_{w:02d}"
    weaponary[w + 1] = {
        "name": slug + "_name", "weapon_id": w, "category": category(w), "subtitle": slug + "_subtitle",
        "description": slug + "_description", "variants": [0, 1] if w < 70 else [1],
        "stat_lines": [0, 1, 2] + ([4] if 2 in classes_of(w) else []), "slot_visual": category(w) - 1,
    }
class_items = {c: {"name": f"weapon_class_{n.lower()}", "description": f"weapon_class_{n.lower()}_description"}
               for c, n in enumerate(CLASSES)}
write("weaponary", "WeaponaryTable", {"map": pairs(weaponary), "second_map": pairs(class_items)})

GATED = {70: 11, 71: 12, 72: 13, 73: 14, 74: 15, 75: 16, 76: 17, 77: 18, 78: 19}
write("weapon_classes", "WeaponClassTable", {
    "map": pairs({w: {"classes": classes_of(w), "achievement_id": GATED.get(w, 0),
                      "extra": {"tier": rarity_of(w), "weight": 1.0}} for w in range(79)}),
    "second_map": pairs({})})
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

prestige = {}
for c in range(27):
    prestige[c] = {"prestige_levels": [
        {"execution_modifier": [mod(10 + (c + p) % 40, percent=5.0 * (p + 1))], "effects": {"effects": []}}
        for p in range(3)]}
write("prestige", "PrestigeDataTable", {"map": pairs(prestige)})

KINDS = ["Soldier", "Ranger", "Brawler", "Arcanist", "Warden", "Drifter"]
kinds = {}
for k, n in enumerate(KINDS):
    slug = f"character_kind_{k}"
    kinds[k] = {"name": slug + "_name", "description": slug + "_description", "title": slug + "_title",
                "field_4": slug + "_text_4", "field_5": slug + "_text_5", "field_6": slug + "_text_6",
                "field_7": slug + "_text_7",
                "unlock_id": 0 if k == 0 else 100 + k, "weapons": [w for w in range(79) if w % 6 == k or w == 0]}
write("character_kinds", "CharacterDataTable", {"map": pairs(kinds)})

citems = {}
for i in range(56):
    slug = f"character_item_{i:02d}"
    key = 10 + (i * 3) % 60
    citems[i] = {"name": slug + "_name", "text_a": slug + "_text", "text_b": slug + "_subtitle",
                 "level_modifiers": [mod(key, percent=4.0 * (lv + 1)) for lv in range(3)],
                 "run_modifiers": [mod(key, percent=4.0)], "effects": {"effects": []}}
write("character_items", "CharacterItemDataTable", {"map": pairs(citems)})

# --- Run items -----------------------------------------------------------------------------
run_items = {}
for i in range(136):
    slug = f"run_item_{i:03d}"
    rarity = 0 if i < 50 else 1 if i < 90 else 2 if i < 115 else 3 if i < 130 else 4
    key = 2 + (i * 7) % 200
    mods = [] if i == 0 else [mod(key, percent=float(5 + 5 * rarity))] if i % 3 else [mod(key, flat=float(1 + rarity))]
    if i % 10 == 5:
        mods.append(mod(2 + (key + 11) % 200, flat=-1.0))
    run_items[i] = {
        "name": slug + "_name", "subtitle": slug + "_subtitle", "text": slug + "_description", "rarity": rarity,
        "kind": 1 if i % 4 == 0 else 0, "price": 25 + 20 * rarity, "modifiers": mods, "value": 0,
        "max_count": 1 if rarity >= 3 else 3 if rarity == 0 else 2,
        # Variant A gates on an achievement id, variant B on an unlock id.
        "unlock_a": 20 + (i - 100) % 40 if i >= 100 else 0,
        "unlock_b": 60 + (i - 100) % 40 if i >= 100 else 0,
        "effects": {"effects": []},
    }
write("run_items", "RunItemDataTable", {"map": pairs(run_items), "id_list": list(range(136))})

# --- Enemies -------------------------------------------------------------------------------
ENEMY_COUNT = 70
bestiary, attributes, percents = {}, {}, {}
for k in range(ENEMY_COUNT):
    slug = f"enemy_{k:02d}"
    boss = k in (49, 68, 69)
    bestiary[k] = {"name": slug + "_name", "kind": k, "description": slug + "_description",
                   "details": slug + "_details"}
    hp = 3000.0 if boss else round(20.0 + k * 6.5, 1)
    attributes[k] = {"health": hp, "damage": round(5.0 + k * 0.4, 1), "speed": round(3.0 + (k % 7) * 1.5, 1),
                     "acceleration": 0.0 if k % 5 else 25.0}
    percents[k] = 0.0 if boss else round(100.0 / (1 + k % 10), 2)
write("bestiary", "BestiaryTable", {"map": pairs(bestiary)})
write("enemy_attributes", "EnemyAttributesTable", {"map": pairs(attributes)})
write("enemy_percents", "EnemyPercentTable", {"map": pairs(percents)})

# --- Stages, icons, inventory, constellations, discs, stat effects -----------------------
STAGES = ["Main Menu", "Arena", "Training Grounds", "The Maw", "Ash Fields", "Hollow Keep", "The Maw (Hard)",
          "Ash Fields (Hard)", "Hollow Keep (Hard)", "Endless Night", "Trial of Blades", "Trial of Fire",
          "Trial of Frost", "Trial of Storms", "Trial of Shadows", "Trial of Bones", "Trial of Stars"]
stages = {}
for s, n in enumerate(STAGES):
    stages[s] = {"mode": s, "name": f"stage_{s:02d}_name", "description": f"stage_{s:02d}_description",
                 "scene_name": "main_menu" if s == 0 else f"stage_{s:02d}", "value_a": 0,
                 "unlock_id": 0 if s <= 3 else 80 + s}
write("stages", "StageTable", {"map": pairs(stages)})

ICON_COUNT = 24
write("icons", "IconTable", {"map": pairs({i: {"tooltip": f"icon_{i:02d}_tooltip" if i else ""}
                                           for i in range(ICON_COUNT)})})

inventory = {}
for i in range(1, 29):
    slug = f"inventory_item_{i:02d}"
    inventory[i] = {"name": slug + "_name", "text_a": slug + "_text", "text_b": slug + "_description",
                    "item_type": i % 5, "run_modifiers": [mod(10 + i, percent=3.0 * (1 + i % 4))],
                    "counted": i % 3 == 0, "stackable": i % 4 == 0, "effects": {"effects": []}}
write("inventory_items", "InventoryItemTable", {"map": pairs(inventory)})

constellations = {}
for c in range(36):
    slug = f"constellation_{c:02d}"
    constellations[c] = {"achievement_id": 50 + c if c < 30 else 0, "unlock_id": 0 if c < 6 else min(120, 60 + c),
                         "name": slug + "_name", "description": slug + "_description",
                         "modifiers": [mod(2 + (c * 13) % 190, percent=-10.0 if c % 2 else 10.0)],
                         "effects": {"effects": []}}
write("constellations", "ConstellationTable", {"map": pairs(constellations)})

DISCS = ["Iron Dawn", "Ashen Road", "Hollow Echoes", "Night Shift", "Last Stand", "Glass Rain", "Ember Waltz",
         "Star Drift"]
# Each disc plays its own clip (the clips come with the menu scenes' generator).
write("music_discs", "VinylDiscList", {"discs": [
    {"title": t, "music_clip": {"asset": f"audio/clips/disc_{i + 1:02d}"}} for i, t in enumerate(DISCS)]})
write("random_discs", "VinylDiscList", {"discs": [{"title": t} for t in DISCS[:4]]})

write("stat_effects", "StatEffectTable", {
    "map": pairs({i: mod(3 if i % 5 == 0 else 10 + i, flat=1.0 + i % 3, percent=2.0 + i % 4) for i in range(30)})})
