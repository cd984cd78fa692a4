#!/usr/bin/env python3
"""Writes the skin and bag catalogues and the achievement list of Mobtown.

The three files are linked: an item unlocked by an achievement names it in unlockMethod.argInt,
and that achievement's rewardType/rewardID point back at the item. Keeping them in one table
here keeps the links right. Run from the repository root:  python3 tools/data/make_catalogues.py
(it writes into assets/Data; a folder given as the one argument gets the files instead, which is
how the build checks that the committed files are still what this script writes).
"""
import json
import os
import sys

FREE, MONEY, ACHIEVEMENT = 0, 1, 2
COMMON, RARE, LEGENDARY = 0, 1, 2

# Body templates (SkinType): 0 Runner, 1 Bruiser, 2 Beanpole, 3 Shorty, 4 Roundy, 5 Sprinter,
# and the animals 6 Bear, 7 Cat, 8 Duck. Looks of one similar-look group share a template and a
# family of colours, so an opponent never looks like a near copy of the player.
#  id: (name, template, kind, colour scheme, colour)
SKINS = {
    0: ("Tomato", 0, COMMON, "Tomato", "#e8483a"),
    1: ("Mint", 5, COMMON, "Mint", "#62d9a4"),
    2: ("Snowcap", 3, COMMON, "Snow", "#f2f4f7"),
    3: ("Cocoa", 1, COMMON, "Cocoa", "#8a5a3c"),
    4: ("Tangerine", 2, COMMON, "Tangerine", "#f28a2e"),
    5: ("Fern", 4, COMMON, "Fern", "#4fa83d"),
    6: ("Apricot", 2, COMMON, "Apricot", "#f5a35c"),
    7: ("Bubblegum", 5, COMMON, "Bubblegum", "#f27ab8"),
    8: ("Lagoon", 4, RARE, "Lagoon", "#1fb5b0"),
    9: ("Denim", 3, COMMON, "Denim", "#3b6fc4"),
    10: ("Sunny", 0, COMMON, "Sunny", "#f7d23e"),
    11: ("Toffee", 1, COMMON, "Toffee", "#a8713f"),
    12: ("Hazel", 1, COMMON, "Hazel", "#9b6a45"),
    13: ("Cobalt", 3, COMMON, "Cobalt", "#2f55b8"),
    14: ("Pebble", 0, RARE, "Pebble", "#9aa1a8"),
    15: ("Plum", 4, COMMON, "Plum", "#8c3f9e"),
    16: ("Rust", 2, COMMON, "Rust", "#c8612a"),
    17: ("Walnut", 1, COMMON, "Walnut", "#6f4a30"),
    18: ("Caramel", 1, COMMON, "Caramel", "#c08040"),
    19: ("Violet Fury", 4, RARE, "Violet", "#7a3fd1"),
    20: ("Lilac", 4, COMMON, "Lilac", "#b58ae0"),
    21: ("Crimson Ace", 0, RARE, "Crimson", "#c4162a"),
    22: ("Sky Captain", 3, RARE, "Sky", "#4aa8f0"),
    23: ("Golden Hour", 0, RARE, "Amber", "#f0b020"),
    24: ("Deep Sea", 3, RARE, "Navy", "#1c3a80"),
    25: ("Bear", 6, LEGENDARY, "Bear", "#7b5233"),
    26: ("Ginger Cat", 7, LEGENDARY, "GingerCat", "#f08a3a"),
    27: ("Duck", 8, LEGENDARY, "Duck", "#f8dc40"),
    28: ("Gold Rush", 5, LEGENDARY, "Gold", "#d9b23c"),
    29: ("Moss", 4, COMMON, "Moss", "#5e8c32"),
    30: ("Chili", 0, COMMON, "Chili", "#d8352a"),
    31: ("Midnight", 5, RARE, "Midnight", "#23243a"),
    32: ("Coral", 0, COMMON, "Coral", "#f0604a"),
    33: ("Glacier", 3, RARE, "Glacier", "#78c8f0"),
    34: ("Shadow", 5, RARE, "Shadow", "#33343f"),
    35: ("Flame", 0, RARE, "Flame", "#ff3a1f"),
    36: ("Royal", 4, LEGENDARY, "Royal", "#5a2a8c"),
    37: ("Sunset", 2, LEGENDARY, "Sunset", "#ff7a30"),
}

