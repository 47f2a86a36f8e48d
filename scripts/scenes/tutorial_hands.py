"""The menu tutorial's hands on the card pages: one on the first deck card (step 5), one on the
select panel's buttons (step 6), one on the card screen's upgrade button, and one on the Battle tab
once the upgrade is done. Added to the Cards page built by cards.py, with the references its
components read."""
from ui import hand

PAGE = "@Canvas/MenuCard"


def _find(root, path):
    n = root
    for name in path.split("/"):
        n = next(c for c in n.get("children", []) if c["name"] == name)
    return n


def _component(n, kind):
    return next(c for c in n["components"] if c.get("component") == kind)


def card_pages(page):
    deck_card = _find(page, "Scroll/Content/Deck/Card0")
    deck_card.setdefault("children", []).append(hand("FTUEHand5", (40, -70), amin=(0.5, 0)))
    select = _find(page, "MenuCardEnemySelectInfoAndUse")
    select.setdefault("children", []).append(hand("FTUEHand5Upgrade", (70, -40), amin=(0.5, 0)))
    upgrade = _find(page, "MenuCharactorInfo/Box/Buttons/btnUpgarde")
    upgrade.setdefault("children", []).append(hand("FTUEHand6", (120, -40), amin=(0.5, 0)))
    # The Battle tab of the frame's tab bar (left, middle), seen through this full page.
    page.setdefault("children", []).append(hand("FTUEHandOnBattleTab", (215, 470), amin=(0, 0)))
    _component(page, "MenuCardSelection").update({
        "objFTUEHand_5": PAGE + "/Scroll/Content/Deck/Card0/FTUEHand5",
        "objFTUEHand_5_Upgrade": PAGE + "/MenuCardEnemySelectInfoAndUse/FTUEHand5Upgrade",
        "FTUEHandAnimOnChest_6": PAGE + "/FTUEHandOnBattleTab"})
    _component(_find(page, "MenuCharactorInfo"), "MenuCharactorInfo")["objFTUEHandAnim_6"] = (
        PAGE + "/MenuCharactorInfo/Box/Buttons/btnUpgarde/FTUEHand6")
    return page
