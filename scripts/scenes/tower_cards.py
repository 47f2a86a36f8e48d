# The battle scene's catalogue entries of the beam towers, so a deck that holds them deals them into
# the hand. make-battle-scene adds them to its card list.

# kind, picture, template, offset behind the hero
TOWER_KINDS = [
    (16, "imgCardTowerHiden", "TowerHidden", 1.0),
    (24, "imgCardTowerLaser", "TowerLaser", 1.0),
]


def with_tower_cards(catalogue):
    """The catalogue with an entry for every beam tower it lacks."""
    have = {k for k, *_ in catalogue}
    return catalogue + [row for row in TOWER_KINDS if row[0] not in have]
