"""Texts and pictures of the end-of-run screens: the score panel, the history
of past runs, the short message and the scene's event objects on the board."""

INK = "#2b2133"
PAPER = "#f5ebd6"
GOLD = "#c9a45c"

UI_TEXTS = {
    "UIHistory": ("History", "历史"),
    "UIHistoryScore": ("Score", "分数"),
    "UIHistoryEquip": ("Equipment", "装备"),
}


def arrow(pointing_left, fill, opacity):
    path = "M80 14 L24 70 L80 126 Z" if pointing_left else "M30 14 L86 70 L30 126 Z"
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="110" height="140" viewBox="0 0 110 140">'
            '<path d="%s" fill="%s" stroke="%s" stroke-width="6" stroke-linejoin="round" opacity="%s"/>'
            '</svg>\n' % (path, fill, INK, opacity))


UI_PICTURES = {
    "ui_arrow_left_off": arrow(True, "#7a7266", 0.45),
    "ui_arrow_right_off": arrow(False, "#7a7266", 0.45),
    # The mark over an event object that can be clicked: a pointing hand's
    # plain stand-in, a bright disc with a downward chevron.
    "ui_click_mark": ('<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">'
                      '<circle cx="32" cy="32" r="28" fill="#f2d04b" stroke="%s" stroke-width="4"/>'
                      '<path d="M18 24 L32 40 L46 24" fill="none" stroke="%s" stroke-width="6" '
                      'stroke-linecap="round" stroke-linejoin="round"/></svg>\n' % (INK, INK)),
    "event_Campfire": ('<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">'
                       '<ellipse cx="100" cy="170" rx="80" ry="18" fill="#000000" opacity="0.3"/>'
                       '<rect x="36" y="150" width="128" height="18" rx="9" fill="#6b4428" stroke="%s" '
                       'stroke-width="4" transform="rotate(-12 100 159)"/>'
                       '<rect x="36" y="150" width="128" height="18" rx="9" fill="#7d5230" stroke="%s" '
                       'stroke-width="4" transform="rotate(12 100 159)"/>'
                       '<path d="M100 30 C130 70 150 100 130 140 C120 158 80 158 70 140 C52 104 76 84 88 60 '
                       'C92 80 100 86 104 90 C112 70 108 50 100 30 Z" fill="#e8742c" stroke="%s" stroke-width="4"/>'
                       '<path d="M100 86 C116 106 118 124 108 140 C102 148 94 148 90 140 C84 126 92 110 100 86 Z" '
                       'fill="#f7d154"/></svg>\n' % (INK, INK, INK)),
    "event_object": ('<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">'
                     '<ellipse cx="100" cy="170" rx="80" ry="18" fill="#000000" opacity="0.3"/>'
                     '<rect x="44" y="70" width="112" height="92" rx="12" fill="#8a5a32" stroke="%s" stroke-width="6"/>'
                     '<rect x="44" y="70" width="112" height="30" rx="10" fill="%s" stroke="%s" stroke-width="6"/>'
                     '</svg>\n' % (INK, GOLD, INK)),
}
