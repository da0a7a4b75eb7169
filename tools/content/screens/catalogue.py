"""Texts and pictures of the unit and card catalogues, the rules help and the
tutorial hints."""

INK = "#2b2233"
PAPER = "#f4ead5"
GOLD = "#c9a45c"

UI_TEXTS = {
    # The unit catalogue's category buttons and its preview switch.
    "UIUnitNormal": ("Normal", "普通"),
    "UIUnitElite": ("Elite", "精英"),
    "UIUnitBoss": ("Boss", "首领"),
    "UIUpgradePreview": ("Upgraded", "升级预览"),
    # The card catalogue: titles, the general cards' button, the sort controls.
    "UICatalogueCards": ("Card catalogue", "卡牌图鉴"),
    "UICatalogueEquip": ("Equipment catalogue", "装备图鉴"),
    "UICatalogueUnits": ("Monsters", "怪物图鉴"),
    "UICatalogueGeneral": ("General", "通用"),
    "UISortRarity": ("Rarity", "稀有度"),
    "UISortType": ("Type", "类型"),
    "UISortEnergy": ("Energy", "能量"),
    # The rules help: its title, page tabs and the lines of each page.
    "UIHelpTitle": ("How to play", "游戏规则"),
    "UIHelpTab0": ("Cards", "卡牌"),
    "UIHelpTab1": ("Piles", "牌堆"),
    "UIHelpTab2": ("Enemies", "敌人"),
    "UIHelpPage0Line0": ("Drag a card from your hand onto an enemy, or above the hand, to play it.",
                         "把手牌拖到敌人身上或手牌上方即可打出。"),
    "UIHelpPage0Line1": ("Each card costs the energy on its badge; your energy refills every turn.",
                         "每张卡牌消耗其角标上的能量；每回合能量回满。"),
    "UIHelpPage1Line0": ("Your deck is your life: you draw from the life pile.",
                         "卡组即生命：你从生命堆抽牌。"),
    "UIHelpPage1Line1": ("Played cards go to the armour pile; enemies take cards from it first.",
                         "打出的牌进入护甲堆；敌人会先从护甲堆夺取卡牌。"),
    "UIHelpPage1Line2": ("When the life pile is empty the journey ends.",
                         "生命堆耗尽时，旅程结束。"),
    "UIHelpPage2Line0": ("Enemies stand in three rows; only the front row can be struck by most attacks.",
                         "敌人分三排站位；大多数攻击只能打到前排。"),
    "UIHelpPage2Line1": ("Elites and bosses hit hard and leave better rewards.",
                         "精英和首领攻击更强，奖励也更好。"),
}


def _page(body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="640" height="360" viewBox="0 0 640 360">'
            '<rect x="4" y="4" width="632" height="352" rx="24" fill="%s" stroke="%s" stroke-width="8"/>'
            '%s</svg>\n' % (PAPER, INK, body))


def _card(x, y, fill):
    return ('<rect x="%d" y="%d" width="90" height="126" rx="10" fill="%s" stroke="%s" stroke-width="5"/>'
            '<circle cx="%d" cy="%d" r="16" fill="#e0b43a" stroke="%s" stroke-width="4"/>'
            % (x, y, fill, INK, x + 12, y + 12, INK))


UI_PICTURES = {
    # The sort direction: an arrow pointing up (flipped by the panel for down).
    "ui_sort_arrow": ('<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" viewBox="0 0 40 40">'
                      '<path d="M20 4 L36 30 L4 30 Z" fill="%s" stroke="%s" stroke-width="3"/></svg>\n'
                      % (PAPER, INK)),
    # A selected tab or category: the button plate lit.
    "ui_button_lit": ('<svg xmlns="http://www.w3.org/2000/svg" width="240" height="80" viewBox="0 0 240 80">'
                      '<rect x="4" y="4" width="232" height="72" rx="24" fill="#f2d27a" stroke="%s" stroke-width="6"/>'
                      '<rect x="14" y="10" width="212" height="26" rx="12" fill="#ffffff" opacity="0.45"/></svg>\n'
                      % INK),
    # The frame around a tutorial hint's hole: a rim with an open middle.
    "ui_hint_frame": ('<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120" viewBox="0 0 120 120">'
                      '<rect x="5" y="5" width="110" height="110" rx="18" fill="none" stroke="#ffffff" '
                      'stroke-width="8"/></svg>\n'),
    # The switch's lit mark.
    "ui_check": ('<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48">'
                 '<rect x="3" y="3" width="42" height="42" rx="8" fill="%s" stroke="%s" stroke-width="4"/>'
                 '<path d="M11 25 L20 34 L38 14" fill="none" stroke="%s" stroke-width="6"/></svg>\n'
                 % (PAPER, INK, "#3d8f6b")),
    # The rules help's pages: a hand played onto an enemy, the two piles, the rows of enemies.
    "help_page_0": _page(_card(120, 200, GOLD) + _card(230, 200, GOLD) + _card(340, 200, GOLD)
                         + '<path d="M285 190 C300 110 380 90 450 110" fill="none" stroke="%s" stroke-width="8"/>'
                           '<circle cx="500" cy="110" r="50" fill="#b8483d" stroke="%s" stroke-width="6"/>'
                         % (INK, INK)),
    "help_page_1": _page(_card(140, 110, "#3d8f6b") + _card(410, 110, "#3d6fb8")
                         + '<path d="M250 172 L390 172" stroke="%s" stroke-width="8"/>'
                           '<path d="M380 156 L400 172 L380 188" fill="none" stroke="%s" stroke-width="8"/>'
                         % (INK, INK)),
    "help_page_2": _page(''.join('<circle cx="%d" cy="%d" r="34" fill="%s" stroke="%s" stroke-width="5"/>'
                                 % (200 + 120 * c, 270 - 90 * r, "#b8483d" if r == 0 else "#8a5a9c", INK)
                                 for r in range(3) for c in range(3))),
}
