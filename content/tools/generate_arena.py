#!/usr/bin/env python3
"""Writes the arena content (run once after a change; the JSON is what is loaded): one arena scene
per stage of the stage table, the arena's enemy manager and pool manager, the melee enemy prefabs
with their animator controllers, the pickups of every kind, the starting weapons with their view
models, counters and projectiles, and the sounds and effects these name.

Stages 1 to 8 are survival arenas of level types 1 to 8 (timed spawns and group steps on the run
clock); stage 0 and stages 9 to 16 are wave arenas whose scripted waves come in through the gates and
open the run shop when cleared. Every arena shares one layout: a walled floor with four pillars,
four gates with their spawn points, the level points and the objectives of the end phase."""
import json
import os
import sys

import hazard_kinds
import corridor_kinds

import late_kinds
import warp_clone_boss
import boss_levels
import world_objectives
import re

import recharging_weapons

import level_spawners
import level_objects

import track_level
import level_machines
import mode_levels

import showcase
import beam_weapon_parts
import weapon_kind_parts
import projectile_kind_prefabs
import dev_stage_spawns
import corridor_run_sounds

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def write(rel, doc):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def obj(path):
    return {"object": path}


def asset(path):
    return {"asset": path}


# --- Sounds and effects ------------------------------------------------------------------------
# The named sounds of the arena, the melee kinds and the pickups; each gets a short clip.
SOUNDS = hazard_kinds.SOUNDS + ["ArenaWarning", "ArrivalKind35", "ArrivalKind31", "ArrivalKind34", "ArrivalKind62",
          "StrikerAttack", "StrikerStrike", "MeleeAttackA", "MeleeAttackB", "MeleeHit",
          "ChannelLoop", "ChannelVoice", "PointActivated", "PartBossStart", "ExitOpen", "GrappleHook", "StateLampOn",
          "CurveJump", "HealthPointBreak", "HealthPointShatter", "HealthPointDrop", "HealthPointReturn",
          "ExploderFuse", "ExploderBlast", "ShooterShot", "SummonerArrival", "SummonerTeleport", "SummonerAppearA",
          "SummonerAppearB", "GuardianAppear", "GuardianWarp",
          "seeker_ready", "seeker_launch", "orbit_blades", "cone_sweep", "buff_roll", "burst_shot", "burst_bonus",
          "random_mode_start", "random_mode_change", "random_mode_shot", "companion_bite",
          "guard_shown", *recharging_weapons.SOUNDS] + late_kinds.SOUNDS + world_objectives.SOUNDS + level_objects.SOUNDS + level_machines.SOUNDS
LOOPING = {"ChannelLoop"}


def merge_sounds():
    path = os.path.join(ROOT, "audio/sound_player.json")
    with open(path) as f:
        doc = json.load(f)
    component = next(c for c in doc["prefab"]["components"] if c["type"] == "SoundPlayer")
    pairs = component["fields"]["sounds"]["pairs"]
    known = {p["key"] for p in pairs}
    for name in SOUNDS + WEAPON_SOUNDS:
        clip = "audio/clips/arena_" + name.lower()
        write(clip + ".json", {"asset": "AudioClip", "fields": {"length": 0.5}})
        if name in known:
            continue
        pairs.append({"key": name, "value": {"loop": name in LOOPING or name in WEAPON_LOOPS, "volume": 0.8, "category": 0,
                                             "clip_selection": 0, "clips": [asset(clip)]}})
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


# Pooled effects the melee kinds and pickups spawn by name; the player copies the wind wall's prefab
# for the wind walls of game-mode kind 12.
EFFECTS = {"MeleeSwing": 0.4, "StrikeSlash": 0.4, "StrikeDust": 0.6, "StrikerHit": 0.4,
           "ChannelAura": 6.0, "PickupBlast": 0.8, "PickupStrike": 0.8, "WindWall": 3.0, "ExploderBlast": 0.8,
           "SummonerMarker": 1.5, "SummonerAppear": 1.0, "BruteImpact": 0.6, "GuardianWake": 1.0,
           "GuardianPoint": 1.5, "GuardianWarp": 1.0,
           # The seeker weapon's return warning is shown and hidden by the weapon itself: it never
           # runs out (lifetime 0).
           "SeekerWarning": 0.0, "SeekerHit": 0.4, "SweepRing": 0.5, "ChainStrike": 0.4,
           "BuffExperience": 0.8, "BuffHeal": 0.8, "BuffCharge": 0.8, "BuffStreak": 0.8, "BuffReload": 0.8,
           "RandomModeChange": 0.8, "FallingStrikeImpact": 0.8,
           "GuardBurst": 1.0, **recharging_weapons.EFFECTS, **late_kinds.EFFECTS, **hazard_kinds.EFFECTS,
           "BoltFizzle": 0.4, **level_objects.EFFECTS}
# Prefabs the spawner holds by name for code that instantiates them itself (the summon driver).
NAMED_PREFABS = {"SummonCircle": "prefabs/player/summon_circle"}


