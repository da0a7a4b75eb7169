"""Texts and pictures of the main menu's small panels: the mode and look-over
menus, the give-up question, the run modifiers, the achievements and the
cards a run unlocked."""

UI_TEXTS = {
    "UILookOver": ("Look Over", "浏览"),
    "UISelectNormal": ("Normal Journey", "普通旅程"),
    "UISelectChallenge": ("Daily Challenge", "每日挑战"),
    "UISelectCards": ("Cards", "卡牌图鉴"),
    "UISelectEquipment": ("Equipment", "装备图鉴"),
    "UISelectUnits": ("Foes", "敌人图鉴"),
    "UISelectHelp": ("Help", "帮助"),
    "UIGiveUpQuestion": ("A journey is under way. Give it up and begin a new one?",
                         "还有一段旅程尚未结束。放弃它并开始新的旅程吗？"),
    "UIGiveUpSure": ("Give Up", "放弃"),
    "UIAttributeTitle": ("Modifiers", "旅程规则"),
    "UIAttributePositive": ("Easier", "更容易"),
    "UIAttributeNegative": ("Harder", "更困难"),
    "UIAttributeNeutral": ("Different", "不一样"),
    "UIAttributeHint": ("With modifiers a journey keeps no best score and unlocks nothing.",
                        "带规则的旅程不记录最高分，也不解锁任何内容。"),
    "UIAchieveTitle": ("Achievements", "成就"),
    "UIUnlockTitle": ("New Cards Unlocked", "解锁了新卡牌"),
}

UI_PICTURES = {
    "ui_check_box": (
        '<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">'
        '<rect x="4" y="4" width="56" height="56" rx="12" fill="#f4ead5" stroke="#2b2233" '
        'stroke-width="6"/></svg>'),
    "ui_check_mark": (
        '<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">'
        '<path d="M14 33 L27 46 L51 18" fill="none" stroke="#3f8f2f" stroke-width="9" '
        'stroke-linecap="round" stroke-linejoin="round"/></svg>'),
}
