"""Texts and pictures of the character choice, the daily challenge, the name
window and the ranking."""

UI_TEXTS = {
    "UIModifiers": ("Modifiers", "修正"),
    "UIRanking": ("Ranking", "排行榜"),
    "UINameTitle": ("Your name on the leaderboards", "排行榜上的名字"),
    "UINameWarning": ("That name was not accepted. Try another.", "这个名字未被接受，请换一个。"),
    "UIChallengeTitle": ("Daily Challenge", "每日挑战"),
    "UIChallengeWaiting": ("Waiting for today's challenge...", "正在获取今天的挑战……"),
}

# One style with the other plates: a gold plate, a dark rim, a dark glyph.
_ARROW = ('<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">'
          '<circle cx="48" cy="48" r="42" fill="#c9a45c" stroke="#2b2233" stroke-width="6"/>'
          '<path d="{path}" fill="#2b2233"/></svg>')

UI_PICTURES = {
    "ui_arrow_left": _ARROW.format(path="M58 24 L30 48 L58 72 Z"),
    "ui_arrow_right": _ARROW.format(path="M38 24 L66 48 L38 72 Z"),
    "ui_lock": ('<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">'
                '<path d="M20 28 V20 a12 12 0 0 1 24 0 V28" fill="none" stroke="#c9a45c" stroke-width="6"/>'
                '<rect x="12" y="28" width="40" height="30" rx="6" fill="#c9a45c" stroke="#2b2233" stroke-width="4"/>'
                '<circle cx="32" cy="42" r="5" fill="#2b2233"/></svg>'),
}
