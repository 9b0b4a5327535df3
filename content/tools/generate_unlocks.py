#!/usr/bin/env python3
"""Writes content/tables/unlocks.json, the unlock data asset, from the ids the data tables name.

An unlock shows the first table entry that names it (weapon, character kind,
constellation, run item, stage); the free ids make the locked characters available."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
TABLES = os.path.join(HERE, "..", "tables")
OUT = os.path.join(TABLES, "unlocks.json")


def load(name):
    with open(os.path.join(TABLES, name + ".json")) as f:
        return {p["key"]: p["value"] for p in json.load(f)["fields"]["map"]["pairs"]}


UNLOCKS = 121
NEVER_GROUPED = 37
# Ids whose progress is read per id (condition 38), with their thresholds. Unlock 83 counts the
# weapons held at once with upgrade 42, which four weapon ids take.
PER_ID = {6: 2, 15: 90, 17: 50, 21: 25, 41: 10, 75: 7, 83: 4, 112: 100000, 114: 40, 116: 20}
# Ids that the code of their event grants directly.
DIRECT = {5, 8, 9, 10, 11, 20, 23, 31, 33, 35, 40, 44, 82, 84, 110, 111, 113, 115, 117, 119, 120}
# Counting conditions with a threshold each, and the event groups granted whole. Condition 76
# counts the distinct weapons of class 4 received: the weapon tables have eleven, two of them
# behind unlocks of their own.
COUNTS = [(1, 50), (2, 20), (3, 500), (4, 100), (5, 5000), (6, 100), (7, 200), (8, 150), (9, 300), (10, 250),
          (11, 200), (12, 150), (13, 100), (14, 100), (15, 80), (16, 60), (17, 50), (18, 40), (19, 30), (20, 25),
          (21, 50), (22, 30), (23, 10), (25, 20), (26, 15), (27, 15), (28, 15), (31, 25), (32, 10), (33, 10),
          (34, 5), (39, 10), (40, 10), (65, 10), (66, 10), (67, 10), (68, 5), (72, 20), (73, 50), (75, 100000),
          (76, 8), (77, 50), (78, 2000), (79, 50), (80, 10000), (81, 5), (42, 10), (43, 10), (44, 10), (45, 10),
          (46, 10), (41, 10)]
EVENTS = [24, 35, 37, 70, 71, 74]

weapon_items = load("weapon_items")
kinds = load("character_kinds")
run_items = load("run_items")
constellations = load("constellations")
stages = load("stages")

shown = {}
for w, r in weapon_items.items():
    shown.setdefault(r["unlock_id"], {"category": 1, "weapon_id": w})
for k, r in kinds.items():
    shown.setdefault(r["unlock_id"], {"category": 6, "character_kind": k})
for c, r in constellations.items():
    shown.setdefault(r["unlock_id"], {"category": 2, "constellation_id": c})
for i, r in run_items.items():
    shown.setdefault(r["unlock_b"], {"category": 3})
for s, r in stages.items():
    shown.setdefault(r["unlock_id"], {"category": 5, "stage_id": s})
shown.pop(0, None)

# Characters a new variant-B profile does not already have.
STARTING_B = {4, 6, 9, 13, 14, 16}
locked = [c for c in range(27) if c not in STARTING_B]
free = [u for u in range(1, UNLOCKS) if u not in shown and u != NEVER_GROUPED]
for u, c in zip(free, locked):
    shown[u] = {"category": 4, "character_index": c, "weapon_id": c}

definitions = []
count_i = event_i = 0
for u in range(1, UNLOCKS):
    if u in PER_ID:
        condition, threshold = 38, PER_ID[u]
    elif u in DIRECT or u == NEVER_GROUPED:
        condition, threshold = 0, 1
    elif u in (46, 78):
        condition, threshold = COUNTS[count_i % len(COUNTS)]
        count_i += 1
    elif u % 9 == 4:
        condition, threshold = EVENTS[event_i % len(EVENTS)], 1
        event_i += 1
    else:
        condition, threshold = COUNTS[count_i % len(COUNTS)]
        count_i += 1
    req = {"category": 0, "weapon_id": 0, "constellation_id": 0, "reserved": 0, "character_index": 0,
           "stage_id": 0, "character_kind": 0}
    req.update(shown.get(u, {}))
    definitions.append({"key": f"unlock_{u:03d}", "name_key": f"unlock_{u:03d}_name",
                        "description_key": f"unlock_{u:03d}_description" + ("_weapon" if req["category"] == 1 else ""),
                        "condition": condition, "id": u, "threshold": threshold, "requirement": req})

with open(OUT, "w") as f:
    json.dump({"asset": "UnlockData", "fields": {"definitions": definitions}}, f, indent=1)
    f.write("\n")
