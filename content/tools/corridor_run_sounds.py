"""The named sounds of the runner corridor's scripts (imported by generate_arena.py): the two the
exit plays as it starts to carry the player out, and the chaser's as it sets off and as it leaves.
The names are the ones the scripts play; each gets the arena's short clip."""

SOUNDS = ["ExitCarryStart", "ExitCarryWind", "ChaserStart", "ChaserLeave"]