# Bag templates (BagType): 0 Backpack, 1 Duffel, 2 Sack, 3 Satchel, 4 Barrel, 5 Chest.
BAGS = {
    0: ("Red Backpack", 0), 1: ("Mint Satchel", 3), 2: ("White Sack", 2), 3: ("Leather Duffel", 1),
    4: ("Orange Backpack", 0), 5: ("Green Sack", 2), 6: ("Peach Satchel", 3), 7: ("Pink Duffel", 1),
    8: ("Teal Barrel", 4), 9: ("Denim Backpack", 0), 10: ("Yellow Backpack", 0), 11: ("Toffee Sack", 2),
    12: ("Hazel Satchel", 3), 13: ("Blue Duffel", 1), 14: ("Stone Barrel", 4), 15: ("Plum Sack", 2),
    16: ("Rusty Barrel", 4), 17: ("Walnut Chest", 5), 18: ("Caramel Duffel", 1), 19: ("Violet Satchel", 3),
    20: ("Lilac Backpack", 0), 21: ("Crimson Chest", 5), 22: ("Sky Duffel", 1), 23: ("Amber Barrel", 4),
    24: ("Navy Chest", 5), 25: ("Honey Pot", 4), 26: ("Yarn Sack", 2), 27: ("Bread Basket", 3),
    28: ("Gold Chest", 5), 29: ("Moss Sack", 2), 30: ("Chili Backpack", 0), 31: ("Night Satchel", 3),
    32: ("Coral Duffel", 1), 33: ("Ice Chest", 5), 34: ("Shadow Barrel", 4), 35: ("Flame Chest", 5),
    36: ("Royal Chest", 5), 37: ("Sunset Barrel", 4),
}

FREE_IDS = {0, 1, 2, 3, 10}  # 10 is what a fresh install wears

# Achievements, in list order (ID = position): type, target, text, and the item they give.
# Types: 0 days played, 1 rounds, 2 one-round conversions, 3 all conversions, 4 members won from
# other crowds in one round, 5 level, 6 animals recruited, 7 cars, 8 keys, 9 trees,
# 10 one-round eliminations, 11 all eliminations, 12 first place without eliminating anyone,
# 13 rounds today.
ACHIEVEMENTS = [
    (0, 1, "Come back and play on a second day", "skin", 7),
    (1, 10, "Play 10 rounds", "skin", 8),
    (2, 60, "Recruit 60 members in one round", "skin", 14),
    (3, 2000, "Recruit 2000 members in total", "skin", 31),
    (4, 40, "Win 40 members from other crowds in one round", "bag", 12),
    (5, 5, "Reach level 5", "bag", 15),
    (6, 15, "Recruit 15 animals", "skin", 27),
    (7, 100, "Steal 100 cars", "bag", 17),
    (8, 12, "Collect 12 keys", "bag", 20),
    (9, 250, "Steal 250 trees", "bag", 29),
    (10, 5, "Eliminate 5 crowds in one round", "skin", 19),
    (11, 40, "Eliminate 40 crowds in total", "bag", 30),
    (12, 1, "Finish first without eliminating anyone", "skin", 28),
    (13, 5, "Play 5 rounds in one day", "bag", 32),
]

PRICE = {COMMON: 400, RARE: 1500, LEGENDARY: 4000}


def skin_price(sid, kind):
    # A little spread inside a rarity so the shop has a ladder to climb.
    return PRICE[kind] + (sid % 5) * (100 if kind == COMMON else 250)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Data")
    by_item = {(kind, rid): aid for aid, (_, _, _, kind, rid) in enumerate(ACHIEVEMENTS)}

    skins = []
    for sid, (name, template, kind, scheme, colour) in sorted(SKINS.items()):
        if sid in FREE_IDS:
            unlock = {"GainType": FREE, "argInt": 0}
        elif ("skin", sid) in by_item:
            unlock = {"GainType": ACHIEVEMENT, "argInt": by_item[("skin", sid)]}
        else:
            unlock = {"GainType": MONEY, "argInt": skin_price(sid, kind)}
        skins.append({
            "SkinIcon": f"Icon/Skin_{sid}", "SkinID": sid, "SkinType": template, "skinKind": kind,
            "unlockMethod": unlock, "SkinName": name, "RepresentColor": colour,
            "typeWithDiffMat": True, "showMat": f"SkinMat/{scheme}",
        })

    bags = []
    for bid, (name, template) in sorted(BAGS.items()):
        kind = SKINS[bid][2]
        if bid in FREE_IDS:
            unlock = {"GainType": FREE, "argInt": 0}
        elif ("bag", bid) in by_item:
            unlock = {"GainType": ACHIEVEMENT, "argInt": by_item[("bag", bid)]}
        else:
            unlock = {"GainType": MONEY, "argInt": skin_price(bid, kind) * 3 // 5}
        bags.append({
            "BagIcon": f"Icon/Bag_{bid}", "BagID": bid, "BagType": template, "unlockMethod": unlock,
            "BagName": name, "typeWithDiffMat": True, "showMat": f"BagMat/{SKINS[bid][3]}",
        })

    achievements = [
        {"ID": aid, "type": kind, "Target": target, "Content": text,
         "rewardType": 0 if reward == "skin" else 1, "rewardID": rid}
        for aid, (kind, target, text, reward, rid) in enumerate(ACHIEVEMENTS)
    ]

    def write(name, doc):
        with open(os.path.join(root, name), "w", encoding="utf-8") as f:
            json.dump(doc, f, indent=2, ensure_ascii=False)
            f.write("\n")

    write("Skin.json", {"SkinItems": skins})
    write("Bag.json", {"BagItems": bags})
    write("Achievement.json", {"achievements": achievements})


if __name__ == "__main__":
    main()
