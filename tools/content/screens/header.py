"""The battle screen's counters and run header: the energy orb at no energy,
the experience bar, the header cells and their icons."""

INK = "#2b2233"
PAPER = "#f4ead5"
GOLD = "#e0b43a"


def _svg(w, h, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>\n'
            % (w, h, w, h, body))


def _icon(body):
    return _svg(120, 120, body)


UI_PICTURES = {
    "ui_energy_empty": _icon('<circle cx="60" cy="60" r="54" fill="#6d6a70" stroke="%s" stroke-width="6"/>'
                             '<path d="M66 18 L36 66 L58 66 L50 102 L84 50 L62 50 Z" fill="#a9a5ad"/>' % INK),
    "ui_exp_back": _svg(220, 34, '<rect x="2" y="2" width="216" height="30" rx="15" fill="%s" stroke="#c9a45c" '
                                 'stroke-width="4"/>' % INK),
    "ui_exp_fill": _svg(212, 26, '<rect x="0" y="0" width="212" height="26" rx="13" fill="#5fb86b"/>'
                                 '<rect x="6" y="3" width="200" height="8" rx="4" fill="#ffffff" opacity="0.3"/>'),
    "ui_header_cell": _svg(170, 86, '<rect x="3" y="3" width="164" height="80" rx="22" fill="%s" opacity="0.82" '
                                    'stroke="#c9a45c" stroke-width="4"/>' % INK),
    "ui_icon_coin": _icon('<circle cx="60" cy="60" r="48" fill="%s" stroke="%s" stroke-width="6"/>'
                          '<circle cx="60" cy="60" r="30" fill="none" stroke="#b8862a" stroke-width="6"/>' % (GOLD, INK)),
    "ui_icon_difficulty": _icon('<path d="M60 10 L74 44 L110 46 L82 68 L92 104 L60 84 L28 104 L38 68 L10 46 '
                                'L46 44 Z" fill="#d9534f" stroke="%s" stroke-width="6"/>' % INK),
    "ui_icon_scene": _icon('<path d="M14 96 L46 40 L64 70 L78 52 L106 96 Z" fill="#5a8f6b" stroke="%s" '
                           'stroke-width="6" stroke-linejoin="round"/><circle cx="84" cy="30" r="10" fill="%s"/>'
                           % (INK, PAPER)),
    "ui_icon_deck": _icon('<rect x="22" y="26" width="56" height="78" rx="8" fill="#2f6e53" stroke="%s" '
                          'stroke-width="5"/><rect x="42" y="14" width="56" height="78" rx="8" fill="%s" '
                          'stroke="%s" stroke-width="5"/>' % (INK, PAPER, INK)),
    "ui_icon_options": _icon('<circle cx="60" cy="60" r="34" fill="none" stroke="%s" stroke-width="18" '
                             'stroke-dasharray="14 9"/><circle cx="60" cy="60" r="24" fill="%s" stroke="%s" '
                             'stroke-width="6"/><circle cx="60" cy="60" r="9" fill="%s"/>' % (PAPER, PAPER, INK, INK)),
    "ui_icon_mod_positive": _icon('<circle cx="60" cy="60" r="50" fill="#3d8f6b" stroke="%s" stroke-width="6"/>'
                                  '<path d="M36 60 H84 M60 36 V84" stroke="%s" stroke-width="14"/>' % (INK, PAPER)),
    "ui_icon_mod_negative": _icon('<circle cx="60" cy="60" r="50" fill="#b8473d" stroke="%s" stroke-width="6"/>'
                                  '<path d="M36 60 H84" stroke="%s" stroke-width="14"/>' % (INK, PAPER)),
    "ui_equip_frame": _svg(96, 96, '<rect x="3" y="3" width="90" height="90" rx="16" fill="%s" opacity="0.85" '
                                   'stroke="#c9a45c" stroke-width="5"/>' % INK),
    "ui_icon_mod_neutral": _icon('<circle cx="60" cy="60" r="50" fill="#6b4a7a" stroke="%s" stroke-width="6"/>'
                                 '<circle cx="60" cy="60" r="14" fill="%s"/>' % (INK, PAPER)),
}