def merge_effects():
    path = os.path.join(ROOT, "prefabs/effects/effect_spawner.json")
    with open(path) as f:
        doc = json.load(f)
    component = next(c for c in doc["prefab"]["components"] if c["type"] == "PooledSpawner")
    pairs = component["fields"]["settings"]["pairs"]
    known = {p["key"] for p in pairs}
    for name, lifetime in EFFECTS.items():
        rel = "prefabs/effects/arena_" + name.lower()
        write(rel + ".json", {"prefab": {"name": name, "layer": 15, "components": [
            {"type": "ParticleSystem", "fields": {"loop": False, "duration": lifetime,
                                                  "start_lifetime": {"mode": "TwoConstants",
                                                                     "constant_min": 0.1, "constant_max": 0.3}}},
            {"type": "ParticleSystemRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}}]}})
        if name in known:
            continue
        pairs.append({"key": name, "value": {"max_instances": 16, "lifetime": lifetime, "prefab": asset(rel)}})
    level_machines.add_effects(write, asset, pairs, known)
    # The death explosion of the enemies that burst when they die: its blast damages the enemies
    # around with the killing hit's damage, once, on the frame after it is placed.
    write("prefabs/effects/death_explosion.json", {"prefab": {"name": "DeathExplosion", "layer": 15, "components": [
        {"type": "ParticleSystem", "fields": {"loop": False, "duration": 0.6,
                                              "start_lifetime": {"mode": "TwoConstants", "constant_min": 0.5,
                                                                 "constant_max": 1.2}}},
        {"type": "ParticleSystemRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}},
        {"type": "BlastDamage", "fields": {"radius": 4.0, "keep_alive": True}}]}})
    if "DeathExplosion" not in known:
        pairs.append({"key": "DeathExplosion",
                      "value": {"max_instances": 12, "lifetime": 2.0, "prefab": asset("prefabs/effects/death_explosion")}})
    # The beam brute's falling pod: the pod falls onto the effect's place while the marker beside it
    # grows; the pool keeps it for its fall and its 60 s on the ground, so its spot comes back.
    pod = "FallingPod"
    write("prefabs/effects/falling_pod.json", {"prefab": {"name": pod, "layer": 15, "children": [
        {"name": "Pod", "components": [
            {"type": "FallingPod", "fields": {"root": obj(pod), "body": obj(pod + "/Pod"), "marker": obj(pod + "/Marker"),
                                              "impact_object": obj(pod + "/Impact"),
                                              "marker_ring": obj(pod + "/Marker/Ring"), "player_item": obj(pod + "/Pod/Item")}},
            {"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}}],
         "children": [{"name": "Item"}]},
        {"name": "Marker", "active": False, "children": [{"name": "Ring", "transform": {"scale": [0.1, 1, 0.1]},
                                                          "components": [{"type": "MeshRenderer"}]}]},
        {"name": "Impact", "active": False, "components": [{"type": "MeshRenderer"}]}]}})
    if pod not in known:
        pairs.append({"key": pod, "value": {"max_instances": 8, "lifetime": 65.0,
                                            "prefab": asset("prefabs/effects/falling_pod")}})
    # What a guardian's zone shows on an enemy it strengthened: one child per mode, shown by the zone.
    write("prefabs/effects/enemy_buff.json", {"prefab": {"name": "EnemyBuff", "layer": 15, "children": [
        {"name": n, "active": False, "components": [{"type": "MeshRenderer"}]} for n in ("Speed", "Damage", "Health")]}})
    if "EnemyBuff" not in known:
        pairs.append({"key": "EnemyBuff", "value": {"max_instances": 16, "lifetime": 2.0,
                                                    "prefab": asset("prefabs/effects/enemy_buff")}})
    late_kinds.ally_effects(pairs, known)
    for name, rel in NAMED_PREFABS.items():
        if name not in known:
            pairs.append({"key": name, "value": {"max_instances": 1, "lifetime": 0, "prefab": asset(rel)}})
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


# --- Melee enemies -----------------------------------------------------------------------------
# Each melee class with its animator states: the attack animations call the class's events at their
# key frames (normalised time) and end each attack.
def controller(name, params, states, transitions, ints=()):
    parameters = [{"name": "MoveSpeed", "type": "Float", "default_float": 0},
                  {"name": "IdleVariant", "type": "Int"},
                  {"name": "Death", "type": "Trigger"}, {"name": "DeathVariant", "type": "Int"}]
    parameters += [{"name": p, "type": "Trigger"} for p in params]
    parameters += [{"name": p, "type": "Int"} for p in ints]
    parameters += [{"name": b, "type": "Bool"} for b in CONTROLLER_BOOLS.get(name, ())]
    base_states = [{"name": "Locomotion", "length": 1, "loop": True}, {"name": "Death", "length": 1.5}]
    base_transitions = [{"from": "Any", "to": "Death", "conditions": [{"parameter": "Death", "mode": "If"}]}]
    write(f"animation/enemies/{name}.json", {"asset": "RuntimeAnimatorController", "fields": {
        "parameters": parameters,
        "layers": [{"name": "Base", "default_state": "Locomotion", "states": base_states + states,
                    "transitions": base_transitions + transitions},
                   # The hit reactions the enemy plays over the body (weighted in by the enemy).
                   {"name": "Hit", "default_weight": 0, "default_state": "None",
                    "states": [{"name": "None", "length": 1, "loop": True}, {"name": "Flinch", "length": 0.3}],
                    "transitions": [on_exit("Flinch", "None")]}]}})
    return asset(f"animation/enemies/{name}")


def summoner_controller():
    """The teleporting summoner's phase number picks its clip: 0 appears and idles, 1 summons, 2
    vanishes (the clip's event takes it out of sight)."""
    phase = lambda v: {"parameter": "Phase", "mode": "Equals", "threshold": v}  # noqa: E731
    write("animation/enemies/teleport_summoner.json", {"asset": "RuntimeAnimatorController", "fields": {
        "parameters": [{"name": "MoveSpeed", "type": "Float", "default_float": 0}, {"name": "Phase", "type": "Int"},
                       {"name": "Death", "type": "Trigger"}, {"name": "DeathVariant", "type": "Int"},
                       {"name": "Dead", "type": "Bool"}],
        "layers": [{"name": "Base", "default_state": "Idle", "states": [
            {"name": "Idle", "length": 1, "loop": True},
            {"name": "Appear", "length": 0.8, "events": [ev(0.1, "AppearEffect")]},
            {"name": "Summon", "length": 1.2, "loop": True},
            {"name": "Vanish", "length": 0.8, "loop": True, "events": [ev(0.9, "Vanish")]},
            {"name": "Death", "length": 1.5}],
            "transitions": [{"from": "Any", "to": "Death", "conditions": [{"parameter": "Death", "mode": "If"}]},
                            {"from": "Idle", "to": "Vanish", "conditions": [phase(2)]},
                            {"from": "Summon", "to": "Vanish", "conditions": [phase(2)]},
                            {"from": "Idle", "to": "Summon", "conditions": [phase(1)]},
                            {"from": "Vanish", "to": "Appear", "conditions": [phase(0)]},
                            on_exit("Appear", "Idle")]}]}})


def sprayer_controller():
    """The sprayer's bools pick its clips: spraying over the walk on its own layer, and the empty
    stand whose clip refuels it at its end."""
    bool_is = lambda name, on: {"parameter": name, "mode": "If" if on else "IfNot"}  # noqa: E731
    write("animation/enemies/sprayer.json", {"asset": "RuntimeAnimatorController", "fields": {
        "parameters": [{"name": "MoveSpeed", "type": "Float", "default_float": 0},
                       {"name": "Death", "type": "Trigger"}, {"name": "DeathVariant", "type": "Int"}]
                      + [{"name": n, "type": "Bool"} for n in ("Spraying", "Exhausted", "Attacking")],
        "layers": [{"name": "Base", "default_state": "Locomotion", "states": [
            {"name": "Locomotion", "length": 1, "loop": True, "events": [ev(0.5, "PlayStep")]},
            {"name": "Exhausted", "length": 3.0, "events": [ev(0.3, "PlayVoiceC"), ev(0.95, "Refuel")]},
            {"name": "Death", "length": 1.5}],
            "transitions": [{"from": "Any", "to": "Death", "conditions": [{"parameter": "Death", "mode": "If"}]},
                            {"from": "Locomotion", "to": "Exhausted", "conditions": [bool_is("Exhausted", True)]},
                            {"from": "Exhausted", "to": "Locomotion", "conditions": [bool_is("Exhausted", False)]}]},
                   {"name": "Spray", "default_weight": 0, "default_state": "Idle", "states": [
                       {"name": "Idle", "length": 1, "loop": True}, {"name": "Spray", "length": 1, "loop": True}],
                    "transitions": [{"from": "Idle", "to": "Spray", "conditions": [bool_is("Spraying", True)]},
                                    {"from": "Spray", "to": "Idle", "conditions": [bool_is("Spraying", False)]}]},
                   {"name": "Hit", "default_weight": 0, "default_state": "None",
                    "states": [{"name": "None", "length": 1, "loop": True}, {"name": "Flinch", "length": 0.3}],
                    "transitions": [on_exit("Flinch", "None")]}]}})


# The bool parameters of the controllers that have them, by controller: the beam phase of the orbit
# beam, and the death flag of the kinds on the standard behaviour base.
CONTROLLER_BOOLS = {"orbit_beam": ("Beam", "Dead"), "hovering_shooter": ("Dead",), "minion_spawner": ("Dead",),
                    "beam_brute": ("Dead",), "guardian_point": ("Dead",)}


def turret_controller():
    """The emerging turret: it hides until its emerge clip activates it; its pitch layer holds the
    aim's blend, and its firing layer's clip shoots and ends the firing."""
    write("animation/enemies/emerging_turret.json", {"asset": "RuntimeAnimatorController", "fields": {
        "parameters": [{"name": "MoveSpeed", "type": "Float", "default_float": 0},
                       {"name": "Death", "type": "Trigger"}, {"name": "DeathVariant", "type": "Int"},
                       {"name": "Emerge", "type": "Trigger"}, {"name": "Fire", "type": "Trigger"}],
        "layers": [{"name": "Base", "default_state": "Hidden", "states": [
            {"name": "Hidden", "length": 1, "loop": True},
            {"name": "Emerge", "length": 1.0, "events": [ev(0.9, "Activate")]},
            {"name": "Active", "length": 1, "loop": True}, {"name": "Death", "length": 1.5}],
            "transitions": [{"from": "Any", "to": "Death", "conditions": [{"parameter": "Death", "mode": "If"}]},
                            trig("Hidden", "Emerge", "Emerge"), on_exit("Emerge", "Active")]},
                   {"name": "Pitch", "default_weight": 0, "default_state": "Aim",
                    "states": [{"name": "Aim", "length": 1, "loop": True}], "transitions": []},
                   {"name": "Firing", "default_weight": 0, "default_state": "Idle", "states": [
                       {"name": "Idle", "length": 1, "loop": True},
                       {"name": "Shot", "length": 0.6, "events": [ev(0.3, "Fire"), ev(0.9, "EndFire")]}],
                    "transitions": [trig("Idle", "Shot", "Fire"), on_exit("Shot", "Idle")]},
                   {"name": "Hit", "default_weight": 0, "default_state": "None",
                    "states": [{"name": "None", "length": 1, "loop": True}, {"name": "Flinch", "length": 0.3}],
                    "transitions": [on_exit("Flinch", "None")]}]}})


def exit_controller():
    """The level exit's way out: one clip that plays once, opening with its sound (the view's sound
    trigger plays it)."""
    write("animation/level/exit.json", {"asset": "RuntimeAnimatorController", "fields": {
        "parameters": [], "layers": [{"name": "Base", "default_state": "Leave",
                                      "states": [{"name": "Leave", "length": 1.5, "events": [
                                          {"time": 0.1, "function": "PlaySound", "string_parameter": "ExitOpen"},
                                          {"time": 1.4, "function": "PlayCueSound"}]}],
                                      "transitions": []}]}})
    return asset("animation/level/exit")


def ev(time, function):
    return {"time": time, "function": function}


def trig(src, dst, parameter):
    return {"from": src, "to": dst, "conditions": [{"parameter": parameter, "mode": "If"}]}


def on_exit(src, dst):
    return {"from": src, "to": dst, "has_exit_time": True, "exit_time": 1}


CONTROLLERS = {
    "striker": (["Attack"], [{"name": "Strike", "length": 0.9, "events": [
        ev(0.4, "StrikeHit"), ev(0.6, "HideAttackObject"), ev(0.95, "EndAttack")]}],
        [trig("Locomotion", "Strike", "Attack"), on_exit("Strike", "Locomotion")]),
    "box_melee": (["Attack"], [{"name": "Swing", "length": 1.0, "events": [
        ev(0.3, "OpenHitWindow"), ev(0.6, "CloseHitWindow"), ev(0.95, "EndAttack")]}],
        [trig("Locomotion", "Swing", "Attack"), on_exit("Swing", "Locomotion")]),
    "strike_melee": (["Attack", "Recover"], [{"name": "Strike", "length": 0.8, "events": [
        ev(0.45, "Strike"), ev(0.95, "StartRecovery")]}, {"name": "Recovery", "length": 1, "loop": True}],
        [trig("Locomotion", "Strike", "Attack"), on_exit("Strike", "Recovery"),
         trig("Recovery", "Locomotion", "Recover")]),
    "wind_up_melee": (["WindUp", "Attack", "Recover"], [
        {"name": "WindUp", "length": 1, "loop": True, "events": [ev(0.1, "PlayVoice")]},
        {"name": "Strike", "length": 0.8, "events": [ev(0.4, "Strike"), ev(0.6, "HideHitObject"),
                                                      ev(0.95, "StartRecovery")]},
        {"name": "Recovery", "length": 1, "loop": True}],
        [trig("Locomotion", "WindUp", "WindUp"), trig("WindUp", "Strike", "Attack"), on_exit("Strike", "Recovery"),
         trig("Recovery", "Locomotion", "Recover")]),
    "channelled": (["Attack", "ChannelEnd"], [
        {"name": "Channel", "length": 1.5, "loop": True, "events": [
            ev(0.1, "ShowHitObject"), ev(0.4, "HideHitObject"), ev(0.5, "StartFollow"), ev(0.9, "StopFollow")]},
        {"name": "ChannelEnd", "length": 0.6, "events": [ev(0.9, "EndAttack")]}],
        [trig("Locomotion", "Channel", "Attack"), trig("Channel", "ChannelEnd", "ChannelEnd"),
         on_exit("ChannelEnd", "Locomotion")]),
    "heavy_walker": (["Attack"], [{"name": "Strike", "length": 1.2, "events": [
        ev(0.5, "StrikeHit"), ev(0.7, "EndStrike")]}],
        [trig("Locomotion", "Strike", "Attack"), on_exit("Strike", "Locomotion")]),
    "brawler": (["Attack"], [{"name": "Strike", "length": 1.0, "events": [
        ev(0.4, "ShowAttackObject"), ev(0.6, "HideAttackObject"), ev(0.95, "EndAttack")]}],
        [trig("Locomotion", "Strike", "Attack"), on_exit("Strike", "Locomotion")]),
    "charger": (["Attack"], [{"name": "Strike", "length": 1.0, "events": [
        ev(0.4, "ShowAttackObject"), ev(0.6, "HideAttackObject"), ev(0.95, "EndAttack")]}],
        [trig("Locomotion", "Strike", "Attack"), on_exit("Strike", "Locomotion")]),
    # The fuse burns until the blast: the exploder dies in it.
    "exploder": (["Attack"], [{"name": "Fuse", "length": 1, "loop": True}], [trig("Locomotion", "Fuse", "Attack")]),
    # The wind-up aims for half a second and launches the leap; the landing brings the chase back.
    "leaper": (["Attack"], [{"name": "WindUp", "length": 0.6, "events": [ev(0.9, "StartLeap")]}],
               [trig("Locomotion", "WindUp", "Attack"), on_exit("WindUp", "Locomotion")]),
    # The shooter's shots come from its timer, not from its animations.
    "hovering_shooter": ([], [], []),
    # The spawner's minions come from its timer.
    "minion_spawner": ([], [], []),
    # The protector's aura works every frame; its walk calls its voice now and then.
    "protector_aura": ([], [], []),
    # The guardian-point enemy wakes and warps on its own timers.
    "guardian_point": ([], [], []),
    # The beam phase: the charge, the sweeps' clip (its length times the sweeps: an eighth each),
    # then the return to the orbit.
    "orbit_beam": (["Attack"], [
        {"name": "Charge", "length": 2.0, "events": [ev(0.1, "StartCharge"), ev(0.95, "StartSweeps")]},
        {"name": "Sweep", "length": 8.0, "loop": True},
        {"name": "Recover", "length": 1.0, "events": [ev(0.9, "ResumeOrbit")]}],
        [{"from": "Locomotion", "to": "Charge", "conditions": [{"parameter": "Beam", "mode": "If"}]},
         on_exit("Charge", "Sweep"),
         {"from": "Sweep", "to": "Recover", "conditions": [{"parameter": "Beam", "mode": "IfNot"}]},
         on_exit("Recover", "Locomotion")]),
    # The drop at the swing's low point, then the recovery the kind counts itself.
    "projectile_dropper": (["Attack"], [{"name": "Drop", "length": 0.8, "events": [ev(0.5, "DropProjectile")]}],
                           [trig("Locomotion", "Drop", "Attack"), on_exit("Drop", "Locomotion")]),
    # The swing, and the beam: a charge that aims, then the beam until the kind's own timer ends it.
    "beam_brute": (["Attack", "BeamCharge", "BeamEnd"], [
        {"name": "Swing", "length": 1.2, "events": [ev(0.1, "PlayVoice"), ev(0.45, "Strike"), ev(0.65, "HideHitObject"),
                                                      ev(0.95, "EndAttack")]},
        {"name": "Charge", "length": 1.5, "events": [ev(0.2, "PlayAudioB"), ev(0.6, "StopAiming"), ev(0.95, "StartBeam")]},
        {"name": "Beam", "length": 1, "loop": True},
        {"name": "BeamEnd", "length": 0.6, "events": [ev(0.1, "StopBeamEffects"), ev(0.95, "EndAttack")]}],
        [trig("Locomotion", "Swing", "Attack"), on_exit("Swing", "Locomotion"), trig("Locomotion", "Charge", "BeamCharge"),
         on_exit("Charge", "Beam"), trig("Beam", "BeamEnd", "BeamEnd"), on_exit("BeamEnd", "Locomotion")]),
}

# The kinds of the arena's kind tables that these classes play, by prefab.
MELEE_KINDS = {
    47: ("striker", "StrikerBehaviour"),
    40: ("brawler", "BrawlerBehaviour"),
    48: ("box_melee", "BoxMeleeBehaviour"),
    43: ("heavy_walker", "HeavyWalkerBehaviour"),
    41: ("strike_melee", "StrikeMeleeBehaviour"),
    36: ("wind_up_melee", "WindUpMeleeBehaviour"),
    42: ("channelled", "ChannelledAttackBehaviour"),
    46: ("charger", "ChargerBehaviour"),
}
# The other kinds of the spawner's kind tables and group steps that have an attribute record: until
# their own classes come they play as one of the melee builds (the prefab carries the table's kind).
TABLE_KINDS = [1, 2, 3, 4, 5, 9, 11, 12, 14, 25, 27, 29, 30, 31, 32, 33, 34, 35, 37, 38, 39, 44, 45, 51, 52,
               53, 54, 55, 56, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69]
SLUGS = ["striker", "brawler", "box_melee", "strike_melee", "wind_up_melee", "channelled", "heavy_walker", "charger"]
# The kinds that play classes of their own beyond the melee ones, by prefab build: the class and the
# ids of every arena's tables that it plays.
KIND_CLASSES = {
    "exploder": ("ExploderBehaviour", [38, 65, 75, 94, 116, 126, 29, 33]),
    "leaper": ("LeaperBehaviour", [39, 62, 82, 101, 113, 118, 11]),
    "hovering_shooter": ("HoveringShooterBehaviour", [67, 102, 121, 14]),
    "minion_spawner": ("MinionSpawnerBehaviour", [100, 32]),
    "teleport_summoner": ("TeleportSummonerBehaviour", [54]),
    "beam_brute": ("BeamBruteBehaviour", [68, 9, 31]),
    "protector_aura": ("ProtectorAuraBehaviour", [73, 117, 130]),
    "sprayer": ("SprayerBehaviour", [107, 30]),
    "projectile_dropper": ("ProjectileDropperBehaviour", [76, 109, 5]),
    "guardian_point": ("GuardianPointBehaviour", [56]),
    "orbit_beam": ("OrbitBeamBehaviour", [51]),
    "emerging_turret": ("EmergingTurretBehaviour", [71]),
}
OWN_KINDS = {k: slug for slug, (_, kinds) in KIND_CLASSES.items() for k in kinds}
# Enemy fields of single kinds among them: kind 33 bursts when it dies, as well as by its fuse.
OWN_KIND_FIELDS = {33: {"explodes_on_death": True}}
# The kinds that only other enemies bring out, by the melee build they play: the minion spawners'
# brawlers and the teleporting summoner's ring of strikers.
SUMMONED_KINDS = {59: "brawler", 58: "striker"}
STAND_INS = {k: SLUGS[i % len(SLUGS)] for i, k in enumerate(TABLE_KINDS)
             if k not in OWN_KINDS and k not in late_kinds.OWN_KINDS}
CLASS_OF = {slug: cls for slug, cls in MELEE_KINDS.values()}
CLASS_OF.update({slug: cls for slug, (cls, _) in KIND_CLASSES.items()})
# The hazard casters, chasers, droppers and their kin play their own classes too.
STAND_INS = {k: slug for k, slug in STAND_INS.items() if k not in hazard_kinds.KINDS}
CLASS_OF.update(hazard_kinds.CLASSES)
# The survival stage's last enemy, which the finale brings in at the end time: its death clears the
# stage, and only weapons 27 and 74 hurt it. Until its own class comes it plays as the heavy walker,
# with the boss bar that shows how far it is from down.
FINALE_KIND = 50
FINALE_SLUG = "heavy_walker"


# The agent carrier holds an enemy 2 m above the navmesh: the body's parts sit that much lower so
# that the enemy stands on the ground.
Y0 = -2.0


def at(x, y, z):
    return [x, y + Y0, z]


def hit_volume(root, name, position, size):
    return {"name": name, "active": False, "layer": 7, "transform": {"position": at(*position)},
            "components": [{"type": "BoxCollider", "fields": {"is_trigger": True, "size": size}},
                           {"type": "EnemyAttackVolume", "fields": {"owner": obj(root)}}]}


def enemy_prefab(kind, slug, enemy_fields=None):
    cls = CLASS_OF.get(slug) or late_kinds.SLUGS[slug]
    root = f"Enemy{kind:02d}"
    behaviour = {"colliders": [obj(root), obj(root + "/Head")], "knockback_factor": 1.0}
    children = [
        {"name": "Body", "components": [{"type": "SkinnedMeshRenderer", "fields": {"materials": [
            asset("prefabs/materials/enemy_body"), asset("prefabs/materials/enemy_status_a"),
            asset("prefabs/materials/enemy_status_b")]}}]},
        {"name": "Head", "tag": "EnemyPart", "layer": 8, "transform": {"position": at(0, 1.8, 0)}, "components": [
            {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": 0.3}},
            {"type": "EnemyHitbox", "fields": {"owner": obj(root), "damage_multiplier": 1.5}}]},
        {"name": "Anchor", "transform": {"position": at(0, 1, 0)}},
        {"name": "GaugeAnchor", "transform": {"position": at(0, 2.4, 0)}},
        # The player must stand inside this box in front of the enemy for an attack to start.
        {"name": "AttackBox", "transform": {"position": at(0, 1, 3.0), "scale": [3, 4, 6]}},
        {"name": "EffectPoint", "transform": {"position": at(0, 1.2, 1.2)}},
        {"name": "Icons", "transform": {"position": at(0, 2.7, 0)}, "components": [
            {"type": "StatusIconHolder", "fields": {"icons": [
                obj(root + "/Icons/Mark"), obj(root + "/Icons/Burn"), obj(root + "/Icons/Vulnerable"), None,
                obj(root + "/Icons/Frozen"), obj(root + "/Icons/Spread"), obj(root + "/Icons/Slow")]}}],
         "children": [{"name": n, "active": False} for n in ("Mark", "Burn", "Vulnerable", "Frozen", "Spread", "Slow")]},
    ]
    extra_components = []
    clips = [asset("audio/clips/arena_meleeattacka"), asset("audio/clips/arena_meleehit")]
    # The agents stop 3 to 5 m short of the player: the strikes reach that far.
    hit = hit_volume(root, "Hit", [0, 1, 3.0], [2.5, 2.5, 4.5])
    if slug == "striker":
        children.append(hit)
        behaviour.update({"attackObject": obj(root + "/Hit"), "effectPoint": obj(root + "/EffectPoint"),
                          "attackBox": obj(root + "/AttackBox")})
    elif slug in ("brawler", "charger"):
        children.append(hit)
        behaviour.update({"attackObject": obj(root + "/Hit"), "attackBox": obj(root + "/AttackBox")})
        if slug == "charger":
            behaviour.update({"meleeOnly": True, "death_effect_point": obj(root + "/Anchor")})
    elif slug == "heavy_walker":
        children.append(hit)
        children += [{"name": "PartA", "transform": {"position": at(0.6, 1.6, 0)}},
                     {"name": "PartB", "transform": {"position": at(-0.6, 1.6, 0)}}]
        extra_components.append({"type": "AudioSource"})
        behaviour.update({"attackObject": obj(root + "/Hit"), "attackBox": obj(root + "/AttackBox"),
                          "partA": obj(root + "/PartA"), "partB": obj(root + "/PartB"),
                          "stepAudio": obj(root), "attackAudio": obj(root), "attackClips": clips})
    elif slug == "box_melee":
        children.append({"name": "HitBox", "transform": {"position": at(0, 1, 3.0), "scale": [2.5, 2.5, 4.5]}})
        behaviour.update({"hit_box": obj(root + "/HitBox"), "effect_point": obj(root + "/EffectPoint"),
                          "attack_box": obj(root + "/AttackBox")})
    elif slug == "strike_melee":
        children.append(hit)
        extra_components.append({"type": "AudioSource"})
        behaviour.update({"hit_object": obj(root + "/Hit"), "strike_point": obj(root + "/EffectPoint"),
                          "attack_box": obj(root + "/AttackBox"), "voice": obj(root), "voice_clips": clips})
    elif slug == "wind_up_melee":
        children.append(hit)
        children.append(hit_volume(root, "HitB", [0, 1, 4.0], [2.5, 2.5, 3.0]))
        extra_components.append({"type": "AudioSource"})
        behaviour.update({"hit_object": obj(root + "/Hit"), "hit_object_b": obj(root + "/HitB"),
                          "attack_box": obj(root + "/AttackBox"), "strike_audio": obj(root), "voice": obj(root),
                          "voice_clips": clips})
    elif slug == "channelled":
        children.append(hit)
        behaviour.update({"hit_object": obj(root + "/Hit"), "attack_box": obj(root + "/AttackBox")})
    elif slug in late_kinds.SLUGS:
        late_kinds.fill_behaviour(slug, root, behaviour, children, extra_components, hit)
    elif slug == "exploder":
        # The blast reaches a player the fuse found within the attack box and a step or two farther.
        children.append({"name": "BlastBox", "transform": {"scale": [4.5, 3, 4.5]}})
        extra_components.append({"type": "AudioSource"})
        behaviour.update({"attack_box": obj(root + "/AttackBox"), "blast_box": obj(root + "/BlastBox"),
                          "fuse_audio": obj(root), "fuse_clips": [asset("audio/clips/arena_exploderfuse")]})
    elif slug == "hovering_shooter":
        children.append({"name": "Muzzle", "transform": {"position": at(0, 1.2, 0.8)}})
        behaviour.update({"muzzle": obj(root + "/Muzzle"), "fire_interval": 2.0})
    elif slug == "teleport_summoner":
        behaviour.update({"visible_time": 6.0, "vanished_time": 3.0, "teleport_delay": 1.0, "summon_delay": 1.5,
                          "animator": obj(root)})
    elif slug == "beam_brute":
        children.append(hit)
        # Its anchor stands as high above the ground as a standing player's root, doubled: the beam
        # goes out at a player level with it.
        for child in children:
            if child["name"] == "Anchor":
                child["transform"]["position"] = at(0, 2 * PLAYER_ROOT, 0)
        children += [
            {"name": "BeamBox", "transform": {"position": at(0, 1, 12), "scale": [4, 6, 24]}},
            {"name": "Emitter", "transform": {"position": at(0, 1.5, 1.2)}},
            {"name": "Beam", "active": False, "components": [
                {"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}}]},
            {"name": "BeamEffect", "components": [
                {"type": "ParticleSystem", "fields": {"loop": True, "duration": 1.0, "play_on_awake": False}}]}]
        extra_components.append({"type": "AudioSource"})
        behaviour.update({"hit_object": obj(root + "/Hit"), "beam_object": obj(root + "/Beam"),
                          "attack_box": obj(root + "/AttackBox"), "beam_box": obj(root + "/BeamBox"),
                          "emitter": obj(root + "/Emitter"), "beam_effect": obj(root + "/BeamEffect"),
                          "beam_audio": obj(root), "strike_audio": obj(root), "voice": obj(root), "voice_clips": clips})
    elif slug == "protector_aura":
        extra_components.append({"type": "AudioSource"})
        behaviour.update({"voice": obj(root), "voice_clips": clips})
    elif slug == "sprayer":
        # The spray reaches 7 m ahead, past where the agent stops, and so does its attack box.
        for child in children:
            if child["name"] == "AttackBox":
                child["transform"] = {"position": at(0, 1, 4.0), "scale": [3, 4, 8]}
        children += [{"name": "SprayBox", "transform": {"position": at(0, 1, 3.5), "scale": [3, 3, 7]}},
                     {"name": "Spray", "components": [
                         {"type": "ParticleSystem", "fields": {"loop": True, "duration": 1.0, "play_on_awake": False}}]}]
        extra_components.append({"type": "AudioSource"})
        behaviour.update({"spray_box": obj(root + "/SprayBox"), "spray_effect": obj(root + "/Spray"),
                          "attack_box": obj(root + "/AttackBox"), "attack_range": 7.0, "sight_range": 7.0,
                          "step_audio": obj(root), "spray_audio": obj(root), "voice": obj(root),
                          "voice_clips": clips + [asset("audio/clips/arena_meleeattacka")]})
    elif slug == "projectile_dropper":
        # It drops from above where a player stands when its walk stops it in range.
        children.append({"name": "DropPoint", "transform": {"position": at(0, 4.5, 5.0)}})
        extra_components.append({"type": "AudioSource"})
        behaviour.update({"attack_box": obj(root + "/AttackBox"), "drop_point": obj(root + "/DropPoint"),
                          "voice": obj(root), "voice_clips": clips})
    elif slug == "guardian_point":
        # Every zone it switches on: 30 % faster, 25 % harder hitting, or healed, within 6 m of its point.
        behaviour.update({"summon_interval": 12.0, "warp_delay": 3.0, "warp_effect_point": obj(root + "/EffectPoint"),
                          "zone_settings": {"speed_percent": 30.0, "damage_percent": 25.0, "health_percent": 50.0,
                                            "diameter": 12.0}})
    elif slug == "orbit_beam":
        children += [{"name": "Emitter", "transform": {"position": at(0, 3, 1)}},
                     {"name": "Beam", "active": False, "components": [
                         {"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}}],
                      "children": [{"name": "Glow", "components": [
                          {"type": "ParticleSystem", "fields": {"loop": True, "duration": 1.0, "play_on_awake": False}}]}]},
                     {"name": "Charge", "active": False, "components": [
                         {"type": "ParticleSystem", "fields": {"loop": True, "duration": 1.0, "play_on_awake": False}}],
                      "children": [{"name": "Spark", "components": [
                          {"type": "ParticleSystem", "fields": {"loop": True, "duration": 1.0, "play_on_awake": False}}]}]},
                     {"name": "End", "active": False, "components": [
                         {"type": "ParticleSystem", "fields": {"loop": True, "duration": 1.0, "play_on_awake": False}}],
                      "children": [{"name": "Flash"}]},
                     {"name": "Keep"}]
        # The rose fits the arena: 14 m from its centre at the petal tips.
        behaviour.update({"orbit_radius": 14.0, "spawner_level": 1, "spawner_interval": 20.0, "beam_interval": 15.0,
                          "animator": obj(root), "beam_root": obj(root + "/Beam"), "charge_effect": obj(root + "/Charge"),
                          "end_effect": obj(root + "/End"), "emitter": obj(root + "/Emitter"),
                          "keep_parent": obj(root + "/Keep")})
    elif slug == "emerging_turret":
        children += [{"name": "YawPivot", "transform": {"position": at(0, 1.5, 0)}},
                     {"name": "PitchPivot", "transform": {"position": at(0, 1.5, 0)}},
                     {"name": "Head", "active": False, "transform": {"position": at(0, 1.5, 0)}, "children": [
                         {"name": "Muzzle", "transform": {"position": [0, 0.2, 0.8]}}]},
                     {"name": "HiddenParent", "transform": {"position": at(0, 0, 0)}},
                     {"name": "ActiveParent", "transform": {"position": at(0, 1.5, 0)}}]
        extra_components.append({"type": "AudioSource"})
        behaviour.update({"muzzle": obj(root + "/Head/Muzzle"), "yaw_pivot": obj(root + "/YawPivot"),
                          "head": obj(root + "/Head"), "pitch_pivot": obj(root + "/PitchPivot"),
                          "hidden_parent": obj(root + "/HiddenParent"), "active_parent": obj(root + "/ActiveParent"),
                          "animator": obj(root), "voice": obj(root), "voice_clips": clips})
    elif slug == "minion_spawner":
        behaviour.update({"spawn_interval": 8.0})
    elif slug == "leaper":
        extra_components.append({"type": "AudioSource"})
        behaviour.update({"attack_box": obj(root + "/AttackBox"), "leap_audio": obj(root), "voice": obj(root),
                          "voice_clips": clips})
    elif slug in hazard_kinds.CLASSES:
        hazard_kinds.build(sys.modules[__name__], slug, root, children, behaviour, extra_components)
    elif slug in warp_clone_boss.CLASSES:
        warp_clone_boss.build(sys.modules[__name__], root, children, behaviour, extra_components)
    components = [
        {"type": "Enemy", "fields": {
            "kind_id": kind, "tier": 0, "drop_kind": 0, "boss_name_text": f"enemy_{kind:02d}_name",
            "effect_anchor": obj(root + "/Anchor"), "gauge_anchor": obj(root + "/GaugeAnchor"),
            "main_hitbox": obj(root), "behaviour": obj(root), "body_renderer": obj(root + "/Body"),
            "animator": obj(root), "status_icons": obj(root + "/Icons"),
            "materials": [asset("prefabs/materials/enemy_body")],
            "slot_a_material": asset("prefabs/materials/enemy_status_a"),
            "slot_b_material": asset("prefabs/materials/enemy_status_b"), "number_offset": [1.0, 0.1, 1.0],
            # They fight on after touching the player: no one-touch enemies among them.
            "hit_reaction_states": ["Flinch"], "stays_after_contact": True, **(enemy_fields or {})}},
        {"type": "EnemyHitbox", "fields": {"owner": obj(root), "damage_multiplier": 1.0}},
        # Every hit area is a trigger: the body's is the one the player's touch, stomp and ram meet.
        {"type": "CapsuleCollider", "fields": {"is_trigger": True, "radius": 0.5, "height": 2, "center": at(0, 1, 0)}},
        {"type": "Animator", "fields": {"controller": asset(f"animation/enemies/{slug}")}},
        {"type": cls, "fields": behaviour},
    ] + extra_components
    # Children with colliders first: when the crowd moves an enemy, the physics walks its children
    # only until it has met every collider below it.
    children.sort(key=lambda child: not any(c["type"].endswith("Collider") for c in child.get("components", [])))
    rel = f"prefabs/enemies/enemy_{kind:02d}_{slug}"
    write(rel + ".json", {"prefab": {"name": root, "tag": "Enemy", "layer": 7, "components": components,
                                     "children": children}})
    return rel


# The projectile pools of the hovering shooter's and the emerging turret's aimed shots: a bolt that
# ends on the level's walls, one prefab per pool (a shot goes back to the pool its prefab names).
SHOOTER_SHOT = 0
TURRET_SHOT = 8


def shooter_shot(pool=SHOOTER_SHOT):
    rel = "prefabs/enemies/enemy_shot" + ("" if pool == SHOOTER_SHOT else f"_{pool}")
    write(rel + ".json", {"prefab": {"name": "EnemyShot", "layer": 14, "tag": "Projectile", "components": [
        {"type": "EnemyProjectile", "fields": {"pool_kind": pool, "speed": 10.0, "lifetime": 5.0,
                                               "breaks_on_environment": True}},
        {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": 0.25}},
        KINEMATIC,
        {"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/seeker")]}}]}})
    return rel


# The projectile pool of the dropper's drops: it falls straight down and keeps its own damage.
DROPPED_SHOT = 10


def dropped_shot():
    write("prefabs/enemies/enemy_drop.json", {"prefab": {"name": "EnemyDrop", "layer": 14, "tag": "Projectile", "components": [
        {"type": "EnemyProjectile", "fields": {"pool_kind": DROPPED_SHOT, "damage": 12.0, "speed": 8.0, "lifetime": 3.0,
                                               "breaks_on_environment": True}},
        {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": 0.5}},
        KINEMATIC,
        {"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/seeker")]}}]}})
    return "prefabs/enemies/enemy_drop"


def enemy_manager():
    pools = []
    for kind, (slug, _) in sorted(MELEE_KINDS.items()):
        pools.append({"count": 16, "kind": kind, "prefab": asset(enemy_prefab(kind, slug)),
                      "ragdoll_prefab": asset("prefabs/corpses/corpse_basic")})
    for kind, slug in sorted(STAND_INS.items()):
        pools.append({"count": 2, "kind": kind, "prefab": asset(enemy_prefab(kind, slug)),
                      "ragdoll_prefab": asset("prefabs/corpses/corpse_basic")})
    for kind, slug in sorted(OWN_KINDS.items()):
        pools.append({"count": 4, "kind": kind, "prefab": asset(enemy_prefab(kind, slug, OWN_KIND_FIELDS.get(kind))),
                      "ragdoll_prefab": asset("prefabs/corpses/corpse_basic")})
    for kind, slug in sorted(SUMMONED_KINDS.items()):
        pools.append({"count": 8, "kind": kind, "prefab": asset(enemy_prefab(kind, slug)),
                      "ragdoll_prefab": asset("prefabs/corpses/corpse_basic")})
    pools += late_kinds.enemy_pools(enemy_prefab, asset("prefabs/corpses/corpse_basic"))
    pools += hazard_kinds.enemy_pools(sys.modules[__name__])
    pools += world_objectives.enemy_pools(sys.modules[__name__])
    pools += warp_clone_boss.enemy_pools(sys.modules[__name__])
    # The spitter that the spawn zones call up, with the bolts its shot cycle fires.
    pools.append({"count": 8, "kind": SPITTER, "prefab": asset("prefabs/enemies/enemy_ranged"),
                  "ragdoll_prefab": asset("prefabs/corpses/corpse_basic")})
    pools.append({"count": 1, "kind": FINALE_KIND,
                  "prefab": asset(enemy_prefab(FINALE_KIND, FINALE_SLUG, {"shows_boss_bar": True})),
                  "ragdoll_prefab": asset("prefabs/corpses/corpse_basic")})
    write("prefabs/level/arena_enemy_manager.json", {"prefab": {"name": "EnemyManager", "components": [
        {"type": "EnemyManager", "fields": {
            # The arena enemies walk the navmesh on carriers.
            "is_variant_b": True, "enemy_pools": pools,
            "projectile_pools": [{"count": 16, "kind": 1, "prefab": asset("prefabs/enemies/enemy_bolt")},
                                 {"count": 16, "kind": SHOOTER_SHOT, "prefab": asset(shooter_shot())},
                                 {"count": 8, "kind": DROPPED_SHOT, "prefab": asset(dropped_shot())},
                                 {"count": 8, "kind": TURRET_SHOT, "prefab": asset(shooter_shot(TURRET_SHOT))}]
            + late_kinds.projectiles() + hazard_kinds.projectile_pools(sys.modules[__name__])
            + warp_clone_boss.shots(sys.modules[__name__]),
            "ground_carrier_prefab": asset("prefabs/enemies/carrier_ground"),
            "flying_carrier_prefab": asset("prefabs/enemies/carrier_flying"),
            "chill_period": 4.0, "loop_time_step": 1800.0}}]}})


# --- Pickups -----------------------------------------------------------------------------------
# Kinds 0, 3, 6 and 7 exist already (the experience gems); the others are written here.
PICKUPS = {1: ("gold", 1), 2: ("key", 1), 4: ("chest", 1), 5: ("health", 25), 8: ("small_heal", 5),
           9: ("random_item", 1), 10: ("shield", 1), 11: ("ability_charge", 1), 12: ("random_bonus", 1),
           13: ("timed_bonus", 1)}
PICKUP_FILES = {0: "xp_small", 3: "xp_medium", 6: "xp_large", 7: "xp_bonus"}


# The chest and the item pickups show a model that grows in with a little overshoot each time one
# comes out of its pool, and turns while it waits; the pickup's own trigger keeps its size.
SHOWCASE_PICKUPS = (4, 9)
GROW_IN = [[0, 0, 0, 4], [0.6, 1.15, 0, 0], [1, 1, -1, 0]]


def pickups():
    for kind, (slug, value) in PICKUPS.items():
        name = "Pickup" + "".join(w.title() for w in slug.split("_"))
        prefab = {"name": name, "tag": "Pickup", "layer": 12, "components": [
            {"type": "Pickup", "fields": {"pickup_kind": kind, "value": value}},
            {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": 0.5}},
            {"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/pickup_xp_small")]}}]}
        if kind in SHOWCASE_PICKUPS:
            prefab["children"] = [{"name": "Model", "components": [
                {"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/pickup_xp_small")]}},
                {"type": "Spinner", "fields": {"rate_xy": [0, 90], "rate_z": 0}},
                {"type": "ScaleIn", "fields": {"scale_curve": GROW_IN, "duration": 0.5, "start_scale": 0,
                                               "end_scale": 1}}]}]
        write(f"prefabs/pickups/{slug}.json", {"prefab": prefab})
        PICKUP_FILES[kind] = slug
    counts = {0: 60, 3: 20, 6: 10, 7: 5, 1: 30}
    with open(os.path.join(ROOT, "prefabs/level/pool_manager.json")) as f:
        base = json.load(f)
    fields = dict(base["prefab"]["components"][0]["fields"])
    fields["pickup_pools"] = [{"kind": k, "prewarm_count": counts.get(k, 4),
                               "prefab": asset("prefabs/pickups/" + PICKUP_FILES[k])} for k in sorted(PICKUP_FILES)]
    write("prefabs/level/arena_pool_manager.json", {"prefab": {
        "name": "PoolManager", "components": [{"type": "PoolManager", "fields": fields}],
        "children": [{"name": "Corpses"}]}})


# --- Weapons ----------------------------------------------------------------------------------
# Each weapon id plays the class that the weapon-id map (src/weapons/weapon_kind_map.h, which the
# factory reads too) names for it, once that class is built (declared in src/weapon_kinds).
SRC = os.path.join(ROOT, "..", "src")


def read_kind_map():
    with open(os.path.join(SRC, "weapons", "weapon_kind_map.h")) as f:
        return {int(m.group(1)): m.group(2) for m in re.finditer(r'^\s*\{(\d+), "(\w+)"\},', f.read(), re.M)}


def built_kinds():
    folder = os.path.join(SRC, "weapon_kinds")
    names = set()
    for name in sorted(os.listdir(folder)):
        if name.endswith(".h"):
            with open(os.path.join(folder, name)) as f:
                names.update(re.findall(r"^class (\w+) : public", f.read(), re.M))
    return names


KIND_MAP = read_kind_map()
BUILT_KINDS = built_kinds()
# Until the other weapon ids get their own classes they fire as one of the shot kinds placed on
# prefabs, so that every weapon a level-up or the shop offers can be held.
STAND_IN_WEAPONS = ["SpreadShotWeapon", "WideRayWeapon", "LevelSpreadWeapon"]
WEAPON_COUNT = 79


def weapon_class(type_id):
    cls = KIND_MAP.get(type_id)
    return cls if cls in BUILT_KINDS else STAND_IN_WEAPONS[type_id % len(STAND_IN_WEAPONS)]


def seeker_parts(root):
    """The seeker weapon's pool of seekers and the three anchors they hover at, beside and above the
    weapon. A seeker is a small trigger on a kinematic body (trigger messages need one) that shows
    its trail only in flight."""
    write("prefabs/weapons/projectiles/seeker.json", {"prefab": {"name": "Seeker", "layer": 13, "components": [
        {"type": "SeekerSummon", "fields": {"trail": obj("Seeker/Trail"), "hover_amplitude_x": 0.15,
                                            "hover_amplitude_y": 0.1}},
        {"type": "Rigidbody", "fields": {"is_kinematic": True, "use_gravity": False}},
        {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": 0.4}},
        {"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}}],
        "children": [{"name": "Trail", "components": [{"type": "MeshRenderer"}]}]}})
    spots = [[-0.9, 0.7, -0.2], [0.9, 0.7, -0.2], [0, 1.1, -0.5]]
    fields = {"pool_prefab": asset("prefabs/weapons/projectiles/seeker"), "pool_prewarm_count": 3,
              "anchors": [obj(f"{root}/Anchors/Anchor{i}") for i in range(len(spots))]}
    children = [{"name": "Anchors", "children": [
        {"name": f"Anchor{i}", "transform": {"position": p}} for i, p in enumerate(spots)]}]
    return fields, children


def blade_parts(root):
    """The orbiting blades: each a hit trigger on a kinematic body, its first child the model the
    weapon turns. They circle 4.5 m from the player, where the melee enemies stop to attack him
    (about 4.9 m out), at waist height: the player's position is 1.7 m above his feet."""
    write("prefabs/weapons/projectiles/orbit_blade.json", {"prefab": {"name": "OrbitBlade", "layer": 13,
        "components": [
            {"type": "WeaponHitTrigger", "fields": {"effect_name": "StrikerHit"}},
            {"type": "Rigidbody", "fields": {"is_kinematic": True, "use_gravity": False}},
            {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": 0.8}}],
        "children": [{"name": "Model", "components": [
            {"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}}]}]}})
    return {"pool_prefab": asset("prefabs/weapons/projectiles/orbit_blade"), "pool_prewarm_count": 0,
            "orbit_height": -0.7, "orbit_radius": 4.5}, []


def buff_roll_parts(root):
    """The buff roll's effects show above the weapon."""
    return {"effect_point": obj(f"{root}/EffectPoint")}, [{"name": "EffectPoint", "transform": {"position": [0, 0.4, 0]}}]


def burst_parts(root):
    """The burst's active phase, by level: two seconds, half a second longer per level; and the life
    of the shell of its top level, which its rays' reach cannot give (shot_lives.py)."""
    import shot_lives  # here, not above: it reads this module's level sizes
    return {"active_periods": [2.0, 2.5, 3.0, 3.5, 4.0], "bonus_shot_life": shot_lives.burst_bonus_life()}, []


def random_mode_parts(root):
    """A new mode every eight seconds; each mode's object on the weapon, hidden until its mode comes."""
    names = [f"Mode{m}" for m in range(5)]
    return ({"mode_period": 8.0, "effect_anchor": obj(f"{root}/ModeEffect"),
             "mode_visuals": [obj(f"{root}/Modes/{n}") for n in names]},
            [{"name": "ModeEffect", "transform": {"position": [0, 0.3, 0]}},
             {"name": "Modes", "children": [{"name": n, "active": False, "components": [{"type": "MeshRenderer"}]}
                                            for n in names]}])


def falling_strike_parts(root):
    """The falling object: its model, trail and blast marker, with a sound for the fall and one for
    the landing. It is dropped faster than the default speed, so that it lands within about two
    seconds of its 80-unit fall."""
    write("prefabs/weapons/projectiles/falling_strike.json", {"prefab": {"name": "FallingStrike", "layer": 15,
        "components": [{"type": "FallingStrike", "fields": {
            "trail": obj("FallingStrike/Trail"), "visual": obj("FallingStrike/Model"),
            "marker": obj("FallingStrike/Marker"), "fall_audio": obj("FallingStrike/FallAudio"),
            "impact_audio": obj("FallingStrike/ImpactAudio")}}],
        "children": [{"name": "Model", "components": [
                         {"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}}]},
                     {"name": "Trail", "components": [{"type": "ParticleSystem", "fields": {"loop": True}}]},
                     {"name": "Marker"},
                     {"name": "FallAudio", "components": [{"type": "AudioSource"}]},
                     {"name": "ImpactAudio", "components": [{"type": "AudioSource"}]}]}})
    return {"strike_prefab": asset("prefabs/weapons/projectiles/falling_strike"), "drop_speed": 30.0}, []


def companion_parts(root):
    """The companion: a runner on the walkable area whose model's attack layer (weighted in by the
    weapon as it closes on its target) bites at the middle of each attack; the capsule it comes out
    of falls under gravity and lets it out where it first touches the floor."""
    write("animation/player/companion.json", {"asset": "RuntimeAnimatorController", "fields": {
        "parameters": [{"name": "Speed", "type": "Float", "default_float": 0}],
        "layers": [{"name": "Base", "default_state": "Run", "states": [{"name": "Run", "length": 0.6, "loop": True}],
                    "transitions": []},
                   {"name": "Attack", "default_weight": 0, "default_state": "Bite",
                    "states": [{"name": "Bite", "length": 0.8, "loop": True, "events": [ev(0.5, "Bite")]}],
                    "transitions": []}]}})
    write("prefabs/weapons/projectiles/companion.json", {"prefab": {"name": "Companion", "components": [
        {"type": "NavMeshAgent", "fields": {"speed": 6.0, "acceleration": 20, "angular_speed": 540, "radius": 0.4,
                                            "height": 1.0, "stopping_distance": 0.5}}],
        "children": [{"name": "Model", "components": [
            {"type": "Animator", "fields": {"controller": asset("animation/player/companion")}},
            {"type": "CompanionBiteRelay", "fields": {"bite_audio": obj("Companion/Model")}},
            {"type": "AudioSource", "fields": {"clip": asset("audio/clips/arena_companion_bite")}},
            {"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}}]}]}})
    write("prefabs/weapons/projectiles/companion_capsule.json", {"prefab": {"name": "CompanionCapsule", "layer": 13,
        "components": [
            {"type": "CompanionCapsule", "fields": {"body": obj("CompanionCapsule")}},
            {"type": "Rigidbody", "fields": {"is_kinematic": False, "use_gravity": True}},
            {"type": "SphereCollider", "fields": {"radius": 0.25}},
            {"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}}]}})
    return ({"throw_model": obj(f"{root}/ThrowModel"), "companion_prefab": asset("prefabs/weapons/projectiles/companion"),
             "companion_durations": [8.0, 9.0, 10.0, 11.0, 12.0],
             "projectile_prefabs": [asset("prefabs/weapons/projectiles/companion_capsule")]},
            [{"name": "ThrowModel", "transform": {"position": [0.2, 0.1, 0.5]}, "components": [{"type": "MeshRenderer"}]}])


# What a weapon kind's prefab holds beyond the model every weapon has: its fields and children.
def fetch_parts(root):
    """The thrown object (it rolls on where it lands; its pickup zone heals at the highest level) and
    the runner whose hit trigger strikes what it runs through."""
    write("prefabs/weapons/projectiles/fetch_object.json", {"prefab": {"name": "FetchObject", "layer": 13,
        "components": [
            {"type": "FetchThrowable", "fields": {"body": obj("FetchObject")}},
            {"type": "Rigidbody", "fields": {"is_kinematic": False, "use_gravity": True}},
            {"type": "SphereCollider", "fields": {"radius": 0.3}},
            {"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}}],
        "children": [{"name": "PickupZone", "components": [
            {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": 1.0}}]}]}})
    write("prefabs/weapons/projectiles/fetch_runner.json", {"prefab": {"name": "FetchRunner", "layer": 13,
        "components": [
            {"type": "WeaponHitTrigger", "fields": {"effect_name": "StrikerHit"}},
            {"type": "Rigidbody", "fields": {"is_kinematic": False, "use_gravity": False}},
            {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": 1.0}},
            {"type": "NavMeshAgent", "fields": {"speed": 15.0, "acceleration": 20, "radius": 0.4, "height": 1.0,
                                                "stopping_distance": 0.1}},
            {"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}}]}})
    return ({"runner_prefab": asset("prefabs/weapons/projectiles/fetch_runner"), "held_object": obj(f"{root}/HeldObject"),
             "pool_prefab": asset("prefabs/weapons/projectiles/fetch_object"), "pool_prewarm_count": 0},
            [{"name": "HeldObject", "transform": {"position": [0.2, 0.1, 0.5]}, "components": [{"type": "MeshRenderer"}]}])


def guard_parts(root):
    """The guard comes after four seconds below 30 % of the maximum health."""
    return {"health_threshold": 30.0, "guard_period": 4.0}, []


def landing_strike_parts(root):
    """The marker the player throws (it falls under gravity and reports where it lands) and the one
    in his hand; one landing unit per level at first, then two and three."""
    write("prefabs/weapons/projectiles/landing_marker.json", {"prefab": {"name": "LandingMarker", "layer": 13,
        "components": [
            {"type": "NavLander", "fields": {"body": obj("LandingMarker")}},
            {"type": "Rigidbody", "fields": {"is_kinematic": False, "use_gravity": True}},
            {"type": "SphereCollider", "fields": {"radius": 0.3}},
            {"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}}]}})
    return ({"throw_prefab": asset("prefabs/weapons/projectiles/landing_marker"), "held_model": obj(f"{root}/HeldModel"),
             "strikes_per_level": [1, 1, 2, 2, 3]},
            [{"name": "HeldModel", "transform": {"position": [0.2, 0.1, 0.5]}, "components": [{"type": "MeshRenderer"}]}])


KIND_PARTS = {9: seeker_parts, 12: guard_parts, 18: blade_parts, 20: buff_roll_parts, 21: companion_parts,
              23: fetch_parts, 41: random_mode_parts, 46: falling_strike_parts, 48: burst_parts,
              49: landing_strike_parts}


# The weapons that launch projectiles from their pool, with the pool's projectile and its size.
POOLED_WEAPONS = {5: ("prefabs/weapons/projectiles/seeking_shot", 8), 8: ("prefabs/weapons/projectiles/trail_bolt", 8),
                  12: ("prefabs/weapons/projectiles/shell", 8), 13: ("prefabs/weapons/projectiles/shell", 8),
                  15: ("prefabs/weapons/projectiles/bolt", 6), 29: ("prefabs/weapons/projectiles/returning_throw", 4),
                  48: ("prefabs/weapons/projectiles/shell", 4),
                  71: ("prefabs/weapons/projectiles/carried_effect", 6), 72: ("prefabs/weapons/projectiles/impact_blast", 6),
                  50: ("prefabs/weapons/projectiles/spiral", 24),
                  **{w: ("prefabs/weapons/projectiles/bolt", 8) for w in (60, 63, 65, 66, 67, 77, 78)}}
# Sounds the shooting kinds start and stop by name; the loops play until they are stopped.
WEAPON_SOUNDS = ["LaserFireA", "LaserFireB", "LaserEnd", "SegmentBeamA", "SegmentBeamB", "SegmentBeamEnd",
                 "PointerBeam", "StreamLoop", "StreamEnd", "StreamCue", "SeekerEnd", "ShieldShot", "ChargeBeamA",
                 "ChargeBeamB"]
WEAPON_LOOPS = {"LaserFireA", "SegmentBeamA", "PointerBeam", "StreamLoop", "ChargeBeamA"}


def particles(name, loop=True):
    return {"name": name, "components": [
        {"type": "ParticleSystem", "fields": {"loop": loop, "duration": 1.0, "play_on_awake": False}},
        {"type": "ParticleSystemRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}}]}


def mesh(name, **extra):
    return {"name": name, "components": [{"type": "MeshRenderer"}], **extra}


def weapon_parts(type_id, root):
    """The kind's own fields and scene parts: what it shows its shots with (lines, beams, pointers,
    a stream), what spins, and what the hand holds. Returns (fields, muzzle children, model
    children, root children)."""
    muzzle = root + "/Model/Muzzle"
    if type_id == 3:
        return ({"body_renderer": obj(root + "/Model"), "condition_value": 1,
                 "upgrade12_material": asset("prefabs/materials/weapon_tint_12"),
                 "upgrade13_material": asset("prefabs/materials/weapon_tint_13"),
                 "upgrade12_particles": obj(muzzle + "/Upgrade12")}, [particles("Upgrade12", False)], [], [])
    if type_id in (4, 17):
        # One line per ray of a fanned shot (a three-wide row), starting at the muzzle.
        return ({"lines": [obj(f"{muzzle}/Line{k}") for k in range(3)]},
                [mesh(f"Line{k}", active=False) for k in range(3)], [], [])
    if type_id in (24, 74):
        # Id 24: one beam per chain segment (the ray and two links); id 74: two beams drawn together.
        count = 3 if type_id == 24 else 2
        beams = [{"name": f"Beam{k}", "active": False, "children": [
            {"name": "Points", "children": [mesh(f"Point{i}") for i in range(4)]}]} for k in range(count)]
        fields = {"beams": [obj(f"{root}/Beam{k}") for k in range(count)]}
        if type_id == 74:
            fields["charge_per_level"] = [0.05, 0.06, 0.07, 0.08, 0.1]  # ability charge a round spent
        return fields, [], [], beams
    if type_id == 36:
        pointers = [{**particles(f"Pointer{k}"), "active": False} for k in range(3)]
        return ({"pointers": [obj(f"{muzzle}/Pointer{k}") for k in range(3)],
                 "pointer_particles": [obj(f"{muzzle}/Pointer{k}") for k in range(3)]}, pointers, [], [])
    if type_id == 15:
        # The stream's reach burns what stands in it while the stream runs.
        reach = {"name": "Reach", "layer": 13, "active": False, "components": [
            {"type": "CapsuleCollider", "fields": {"is_trigger": True, "radius": 0.6, "direction": 2}},
            {"type": "Rigidbody", "fields": {"is_kinematic": True, "use_gravity": False}},
            {"type": "CapsuleHitZone", "fields": {"owner": obj(root), "capsule": obj(muzzle + "/Reach")}}]}
        return ({"stream_particles": obj(muzzle + "/Stream"), "reach_zone": obj(muzzle + "/Reach")},
                [particles("Stream"), reach], [], [])
    if type_id == 7:
        return ({"barrel": obj(root + "/Model/Barrel")}, [], [mesh("Barrel")], [])
    if type_id == 39:
        # Up to about two turns a second while it fires, coasting down in a second or two after.
        return ({"spinner": obj(root + "/Model/Spinner"), "spin_acceleration": 1440.0, "spin_drag": 2.0},
                [], [mesh("Spinner")], [])
    if type_id == 68:
        # Shield layers of 10 and more every 6 s; from level 2 a damage bonus once condition 19
        # reaches the level's threshold.
        return {"level_table": [{"shield_amount": 10.0 + 2 * lv, "shield_interval": 6.0,
                                 "threshold": 0.0 if lv < 2 else 5.0 * lv, "percent": 10.0 * lv,
                                 "interval_bonus": 0.5} for lv in range(5)]}, [], [], []
    if type_id == 50:
        return {"ring_count": 6}, [], [], []  # six spirals a shot
    if type_id == 71:
        return {"hide_on_fire": obj(root + "/Model/Loaded")}, [], [mesh("Loaded")], []
    if type_id == 62:
        return {"spread_by_level": [1, 2, 3, 4, 5]}, [], [], []  # degrees, widening with the level
    if type_id == 29:
        return ({"hand_model": obj(root + "/Model/Hand"), "catch_particles": [obj(muzzle + "/Catch")],
                 "ready_particles": [obj(muzzle + "/Ready")]},
                [particles("Catch", False), particles("Ready", False)], [mesh("Hand")], [])
    return {}, [], [], []


def projectiles():
    # Launched straight along the aim, the bolt ends on the first thing it meets. Its own step
    # carries it: the body is kinematic, so that no velocity of its own adds to the step.
    write("prefabs/weapons/projectiles/bolt.json", {"prefab": {"name": "Bolt", "layer": 13, "components": [
        {"type": "WeaponProjectile", "fields": {"motion": "Aimed", "face_velocity": True}},
        {"type": "Rigidbody", "fields": {"is_kinematic": True, "use_gravity": False}},
        {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": 0.2}},
        {"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}}]}})
    # Bolts of a kind of their own: one carries its particles along, one blasts a cone where it
    # strikes an enemy.
    for slug, cls, extra, children in (
            ("carried_effect", "CarriedEffectProjectile", {"carried_effect": obj("CarriedEffect/Effect")},
             [particles("Effect")]),
            ("impact_blast", "ImpactBlastProjectile", {}, [])):
        root = "".join(w.title() for w in slug.split("_"))
        write(f"prefabs/weapons/projectiles/{slug}.json", {"prefab": {"name": root, "layer": 13, "components": [
            {"type": cls, "fields": {"motion": "Aimed", "face_velocity": True, **extra}},
            {"type": "Rigidbody", "fields": {"is_kinematic": True, "use_gravity": False}},
            {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": 0.2}},
            {"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}}],
            "children": children}})
    # The seeking shot homes on what a wide cast ahead finds and sounds its launch; the trail bolt's
    # impact effect follows the surface it strikes.
    write("prefabs/weapons/projectiles/seeking_shot.json", {"prefab": {"name": "SeekingShot", "layer": 13, "components": [
        {"type": "SeekingSoundProjectile", "fields": {"motion": "Homing", "launch_audio": obj("SeekingShot"),
                                                       "launch_clips": [asset("audio/clips/turret_fire")]}},
        {"type": "Rigidbody", "fields": {"is_kinematic": True, "use_gravity": False}},
        {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": 0.25}},
        {"type": "AudioSource"},
        {"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}}]}})
    write("prefabs/weapons/projectiles/trail_bolt.json", {"prefab": {"name": "TrailBolt", "layer": 13, "components": [
        {"type": "ImpactEffectProjectile", "fields": {"motion": "Aimed", "face_velocity": True,
                                                       "trail": obj("TrailBolt/Trail"), "projectile_body": obj("TrailBolt/Body")}},
        {"type": "Rigidbody", "fields": {"is_kinematic": True, "use_gravity": False}},
        {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": 0.2}}],
        "children": [particles("Trail"), mesh("Body")]}})
    # The spiral sets its own place every frame: its motion adds none.
    write("prefabs/weapons/projectiles/spiral.json", {"prefab": {"name": "Spiral", "layer": 13, "components": [
        {"type": "SpiralProjectile", "fields": {"motion": "Free", "visual": obj("Spiral/Visual")}},
        {"type": "Rigidbody", "fields": {"is_kinematic": True, "use_gravity": False}},
        {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": 0.3}}],
        "children": [mesh("Visual")]}})
    # The returning throw flies its own curve and passes through what it strikes.
    write("prefabs/weapons/projectiles/returning_throw.json", {"prefab": {
        "name": "ReturningThrow", "layer": 13, "components": [
            {"type": "ReturningThrowProjectile", "fields": {"persistent": True, "spin_visual": obj("ReturningThrow/Spin")}},
            {"type": "Rigidbody", "fields": {"is_kinematic": True, "use_gravity": False}},
            {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": 0.4}}],
        "children": [{"name": "Spin", "components": [
            {"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}}]}]}})
    for upgrade, colour in ((12, [0.8, 0.3, 0.1, 1]), (13, [0.1, 0.5, 0.9, 1])):
        write(f"prefabs/materials/weapon_tint_{upgrade}.json", {"asset": "Material", "fields": {
            "shader": "WeaponBody", "colors": [{"name": "_Color", "value": colour}]}})


def weapons():
    projectiles()
    write("prefabs/weapons/projectiles/bullet.json", {"prefab": {"name": "Bullet", "layer": 15, "components": [
        {"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}}]}})
    # Launched along the arc the firing routine aims (it raises the aim by a tenth of the distance,
    # what gravity takes at the launch speed), the shell falls and ends on the first thing it meets.
    write("prefabs/weapons/projectiles/shell.json", {"prefab": {"name": "Shell", "layer": 13, "components": [
        {"type": "WeaponProjectile", "fields": {"motion": "Aimed", "use_gravity": True, "face_velocity": True}},
        {"type": "Rigidbody", "fields": {"is_kinematic": False, "use_gravity": True}},
        {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": 0.2}},
        {"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}}]}})
    # The model wears the counter body's look in its second slot (swapped for the reloading look
    # while it reloads); the glow's third material carries the ready glow, off at 1.
    write("prefabs/materials/weapon_body.json", {"asset": "Material", "fields": {
        "shader": "WeaponBody", "colors": [{"name": "_Color", "value": [0.35, 0.35, 0.4, 1]}]}})
    write("prefabs/materials/weapon_counter_glow.json", {"asset": "Material", "fields": {
        "shader": "WeaponCounterGlow", "floats": [{"name": "_Glow", "value": 1}]}})
    body = asset("prefabs/materials/weapon_body")
    counter_look = asset("prefabs/materials/weapon_counter")
    glow_look = asset("prefabs/materials/weapon_counter_glow")
    for type_id in range(WEAPON_COUNT):
        cls = weapon_class(type_id)
        root = f"Weapon{type_id:02d}"
        drum = lambda name: {"name": name, "components": [{"type": "MeshRenderer"}]}  # noqa: E731
        fields = {"type_id": type_id, "counter": obj(root + "/Model/Counter"), "muzzle": obj(root + "/Model/Muzzle"),
                  "projectile_prefabs": [asset("prefabs/weapons/projectiles/bullet")]}
        if type_id in POOLED_WEAPONS:
            projectile, count = POOLED_WEAPONS[type_id]
            fields.update({"pool_prefab": asset(projectile), "pool_prewarm_count": count})
        kind = recharging_weapons.kind_content(cls, root) or {}
        fields.update(kind.get("fields", {}))
        extra_children = []
        if type_id in KIND_PARTS:
            extra_fields, extra_children = KIND_PARTS[type_id](root)
            fields.update(extra_fields)
        own_fields, muzzle_parts, model_parts, root_parts = weapon_parts(type_id, root)
        fields.update(own_fields)
        muzzle = {"name": "Muzzle", "transform": {"position": [0, 0.05, 0.6]}}
        if muzzle_parts:
            muzzle["children"] = muzzle_parts
        prefab = {"prefab": {"name": root, "components": [
            {"type": cls, "fields": fields}] + kind.get("components", []),
            "children": [{"name": "Model", "components": [
                {"type": "MeshRenderer", "fields": {"materials": [body, counter_look]}}], "children": kind.get(
                "model_children", []) + model_parts + [
                muzzle,
                {"name": "Counter", "components": [
                    {"type": "WeaponAmmoCounter", "fields": {
                        "ease_rate": 1.0, "units_ease_rate": 3.0, "digit_zero_euler": [0, 0, 0],
                        "digit_step_euler": [36, 0, 0], "hundreds_drum": obj(root + "/Model/Counter/Hundreds"),
                        "tens_drum": obj(root + "/Model/Counter/Tens"), "units_drum": obj(root + "/Model/Counter/Units"),
                        "body_renderer": obj(root + "/Model"), "glow_renderer": obj(root + "/Model/Counter/Glow")}}],
                 "children": [drum("Hundreds"), drum("Tens"), drum("Units"),
                              {"name": "Glow", "components": [
                                  {"type": "MeshRenderer", "fields": {"materials": [body, body, glow_look]}}]}]}]}]
            + kind.get("children", []) + root_parts}}
        prefab["prefab"]["children"] += extra_children
        write(f"prefabs/weapons/weapon_{type_id:02d}.json", prefab)


# --- The player's deployables, summoning circle and camera impact ----------------------------------
# One turret per special-ability slot: base lifetime (raised by the run's stat 156), search radius,
# shots per second and damage per shot. The turret of slot 3 is deployed with its aiming off.
TURRETS = [(20.0, 15.0, 4.0, 8.0), (20.0, 15.0, 4.0, 8.0), (25.0, 18.0, 5.0, 10.0), (30.0, 20.0, 6.0, 12.0)]


def turret_profile(radius, rate, damage):
    # The level stats a turret fires with in place of a level row: one ray per shot that reaches a
    # little past the search radius.
    return {"damage_bonus": damage, "base_fire_rate": rate, "shots_per_direction": 1.0,
            "reach_bonus": radius + 5.0}


def dissolve_material(name, floats):
    write(f"prefabs/materials/{name}.json", {"asset": "Material", "fields": {
        "shader": "SummonDissolve", "floats": [{"name": k, "value": v} for k, v in floats]}})
    return asset(f"prefabs/materials/{name}")


# The turret kind of each slot: trail shots at its rate, a stream, a laser, and the healer, which
# heals the player standing within its radius this much a second.
TURRET_KINDS = ["SustainedFireWeapon", "RapidStreamWeapon", "RapidLaserWeapon", "HealingBeamWeapon"]
TURRET_HEAL_PER_SECOND = 4.0


def turret_parts(slot, root):
    """A turret kind's own fields and the parts under its muzzle."""
    muzzle = root + "/Head/Focus/Muzzle"
    if slot == 1:
        return {"stream_particles": obj(muzzle + "/Stream")}, [particles("Stream")]
    if slot == 2:
        return {"laser_line": obj(muzzle + "/Laser")}, [mesh("Laser", active=False)]
    if slot == 3:
        return {"heal_per_second": TURRET_HEAL_PER_SECOND}, []
    return {}, []


def player_objects():
    write("audio/clips/turret_fire.json", {"asset": "AudioClip", "fields": {"length": 0.3}})
    for slot, (lifetime, radius, rate, damage) in enumerate(TURRETS):
        root = f"Turret{slot}"
        own_fields, muzzle_parts = turret_parts(slot, root)
        muzzle = {"name": "Muzzle", "transform": {"position": [0, 0, 0.8]}}
        if muzzle_parts:
            muzzle["children"] = muzzle_parts
        write(f"prefabs/player/turret_{slot}.json", {"prefab": {"name": root, "layer": 15, "components": [
            {"type": TURRET_KINDS[slot], "fields": {
                "muzzle": obj(root + "/Head/Focus/Muzzle"), "focus_point": obj(root + "/Head/Focus"),
                "turret_head": obj(root + "/Head"), "range_pair": [lifetime, radius],
                "profile": turret_profile(radius, rate, damage), "fire_audio": obj(root),
                "projectile_prefabs": [asset("prefabs/weapons/projectiles/bullet")], **own_fields}},
            {"type": "AudioSource", "fields": {"clip": asset("audio/clips/turret_fire")}}],
            "children": [{"name": "Base", "components": [{"type": "MeshRenderer"}]},
                         {"name": "Head", "transform": {"position": [0, 1.2, 0]}, "children": [
                             {"name": "Focus", "components": [{"type": "MeshRenderer"}], "children": [
                                 muzzle]}]}]}})
    body = [dissolve_material(f"summon_body_{k}", [("_Dissolve", 6), ("_Edge", -0.5)]) for k in "abc"]
    trim = dissolve_material("summon_trim", [("_Dissolve", 6), ("_Edge", -0.5)])
    overlay = dissolve_material("summon_overlay", [("_Overlay", 2)])
    write("prefabs/player/summon_circle.json", {"prefab": {"name": "SummonCircle", "layer": 15, "components": [
        {"type": "SummonFx", "fields": {"material_a": body[0], "material_b": body[1], "material_c": body[2],
                                        "overlay_material": overlay, "trim_material": trim,
                                        "particles": obj("SummonCircle/Particles")}}],
        "children": [{"name": "Body", "components": [{"type": "MeshRenderer", "fields": {"materials": body + [trim]}}]},
                     {"name": "Overlay", "components": [{"type": "MeshRenderer", "fields": {"materials": [overlay]}}]},
                     {"name": "Particles", "components": [
                         {"type": "ParticleSystem", "fields": {"loop": True, "duration": 1.0, "play_on_awake": False}},
                         {"type": "ParticleSystemRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}}]}]}})
    # The camera's animator plays the impact bob's event when the player lands hard.
    write("animation/player/camera_impact.json", {"asset": "RuntimeAnimatorController", "fields": {
        "parameters": [{"name": "Land", "type": "Trigger"}],
        "layers": [{"name": "Base", "default_state": "Idle", "states": [
            {"name": "Idle", "length": 1, "loop": True},
            {"name": "Land", "length": 0.3, "events": [ev(0.0, "Play")]}],
            "transitions": [trig("Idle", "Land", "Land"), trig("Land", "Land", "Land"), on_exit("Land", "Idle")]}]}})


# --- Arena scenes ------------------------------------------------------------------------------
HALF = 30  # the floor runs from -30 to 30 on x and z
# Where the beam brutes' pods fall: the arena's four sides, clear of the pillars, the gates, the
# shop station and the exit.
DROP_SPOTS = [[-22, 0, 12], [22, 0, 12], [-22, 0, -12], [22, 0, -12]]
GATES = [("North", [0, 0, 26]), ("South", [0, 0, -26]), ("East", [26, 0, 0]), ("West", [-26, 0, 0])]
PILLARS = [[10, 1, 10], [-10, 1, 10], [10, 1, -10], [-10, 1, -10]]
WAVE_KINDS = [47, 40, 48, 43, 41, 36, 42, 46]
# The shop station of the survival arenas: between the two southern pillars, 6 m inside the line a
# player circling the arena at 18 m walks.
STATION = [0, 0, -12]
# The spawn zone of the survival arenas: across the south point of that circle. What it calls up
# comes 35 m ahead of the player on z (within 9 m of the centre line), so inside the northern half.
AMBUSH = [0, 1.5, -18]
SPITTER = 21  # enemy_ranged: a shot cycle of bolts, called up by the spawn zones only
# The survival arenas' ember patch: on the floor between the northern pillars, as high as a
# standing player's legs.
HAZARD = [0, 0.5, 9]
HAZARD_SIZE = [4, 1, 4]
HAZARD_DAMAGE = 5.0
HAZARD_PUSH = 300  # an acceleration for 0.3 s against the walking drag: a few metres
HAZARD_COOLDOWN = 1.0


# The layers of the level geometry (content/physics/layers.json): ground rays find the floor
# layer, line of sight and shots stop at walls (obstacles) and pillars (props). The enemies' sight
# casts include the floor layer too: they aim at the player's root, which stands PLAYER_ROOT above
# its feet, so they pass over the floor.
FLOOR_LAYER, PROPS_LAYER, OBSTACLE_LAYER, TRIGGER_LAYER = 9, 10, 11, 17
PLAYER_ROOT = 1.75


def box(name, position, size, layer=None, tag=None):
    o = {"name": name}
    if layer is not None:
        o["layer"] = layer
    o["transform"] = {"position": position}
    o["components"] = [{"type": "BoxCollider", "fields": {"size": size}}]
    if tag:
        o["tag"] = tag
    return o


# The survival arenas' grapple points: above the two northern pillars, where a player pulled up
# lands on the pillar's top. Each point's near zone lies beyond the arena's corner behind it, 45 m
# off, so that it takes in the pillar's corner of the arena and not the shop station in the south.
GRAPPLE_POINTS = [("East", [10, 2 + PLAYER_ROOT, 10], [40, 0, 40]), ("West", [-10, 2 + PLAYER_ROOT, 10], [-40, 0, 40])]
HUD = "Player/Hud/HudGroup"


def grapple_points():
    points = [{"name": f"Point{name}", "transform": {"position": at_},
               "children": [{"name": "Zone", "transform": {"position": [z[0] - at_[0], z[1] - at_[1], z[2] - at_[2]]}}]}
              for name, at_, z in GRAPPLE_POINTS]
    # What the player's grapple carries: the hook, with the rope from the player to the point.
    hook = {"name": "Hook", "components": [{"type": "LineRenderer"}]}
    return {"name": "GrapplePoints", "components": [{"type": "GrapplePointMarkers", "fields": {
        "markerPrefab": asset("prefabs/hud/grapple_marker"), "markerParent": obj(HUD + "/GrappleMarkers"),
        "attachCarrier": obj("GrapplePoints/Hook"),
        "grapplePoints": [{"grappling_hook_transform": obj(f"GrapplePoints/Point{name}"),
                           "near_zone_transform": obj(f"GrapplePoints/Point{name}/Zone")} for name, _, _ in GRAPPLE_POINTS]}}],
        "children": points + [hook]}


def activation_point(name, position):
    return {"name": name, "transform": {"position": position}, "children": [
        {"name": "Marker", "children": [{"name": "Indicator", "active": False}]},
        {"name": "Beacon"}]}


def waves_for(stage):
    """Five waves: the first two small bursts and windows, the later ones longer, mixing the kinds
    the stage draws from."""
    out = []
    for w in range(5):
        first = WAVE_KINDS[(stage + w) % len(WAVE_KINDS)]
        second = WAVE_KINDS[(stage + w + 3) % len(WAVE_KINDS)]
        gates = [{"label": "opening burst", "window_start": 0, "window_end": 0, "point_mode": 0,
                  "enemys_spawn_data": [{"kind": first, "count": 1 + w}]}]
        if w > 0:
            gates.append({"label": "stream", "window_start": 2, "window_end": 10 + 4 * w, "point_mode": 1,
                          "enemys_spawn_data": [{"kind": second, "count": 2 * w}],
                          "periodic_spawns": [{"kind": first, "interval": 6.0}] if w >= 3 else []})
        out.append({"label": f"wave {w + 1}", "start_delay": 3.0 if w == 0 else 5.0, "gates_data": gates})
    return out


# The survival arenas' ledges: the top of the north-east pillar, reached by a curve jump from the
# floor beside it and left by another to the floor beyond it. Both stand away from the line a
# circling player walks and from the shop station, where the scripted player uses the interact key.
PILLAR_TOP = PILLARS[0][1] + 1  # the pillars are 2 m high
# A point stands as high as the root of a player standing by it, so its reach is measured across
# the ground.
CURVE_JUMPS = [("JumpUp", [5, PLAYER_ROOT, 13], [10, PILLAR_TOP + PLAYER_ROOT, 10]),
               ("JumpDown", [10, PILLAR_TOP + PLAYER_ROOT, 10], [4, PLAYER_ROOT, 4])]
# Stage 1's health point: one point at a time among three spots, each with its point (a standing
# target of no kind, so nothing of the player's aims at it on its own) and the place its health
# pickup lands. They stand beside and behind the start, out of the line the player first fires along.
HEALTH_SPOTS = [[-14, 0, -4], [14, 0, -4], [0, 0, -7]]
HEALTH_POINT_HEALTH = 40.0
HEALTH_POINT_RESPAWN = 45.0


def curve_jumps():
    out = []
    for name, position, target in CURVE_JUMPS:
        path = "Ledges/" + name
        out.append({"name": name, "transform": {"position": position}, "components": [
            {"type": "CurveJumpPoint", "fields": {"target": obj(path + "/Target"), "promptCanvas": obj(path + "/Prompt")}}],
            "children": [{"name": "Target", "transform": {"position": [t - p for t, p in zip(target, position)]}},
                         {"name": "Prompt", "transform": {"position": [0, 2.5, 0]}, "components": [
                             {"type": "Canvas"}]}]})
    return {"name": "Ledges", "children": out}


def health_point_spots():
    spots = []
    for i, position in enumerate(HEALTH_SPOTS):
        point = f"HealthPoints/Spot{i}/Point"
        spots.append({"name": f"Spot{i}", "transform": {"position": position}, "children": [
            {"name": "Point", "tag": "Enemy", "layer": 7, "components": [
                {"type": "Enemy", "fields": {"kind_id": 0, "health": HEALTH_POINT_HEALTH,
                                             "max_health": HEALTH_POINT_HEALTH,
                                             "display_object": obj(point + "/Display"),
                                             "effect_anchor": obj(point + "/Display"),
                                             "main_hitbox": obj(point)}},
                {"type": "EnemyHitbox", "fields": {"owner": obj(point), "damage_multiplier": 1.0}},
                {"type": "CapsuleCollider", "fields": {"is_trigger": True, "radius": 0.6, "height": 1.6,
                                                       "center": [0, 0.8, 0]}}],
             "children": [{"name": "Display", "transform": {"position": [0, 0.8, 0]},
                           "components": [{"type": "MeshRenderer"}]}]},
            {"name": "Drop", "transform": {"position": [0, 0.3, 0]}}]})
    return {"name": "HealthPoints", "components": [{"type": "HealthPointSpawner", "fields": {
        "respawnSeconds": HEALTH_POINT_RESPAWN, "spots": [obj(f"HealthPoints/Spot{i}") for i in range(len(spots))]}}],
        "children": spots}


# The survival arenas' guardian points, hidden until the guardian-point enemy wakes one: away from
# the pillars, the gates, the shop station and the exit.
GUARDIAN_POINTS = [[-16, 0, 20], [16, 0, 20], [-20, 0, -16]]
GUARDIAN_MARKS = {6: "SpeedMark", 7: "HealthMark", 8: "DamageMark"}


def guardian_points():
    def zone_material(name, colour):
        write(f"prefabs/materials/{name}.json", {"asset": "Material", "fields": {
            "shader": "BuffZone", "colors": [{"name": "_Color", "value": colour}]}})
        return asset(f"prefabs/materials/{name}")
    looks = {mode: (zone_material(f"buff_zone_{mode}_a", colour), zone_material(f"buff_zone_{mode}_b", colour))
             for mode, colour in (("speed", [0.2, 0.6, 1, 1]), ("damage", [1, 0.3, 0.2, 1]), ("health", [0.3, 1, 0.4, 1]))}
    points = []
    for i, position in enumerate(GUARDIAN_POINTS):
        path = f"GuardianPoints/Point{i}"
        guardian = path + "/Guardian"
        children = [
            # A standing guardian of no kind: the framework only hides it when it falls.
            {"name": "Guardian", "tag": "Enemy", "layer": 7, "components": [
                {"type": "Enemy", "fields": {"kind_id": 0, "display_object": obj(guardian + "/Display"),
                                             "effect_anchor": obj(guardian + "/Display"), "main_hitbox": obj(guardian)}},
                {"type": "EnemyHitbox", "fields": {"owner": obj(guardian), "damage_multiplier": 1.0}},
                {"type": "CapsuleCollider", "fields": {"is_trigger": True, "radius": 0.7, "height": 2.4,
                                                       "center": [0, 1.2, 0]}}],
             "children": [{"name": "Display", "transform": {"position": [0, 1.2, 0]},
                           "components": [{"type": "MeshRenderer"}]}]},
            {"name": "Visual", "components": [{"type": "MeshRenderer"}]},
            {"name": "RingA", "components": [{"type": "MeshRenderer", "fields": {"materials": [looks["speed"][0]]}}]},
            {"name": "RingB", "components": [{"type": "MeshRenderer", "fields": {"materials": [looks["speed"][1]]}}]},
            {"name": "Base"}, {"name": "Glow"}]
        children += [{"name": GUARDIAN_MARKS[k], "active": False} for k in sorted(GUARDIAN_MARKS)]
        points.append({"name": f"Point{i}", "active": False, "layer": TRIGGER_LAYER, "transform": {"position": position},
                       "components": [
                           {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": 4.0}}, KINEMATIC,
                           {"type": "EnemyBuffZone", "fields": {
                               "speed_material_a": looks["speed"][0], "damage_material_a": looks["damage"][0],
                               "health_material_a": looks["health"][0], "speed_material_b": looks["speed"][1],
                               "damage_material_b": looks["damage"][1], "health_material_b": looks["health"][1],
                               "renderer_a": obj(path + "/RingA"), "renderer_b": obj(path + "/RingB"),
                               "visual": obj(path + "/Visual"), "trigger": obj(path)}}],
                       "children": children})
    return {"name": "GuardianPoints", "children": points}


# The stages whose group steps bring the orbit-beam enemy, with its level points: the centre it
# orbits (also the 20 m box of its hazard attack), where it stands for its sweeps at the north side,
# the three sweeps across the arena (the first beyond the rose's reach of 14 m, where a player keeps
# clear of its body), and a zone marker east of the arena, so the attack may start wherever the
# player is.
ORBIT_STAGES = (2, 7)
ORBIT_POINTS = {"OrbitCentre": ([0, 0, 0], [20, 1, 20]), "Relocation": ([0, 0, 24], [1, 1, 1]),
                "SweepAStart": ([-24, 0, -18], [1, 1, 1]), "SweepAEnd": ([24, 0, -18], [1, 1, 1]),
                "SweepBStart": ([24, 0, 0], [1, 1, 1]), "SweepBEnd": ([-24, 0, 0], [1, 1, 1]),
                "SweepCStart": ([-24, 0, 12], [1, 1, 1]), "SweepCEnd": ([24, 0, 12], [1, 1, 1]),
                "ZoneMarker": ([40, 0, 0], [1, 1, 1])}


def orbit_points():
    children = []
    for name, (position, scale) in ORBIT_POINTS.items():
        t = {"position": position, "scale": scale}
        if name == "Relocation":
            t["rotation"] = [0, 180, 0]  # facing the arena
        children.append({"name": name, "transform": t})
    return {"name": "OrbitPoints", "children": children}


def orbit_level_points():
    o = lambda name: obj("OrbitPoints/" + name)  # noqa: E731
    return {"orbit_points": [o("OrbitCentre")], "relocation_point": o("Relocation"),
            "sweep_a_start": o("SweepAStart"), "sweep_a_end": o("SweepAEnd"), "sweep_b_start": o("SweepBStart"),
            "sweep_b_end": o("SweepBEnd"), "sweep_c_start": o("SweepCStart"), "sweep_c_end": o("SweepCEnd"),
            "zone_marker": o("ZoneMarker")}


# The third arena's late arrival: half a minute into the run one of its table's leapers (kind 82)
# comes in from beside the northern gate.
DELAYED_SPAWN_STAGE = 3
DELAYED_SPAWN = ([8, 0, 24], 30.0, 82)


def delayed_spawn():
    position, delay, kind = DELAYED_SPAWN
    return {"name": "DelayedSpawn", "transform": {"position": position}, "components": [
        {"type": "DelayedEnemySpawner", "fields": {"delay": delay, "enemy_prefab": asset(enemy_prefab(kind, OWN_KINDS[kind]))}}]}


def arena_objects(stage):
    """The scene objects of the stage's arena and the names of its static level geometry."""
    wave_arena = stage == 0 or stage >= 9
    level_type = 0 if wave_arena else stage
    level = [box("Floor", [0, -0.5, 0], [2 * HALF, 1, 2 * HALF], FLOOR_LAYER, "Floor")]
    # Enemy shots end on what carries the obstacle tag: the walls and the pillars (which stay on the
    # props layer, whose line of sight the weapons test).
    level += [box("WallNorth", [0, 2, HALF + 0.5], [2 * HALF + 2, 4, 1], OBSTACLE_LAYER, "Obstacle"),
              box("WallSouth", [0, 2, -HALF - 0.5], [2 * HALF + 2, 4, 1], OBSTACLE_LAYER, "Obstacle"),
              box("WallEast", [HALF + 0.5, 2, 0], [1, 4, 2 * HALF], OBSTACLE_LAYER, "Obstacle"),
              box("WallWest", [-HALF - 0.5, 2, 0], [1, 4, 2 * HALF], OBSTACLE_LAYER, "Obstacle")]
    level += [box(f"Pillar{i}", p, [3, 2, 3], PROPS_LAYER, "Obstacle") for i, p in enumerate(PILLARS)]
    # Outside the walls, where the enemy manager parks its pooled enemies: their carriers' agents
    # stand on the mesh there, apart from the arena's.
    level.append(box("PoolBay", [20, -0.5, 40], [8, 1, 8], FLOOR_LAYER))
    statics = ["Arena/" + o["name"] for o in level]
    gates = [{"name": "Gate" + name, "transform": {"position": pos},
              "children": [{"name": "Spawn", "transform": {"position": [0, 0, 0], "scale": [6, 1, 2]}}]}
             for name, pos in GATES]
    points = [obj(f"Gates/Gate{name}/Spawn") for name, _ in GATES]
    roam = [[x, 0, z] for x in (-18, 0, 18) for z in (-18, 0, 18)]
    objects = [
        # The game manager re-arms the spawn zone at each escalation level.
        {"name": "GameManager", "prefab": "prefabs/level/game_manager", "components": [{"type": "GameManager", "fields": {
            "mode": stage, "wave_entries": [] if wave_arena else [obj("SpawnZones/SouthAmbush")]}}]},
        {"name": "SoundPlayer", "prefab": "audio/sound_player"},
        {"name": "EffectSpawner", "prefab": "prefabs/effects/effect_spawner"},
        {"name": "EnemyManager", "prefab": "prefabs/level/arena_enemy_manager"},
        {"name": "PoolManager", "prefab": "prefabs/level/arena_pool_manager"},
        # The run's screens (level-up boxes, shop, pause and end screens) take pointer and navigation
        # input through the scene's UI module, on the player's own actions: the player's input state
        # gives it the variant's asset, so the UI follows the player's control scheme.
        {"name": "EventSystem", "components": [
            {"type": "EventSystem"},
            {"type": "InputSystemUIInputModule", "fields": {
                "actions_asset": asset("input/player_actions_b"), "point": asset("input/player_b_point"),
                "left_click": asset("input/player_b_click"), "move": asset("input/player_b_navigate"),
                "submit": asset("input/player_b_submit"), "cancel": asset("input/player_b_cancel")}}]},
        # Runs the turrets the player deploys.
        {"name": "TimedEntries", "components": [{"type": "TimedEntryList"}]},
        # Fight for the player: his summoning circle's summons and the weapons' creatures.
        late_kinds.allied_units_object(),
        # The run's texts (level-up choices, shop cards, notices) are translated like the menus'.
        {"name": "Texts", "components": [{"type": "LocalizedTextRegistry"}]},
        # The prompts that follow the device in hand, and the texts that follow the text size.
        {"name": "DeviceGlyphs", "components": [{"type": "DeviceGlyphRegistry"}]},
        {"name": "TextSizeListeners", "components": [{"type": "ListenerRegistry"}]},
        {"name": "Arena", "children": level},
        {"name": "Gates", "children": gates},
        {"name": "Points", "children": [
            {"name": "PlayerStart", "transform": {"position": [0, PLAYER_ROOT, 0]}},
            {"name": "Effect", "transform": {"position": [0, 0.1, 0]}},
            {"name": "ChestA", "transform": {"position": [6, 0, 6]}},
            {"name": "ChestB", "transform": {"position": [-6, 0, -6]}},
            {"name": "Boss", "transform": {"position": [0, 0, 18]}},
        ] + [{"name": f"Roam{i}", "transform": {"position": p}} for i, p in enumerate(roam)]
          + [{"name": f"Drop{i}", "transform": {"position": p}} for i, p in enumerate(DROP_SPOTS)]},
        {"name": "Objectives", "children": [
            # Shut until the end phase opens it; its view plays the way out once the player is in.
            {"name": "Exit", "transform": {"position": [0, 0, -22]}, "components": [
                {"type": "BoxCollider", "fields": {"is_trigger": True, "size": [4, 3, 2]}},
                {"type": "LevelExit", "fields": {"exit_point": obj("Objectives/Exit/Point"),
                                                 "exit_animator": obj("Objectives/Exit/View")}}],
             # The player is led in to stand at the point: his root that high above the floor.
             "children": [{"name": "Point", "transform": {"position": [0, PLAYER_ROOT, 0]}},
                          {"name": "View", "components": [
                              {"type": "Animator", "fields": {"controller": exit_controller()}},
                              {"type": "SceneSoundTrigger"}, {"type": "SceneEventRelay"}]}]},
            {"name": "Activation", "components": [{"type": "ActivationPointsObjective", "fields": {
                "points": [obj("Objectives/Activation/PointA"), obj("Objectives/Activation/PointB"),
                           obj("Objectives/Activation/PointC")], "radius": 3.0}}],
             # Each point: its marker (hidden once used) holding the reach indicator, and its beacon.
             "children": [activation_point("PointA", [16, 0, 0]), activation_point("PointB", [-16, 0, 0]),
                          activation_point("PointC", [0, 0, 16])]},
            {"name": "Destroy", "components": [{"type": "DestroyTargetsObjective", "fields": {
                "targets": [obj("Objectives/Destroy/TargetA"), obj("Objectives/Destroy/TargetB")]}}],
             # The targets are standing enemies that the objective awakens.
             "children": [{"name": "TargetA", "prefab": "prefabs/enemies/enemy_basic",
                           "transform": {"position": [20, 0, 20]}},
                          {"name": "TargetB", "prefab": "prefabs/enemies/enemy_basic",
                           "transform": {"position": [-20, 0, -20]}}]},
            {"name": "Boss", "components": [{"type": "BossObjective", "fields": {
                "boss_spawn_point": obj("Points/Boss")}}]},
        ]},
        # The survival arenas open no shop between waves: a station on the arena's south side opens
        # it for a player who stands by it and uses it.
        # An arrow at the screen's edge points to it whenever it is not ahead.
        *([{"name": "ShopStation", "transform": {"position": STATION}, "components": [
            {"type": "RunShop", "fields": {"shopKind": 2}},
            {"type": "EdgeTargetArrow", "fields": {"target": obj("ShopStation"), "arrowRect": obj(HUD + "/EdgeArrow")}}]}]
          if not wave_arena else []),
        *([grapple_points()] if not wave_arena else []),
        # The survival arenas' hazard: a patch of embers between the northern pillars that burns a
        # player standing in it once a second and throws him off it.
        *([{"name": "Hazards", "children": [
            {"name": "EmberPatch", "layer": TRIGGER_LAYER, "transform": {"position": HAZARD}, "components": [
                {"type": "BoxCollider", "fields": {"is_trigger": True, "size": HAZARD_SIZE}},
                {"type": "ContactDamage", "fields": {"damage": HAZARD_DAMAGE, "push_force": HAZARD_PUSH,
                                                     "cooldown": HAZARD_COOLDOWN}}]}]}] if not wave_arena else []),
        # In a survival arena a player crossing its south side, on the line a circling player walks,
        # calls up a striker, a brawler and a spitter from ahead of him (the north half); he closes
        # the zone by leaving it northwards. The wave arenas keep to their scripted waves.
        *([{"name": "SpawnZones", "children": [
            {"name": "SouthAmbush", "layer": TRIGGER_LAYER, "transform": {"position": AMBUSH}, "components": [
                {"type": "BoxCollider", "fields": {"is_trigger": True, "size": [12, 3, 4]}},
                {"type": "EnemySpawnTrigger", "fields": {
                    "enemy_manager": obj("EnemyManager"), "spawn_on_enter": True,
                    "entries": [{"kind": 47, "delay": 0}, {"kind": 40, "delay": 0}, {"kind": SPITTER, "delay": 0}]}}]}]}] if not wave_arena else []),
        *([curve_jumps()] if not wave_arena else []),
        *([health_point_spots()] if stage == 1 else []),
        *([guardian_points()] if not wave_arena else []),
        *([orbit_points()] if stage in ORBIT_STAGES else []),
        *([delayed_spawn()] if stage == DELAYED_SPAWN_STAGE else []),
        {"name": "Spawner", "components": [{"type": "ArenaEnemySpawner", "fields": {
            "waves": waves_for(stage) if wave_arena else [], "spawn_points": points, "level_type": level_type,
            "keep_point_height": True, "advance_waves": wave_arena}}]},
        {"name": "LevelPoints", "components": [{"type": "LevelPoints", "fields": {
            "roam_points": [obj(f"Points/Roam{i}") for i in range(len(roam))],
            # The roaming kinds patrol between the same points.
            "free_spot_candidates": [obj(f"Points/Roam{i}") for i in range(len(roam))],
            "free_spot_points": [obj(f"Points/Roam{i}") for i in range(len(roam))],
            "drop_spot_points": [obj(f"Points/Drop{i}") for i in range(len(DROP_SPOTS))],
            "guardian_points": [] if wave_arena else [obj(f"GuardianPoints/Point{i}") for i in range(len(GUARDIAN_POINTS))],
            **(orbit_level_points() if stage in ORBIT_STAGES else {}),
            "effect_point": obj("Points/Effect"), "chest_point_a": obj("Points/ChestA"),
            "chest_point_b": obj("Points/ChestB"), "boss_anchors": [obj("Points/Boss")] + [None] * 8,
            "player_start_points": [obj("Points/PlayerStart")], "spawn_points_a": points,
            "exit_objective": obj("Objectives/Exit"), "activation_objective": obj("Objectives/Activation"),
            "destroy_objective": obj("Objectives/Destroy"), "boss_objective": obj("Objectives/Boss"),
            "arena_spawner": obj("Spawner"),
            # The level's strike drops hazards.
            "hazard_spawner": hazard_kinds.level_strike(sys.modules[__name__]),
            "shop_stations": [] if wave_arena else [obj("ShopStation")], "finale_prefab": finale_prefab(),
            "enemy_list_watcher": obj(HUD + "/NearbyArrows")}}]},
        # The player prefab carries its HUD.
        {"name": "Player", "prefab": "prefabs/player/player", "transform": {"position": [0, PLAYER_ROOT, 0]},
         "components": [{"type": "PlayerController", "fields": {"weapon_item_table": asset("tables/weapon_items")}},
                        {"type": "PlayerInputState", "fields": {"ui_input_module": obj("EventSystem")}}]},
    ]
    late_kinds.add_level_points(objects)
    world_objectives.add_to_arena(write, objects, stage)
    level_machines.add(objects, stage, sys.modules[__name__])
    return objects, statics


def finale_prefab():
    """What the arena spawner puts at the world origin when a survival stage reaches its end time:
    a respawner whose one slot brings in the finale enemy north of the centre, where the player who
    circles the arena does not stand. Killing it ends the stage, so its slot never refills in play."""
    write("prefabs/level/finale.json", {"prefab": {"name": "Finale", "components": [
        {"type": "EnemyRespawner", "fields": {"respawn_delay": 60.0, "active": True, "slots": [
            {"kind": FINALE_KIND, "point": obj("Finale/Point")}]}}],
        "children": [{"name": "Point", "transform": {"position": [0, 0, 18]}}]}})
    return asset("prefabs/level/finale")


# The navigation ground's one area, by the name that objects sampling it (the landing marker) ask for.
NAV_AREAS = [{"name": "Walkable"}]


def arena_scene(stage):
    objects, statics = arena_objects(stage)
    objects += level_spawners.arena_objects(sys.modules[__name__], stage)
    level_objects.add_to_arena(sys.modules[__name__], stage, objects)
    warp_clone_boss.add_to_stage(sys.modules[__name__], stage, objects)
    write(f"scenes/stage_{stage:02d}.json", {"objects": objects, "navigation": {
        "agent_radius": 0.5, "crowd_capacity": 2048, "areas": NAV_AREAS, "static": statics}})


# --- The variant-A corridor ---------------------------------------------------------------------
# Variant A plays a corridor along z. Its enemies have no agents: they move themselves straight at
# the player and are held within 13 m of the centre line, so the floor is a little wider than that
# band and nothing stands in it. The multi-part boss floats ahead of the player over the floor.
CORRIDOR_X = 14
CORRIDOR_Z = (-40, 80)
CORRIDOR_GATES = [("North", [0, 0, 70]), ("South", [0, 0, -32]), ("East", [10, 0, 20]), ("West", [-10, 0, 20])]
WAVE_SHOT, PUDDLE_SHOT = 5, 6  # the boss parts' projectile pool kinds
BOSS_KIND = 10  # what the boss zone calls up: the game manager's boss group
BOSS_CALL = [0, 1.5, 12]
BOSS_PARTS = 7


# A trigger meets the static floor and walls only when it has a body of its own.
KINEMATIC = {"type": "Rigidbody", "fields": {"is_kinematic": True, "use_gravity": False}}


def corridor_projectiles():
    # The weaving shot of the formation's outer parts: it ends on the floor or a wall.
    write("prefabs/enemies/enemy_wave.json", {"prefab": {"name": "EnemyWave", "layer": 14, "tag": "Projectile", "components": [
        {"type": "WaveProjectile", "fields": {"pool_kind": WAVE_SHOT, "lifetime": 8.0, "breaks_on_environment": True}},
        {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": 0.4}},
        KINEMATIC,
        {"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/seeker")]}}]}})
    # The falling shot of the inner parts: it lands on the floor as a patch that burns a player standing
    # in it (the patch's scale is its box, its z axis along the floor's normal).
    root = "EnemyPuddle"
    write("prefabs/enemies/enemy_puddle.json", {"prefab": {"name": root, "layer": 14, "tag": "Projectile", "components": [
        {"type": "PuddleProjectile", "fields": {
            "pool_kind": PUDDLE_SHOT, "speed": 8.0, "lifetime": 10.0, "flight_visual": obj(root + "/Flight"),
            "patch_visual": obj(root + "/Patch"), "patch": obj(root + "/Patch"), "drop_anchor": obj(root)}},
        {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": 0.4}}, KINEMATIC],
        "children": [
            {"name": "Flight", "components": [{"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/seeker")]}}]},
            {"name": "Patch", "active": False, "transform": {"scale": [3, 3, 1]},
             "components": [{"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/impact")]}}]}]}})


def boss_part_prefab():
    write("animation/enemies/boss_part.json", {"asset": "RuntimeAnimatorController", "fields": {
        "parameters": [{"name": n, "type": "Trigger"} for n in ("Attack", "HitA", "HitB", "Death")],
        "layers": [{"name": "Base", "default_state": "Hover", "states": [
            {"name": "Hover", "length": 1, "loop": True}, {"name": "Attack", "length": 0.5},
            {"name": "Hit", "length": 0.3}, {"name": "Death", "length": 1.0}],
            "transitions": [trig("Any", "Death", "Death"), trig("Hover", "Attack", "Attack"),
                            trig("Hover", "Hit", "HitA"), trig("Hover", "Hit", "HitB"),
                            on_exit("Attack", "Hover"), on_exit("Hit", "Hover")]}]}})
    root = "BossPart"
    write("prefabs/enemies/boss_part.json", {"prefab": {"name": root, "tag": "Enemy", "layer": 7, "components": [
        {"type": "Enemy", "fields": {
            "kind_id": BOSS_KIND, "tier": 0, "drop_kind": 0, "boss_name_text": "enemy_10_name", "max_health": 400.0,
            "is_flying": True, "effect_anchor": obj(root), "main_hitbox": obj(root),
            "body_renderer": obj(root + "/Body"), "materials": [asset("prefabs/materials/enemy_body")],
            "slot_a_material": asset("prefabs/materials/enemy_status_a"),
            "slot_b_material": asset("prefabs/materials/enemy_status_b"),
            "projectile_kind": WAVE_SHOT, "particle_interval": 4.0, "particle_play_time": 1.0,
            "muzzle": obj(root + "/Muzzle"), "number_offset": [1.0, 0.1, 1.0]}},
        {"type": "EnemyHitbox", "fields": {"owner": obj(root), "damage_multiplier": 1.0}},
        {"type": "SphereCollider", "fields": {"is_trigger": True, "radius": 1.2}},
        {"type": "BossVisualHooks", "fields": {"owner": obj(root), "hit_collider": obj(root), "animator": obj(root),
                                               "alive_object": obj(root + "/Body")}},
        {"type": "Animator", "fields": {"controller": asset("animation/enemies/boss_part")}}],
        "children": [
            {"name": "Body", "components": [{"type": "MeshRenderer", "fields": {"materials": [asset("prefabs/materials/enemy_body")]}}]},
            # The part faces the player: its shots leave from its front.
            {"name": "Muzzle", "transform": {"position": [0, 0, 1.4]}}]}})
    # The bodies of parts 3 to 6, each its own colour.
    for i, colour in enumerate(([0.3, 0.2, 0.6, 1], [0.2, 0.45, 0.6, 1], [0.6, 0.45, 0.2, 1], [0.25, 0.55, 0.3, 1])):
        write(f"prefabs/materials/boss_body_{i}.json", {"asset": "Material", "fields": {
            "shader": "EnemyBody", "colors": [{"name": "_Color", "value": colour}, {"name": "_TintColor", "value": [1, 1, 1, 1]}],
            "floats": [{"name": "_TintAmount", "value": 0}]}})


def corridor_enemy_manager():
    # Until the kinds get free-moving builds of their own, every kind the spawner draws, and the
    # finale's, plays as the standard build (the pool's kind gives its record); the spitter keeps its
    # shot cycle. The kinds with classes of their own chase, leap, hover and patrol on the navmesh
    # through their agents, which the corridor's enemies lack: they play the standard build here too,
    # and the corridor needs no pools of the summons (the standard build brings out none); but for
    # the gunners, chargers, chasers and stationary kinds of corridor_kinds, which ride carriers.
    kinds = sorted(set(MELEE_KINDS) | set(TABLE_KINDS) | {20, FINALE_KIND})
    pools = [{"count": 4, "kind": k, "prefab": asset("prefabs/enemies/enemy_basic"),
              "ragdoll_prefab": asset("prefabs/corpses/corpse_basic")} for k in kinds]
    pools.append({"count": 8, "kind": SPITTER, "prefab": asset("prefabs/enemies/enemy_ranged"),
                  "ragdoll_prefab": asset("prefabs/corpses/corpse_basic")})
    pools += level_spawners.swarm_pools(sys.modules[__name__])
    pools = corridor_kinds.own_pools(sys.modules[__name__], pools)
    write("prefabs/level/corridor_enemy_manager.json", {"prefab": {"name": "EnemyManager", "components": [
        {"type": "EnemyManager", "fields": {
            "is_variant_b": False, "enemy_pools": pools, **corridor_kinds.carriers(sys.modules[__name__]),
            # What a corridor spawner draws from under run modifier 9: the melee kinds.
            "kind_table": [{"kind": k} for k in sorted(MELEE_KINDS)],
            "projectile_pools": [{"count": 16, "kind": 1, "prefab": asset("prefabs/enemies/enemy_bolt")},
                                 {"count": 12, "kind": WAVE_SHOT, "prefab": asset("prefabs/enemies/enemy_wave")},
                                 {"count": 12, "kind": PUDDLE_SHOT, "prefab": asset("prefabs/enemies/enemy_puddle")}]
            + corridor_kinds.projectile_pools(sys.modules[__name__]),
            "chill_period": 4.0, "loop_time_step": 1800.0}}]}})


def boss_group():
    """The formation: parts 0 to 2 fire weaving shots in step, parts 3 to 6 falling shots that the
    group's start sets apart."""
    parts = []
    for i in range(BOSS_PARTS):
        fields = {"projectile_kind": WAVE_SHOT} if i < 3 else {"projectile_kind": PUDDLE_SHOT, "particle_interval": 5.0}
        parts.append({"name": f"Part{i}", "prefab": "prefabs/enemies/boss_part",
                      "components": [{"type": "Enemy", "fields": fields}]})
    # Hidden until the corridor's boss zone calls it up ahead of the player.
    return {"name": "BossGroup", "active": False, "transform": {"position": [0, 6, 30]}, "components": [
        {"type": "PartBossGroup", "fields": {
            "parts": [obj(f"BossGroup/Part{i}") for i in range(BOSS_PARTS)],
            "part_materials": [asset(f"prefabs/materials/boss_body_{i}") for i in range(4)]}}],
        "children": parts}


def corridor_scene():
    z0, z1 = CORRIDOR_Z
    length, mid = z1 - z0, (z0 + z1) / 2
    level = [box("Floor", [0, -0.5, mid], [2 * CORRIDOR_X, 1, length], FLOOR_LAYER, "Floor")]
    level += [box("WallEast", [CORRIDOR_X + 0.5, 2, mid], [1, 4, length], OBSTACLE_LAYER, "Obstacle"),
              box("WallWest", [-CORRIDOR_X - 0.5, 2, mid], [1, 4, length], OBSTACLE_LAYER, "Obstacle"),
              box("WallNorth", [0, 2, z1 + 0.5], [2 * CORRIDOR_X + 2, 4, 1], OBSTACLE_LAYER, "Obstacle"),
              box("WallSouth", [0, 2, z0 - 0.5], [2 * CORRIDOR_X + 2, 4, 1], OBSTACLE_LAYER, "Obstacle")]
    # The first survival arena's set-up, in a corridor's shape.
    objects, _ = arena_objects(1)
    by_name = {o["name"]: o for o in objects}
    gates = [{"name": "Gate" + name, "transform": {"position": pos},
              "children": [{"name": "Spawn", "transform": {"position": [0, 0, 0], "scale": [6, 1, 2]}}]}
             for name, pos in CORRIDOR_GATES]
    roam = [[x, 0, z] for x in (-9, 0, 9) for z in (-18, 0, 18)]
    by_name["GameManager"] = {"name": "GameManager", "prefab": "prefabs/level/game_manager", "components": [
        # Each variant-A level names the achievement that clearing it grants; the corridor is the
        # first level.
        {"type": "GameManager", "fields": {"mode": 1, "wave_entries": [obj("SpawnZones/SouthAmbush")],
                                           "part_boss_group": obj("BossGroup"), "completion_achievement": 53}}]}
    by_name["EnemyManager"] = {"name": "EnemyManager", "prefab": "prefabs/level/corridor_enemy_manager"}
    by_name["Arena"] = {"name": "Arena", "children": level}
    # The corridor has no pillars, so no ledges to jump to.
    del by_name["Ledges"]
    world_objectives.fit_corridor(write, by_name)
    corridor_kinds.fit_corridor(by_name, sys.modules[__name__])
    by_name["Gates"] = {"name": "Gates", "children": gates}
    points = by_name["Points"]
    points["children"] = [c for c in points["children"] if not c["name"].startswith("Roam")]
    points["children"] += [{"name": f"Roam{i}", "transform": {"position": p}} for i, p in enumerate(roam)]
    for objective in by_name["Objectives"]["children"]:
        if objective["name"] == "Activation":
            for child, at_ in zip(objective["children"], ([8, 0, 0], [-8, 0, 0], [0, 0, 16])):
                child["transform"]["position"] = at_
        if objective["name"] == "Destroy":
            for child, at_ in zip(objective["children"], ([9, 0, 24], [-9, 0, -24])):
                child["transform"]["position"] = at_
    # A player first crossing the corridor's northern half calls up the boss ahead of him; leaving the
    # zone northwards closes it, and the game manager does not re-arm it.
    by_name["SpawnZones"]["children"].append(
        {"name": "BossCall", "layer": TRIGGER_LAYER, "transform": {"position": BOSS_CALL}, "components": [
            {"type": "BoxCollider", "fields": {"is_trigger": True, "size": [2 * CORRIDOR_X, 3, 4]}},
            {"type": "EnemySpawnTrigger", "fields": {
                "enemy_manager": obj("EnemyManager"), "spawn_on_enter": True,
                "entries": [{"kind": BOSS_KIND, "delay": 0}]}}]})
    # Along the whole corridor: once the player is in, strikers keep coming 35 m ahead of him, one
    # every 60 m of his progress or 20 s of standing, a trickle beside the corridor's own spawns.
    by_name["SpawnZones"]["children"].append(
        {"name": "CorridorSpawner", "layer": TRIGGER_LAYER,
         "transform": {"position": [0, 1.5, mid], "scale": [2 * CORRIDOR_X, 3, length]}, "components": [
             {"type": "BoxCollider", "fields": {"is_trigger": True, "size": [1, 1, 1]}}, KINEMATIC,
             {"type": "CorridorEnemySpawner", "fields": {
                 "enemy_manager": obj("EnemyManager"),
                 "entries": [{"kind": 47, "spacing": 60.0}]}}]})
    # The corridor has no pillars to grapple onto, and no health point: that is the survival
    # arenas' level object.
    out = [by_name[o["name"]] for o in objects if o["name"] in by_name and o["name"] not in ("GrapplePoints", "HealthPoints")] + [boss_group()]
    out += level_spawners.corridor_objects(sys.modules[__name__], out)
    out += level_objects.corridor_objects(sys.modules[__name__])
    level_machines.add_corridor(out, sys.modules[__name__])
    # The crowd holds the agents of corridor_kinds' walkers too.
    doc = {"objects": out, "navigation": {
        "agent_radius": 0.5, "crowd_capacity": 512, "areas": NAV_AREAS, "static": ["Arena/" + o["name"] for o in level]}}
    write("scenes/corridor_01.json", doc)
    return doc


# --- The developer tools ------------------------------------------------------------------------
# Only a developer build (PROJECT_DEV_TOOLS) knows their components: no scene of the game names the
# prefab, only the developer stage below, which the game never loads by a name of its own.
DEV_COMMANDS = ["ToggleGodMode", "ToggleOneHitKills", "TogglePlayerInvulnerable", "ToggleNoWeaponCooldown",
                "ToggleSlowTime", "ToggleFastTime", "RunClockFaster", "RunClockSlower", "ResetRunClock",
                "SpawnRateUp", "SpawnRateDown", "ResetSpawnRate", "AddLevel", "GiveTypedItem", "FillAbilityCharge",
                "Heal", "SetGold", "KillAllEnemies", "AffectAllEnemies", "ImmobiliseAllEnemies", "RemoveAllWeapons",
                "ToggleHud", "KillPlayer", "EndRun", "ResetSaveAndStats", "Close", "ToggleRapidFire",
                "AffectAllEnemiesTimed", "DespawnListedEnemies", "LevelUpAllWeapons", "ToggleAbility", "TogglePursuit",
                "ShowFirstOrderedEntry", "SpawnPoolKind0Ahead", "SpawnPoolKind1Ahead", "ToggleObjectGroup",
                "FillInventory", "CompleteAllAchievements", "UnlockAllCharacters", "AddProfileResources",
                "ClearInventory", "ResetStageRecords", "SkipToEnding"]
DEV_COMMANDS += dev_stage_spawns.COMMANDS
# The generated areas: the panel builds one button per weapon, upgrade, enemy kind and character.
DEV_BUTTON_AREAS = [("WeaponButtons", "weaponButtonParent", -480, -120, 900, 300),
                    ("UpgradeButtons", "upgradeButtonParent", 480, -60, 900, 180),
                    ("EnemyButtons", "enemyButtonParent", 480, -220, 900, 120),
                    ("CharacterButtons", "characterButtonParent", 480, -330, 900, 60)]


def dev_button(name, message, x, y):
    return {"name": name, "components": [
        {"type": "RectTransform", "fields": {"anchored_position": [x, y], "size_delta": [220, 40]}},
        {"type": "Image"},
        {"type": "Button", "fields": {"on_click": [{"target": obj("DebugTools"), "message": message}]}}],
        "children": [{"name": "Label", "components": [{"type": "TextMeshProUGUI", "fields": {"text": name, "font_size": 18}}]}]}


def dev_area(name, x, y, w, h):
    return {"name": name, "components": [
        {"type": "RectTransform", "fields": {"anchored_position": [x, y], "size_delta": [w, h]}},
        {"type": "GridLayoutGroup", "fields": {"cell_size": [105, 26], "spacing": [4, 4]}}]}


def dev_tools():
    buttons = [dev_button(c, c, -840 + 240 * (i % 8), 480 - 50 * (i // 8)) for i, c in enumerate(DEV_COMMANDS)]
    write("prefabs/dev/debug_button.json", {"prefab": {"name": "DebugButton", "components": [
        {"type": "RectTransform", "fields": {"size_delta": [105, 26]}}, {"type": "Image"}, {"type": "Button"}],
        "children": [{"name": "Label", "components": [{"type": "TextMeshProUGUI", "fields": {"text": "", "font_size": 12}}]}]}})
    areas = [dev_area(name, x, y, w, h) for name, _, x, y, w, h in DEV_BUTTON_AREAS]
    write("prefabs/dev/debug_tools.json", {"prefab": {"name": "DebugTools", "components": [
        {"type": "DebugMenu", "fields": dict({
            "panel": obj("DebugTools/Panel"), "confirmPanel": obj("DebugTools/Panel/Confirm"),
            "itemIdInput": obj("DebugTools/Panel/ItemId"), "itemDropdown": obj("DebugTools/Panel/ItemList"),
            "buttonPrefab": {"asset": "prefabs/dev/debug_button"},
            "toggleObjects": [obj("DebugTools/Panel/ItemId"), obj("DebugTools/Panel/ItemList")]},
            **{field: obj("DebugTools/Panel/" + name) for name, field, *_ in DEV_BUTTON_AREAS})},
        # The hot keys call up nothing by themselves: no start batch and no interval spawns.
        {"type": "DebugHotkeys", "fields": {"spawnEnabled": False, "startSpawnCount": 0,
                                            "weaponIdsA": [1], "itemNames": ["63"]}}],
        "children": [{"name": "Panel", "active": False, "components": [
            {"type": "RectTransform", "fields": {"size_delta": [1920, 1080]}}, {"type": "Canvas"},
            {"type": "GraphicRaycaster"}],
            "children": buttons + areas + [
                {"name": "ItemId", "components": [
                    {"type": "RectTransform", "fields": {"anchored_position": [-600, -330], "size_delta": [220, 40]}},
                    {"type": "TMP_InputField"}]},
                {"name": "ItemList", "components": [
                    {"type": "RectTransform", "fields": {"anchored_position": [-300, -330], "size_delta": [260, 40]}},
                    {"type": "TMP_Dropdown"}]},
                {"name": "Confirm", "active": False, "components": [
                    {"type": "RectTransform", "fields": {"anchored_position": [0, -440], "size_delta": [500, 60]}}],
                 "children": [dev_button("Yes", "ConfirmPending", -120, 0), dev_button("No", "RefusePending", 120, 0)]}]}]}})
    objects, statics = arena_objects(1)
    objects.append({"name": "DebugTools", "prefab": "prefabs/dev/debug_tools"})
    dev_stage_spawns.place(objects)
    objects.append(level_objects.showcase(sys.modules[__name__]))
    write("scenes/dev_stage_01.json", {"objects": objects, "navigation": {
        "agent_radius": 0.5, "crowd_capacity": 2048, "areas": NAV_AREAS, "static": statics}})


def main():
    late_kinds.setup(write, asset, obj, ev, trig, on_exit)
    boss_levels.setup(sys.modules[__name__])
    level_spawners.setup(sys.modules[__name__])
    warp_clone_boss.register(sys.modules[__name__])
    SOUNDS.extend(level_spawners.SOUNDS)
    SOUNDS.extend(corridor_run_sounds.SOUNDS)
    weapon_kind_parts.setup(sys.modules[__name__])
    projectile_kind_prefabs.setup(sys.modules[__name__])
    beam_weapon_parts.setup(sys.modules[__name__])
    merge_sounds()
    merge_effects()
    for slug, (params, states, transitions) in CONTROLLERS.items():
        controller(slug, params, states, transitions)
    summoner_controller()
    sprayer_controller()
    late_kinds.controllers(controller)
    hazard_kinds.controllers(sys.modules[__name__])
    hazard_kinds.falling_hazard(sys.modules[__name__])
    turret_controller()
    enemy_manager()
    pickups()
    recharging_weapons.write_content(write)
    weapons()
    player_objects()
    for stage in range(17):
        arena_scene(stage)
    corridor_projectiles()
    boss_part_prefab()
    corridor_enemy_manager()
    corridor = corridor_scene()
    boss_levels.build(sys.modules[__name__])
    track_level.track_scene(sys.modules[__name__])
    mode_levels.scenes(sys.modules[__name__], corridor)
    dev_tools()
    showcase.scene(write, asset, obj)


if __name__ == "__main__":
    main()
