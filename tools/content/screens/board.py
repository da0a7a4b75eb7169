"""Pictures of the battle board's units: the glow over a keyword badge whose
effect is on, and the count icons of the list of cards under a unit."""

INK = "#2b2133"
PAPER = "#f5ebd6"

UI_TEXTS = {}


def round_icon(fill, glyph):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">'
            '<circle cx="32" cy="32" r="28" fill="%s" stroke="%s" stroke-width="5"/>%s</svg>\n'
            % (fill, INK, glyph.format(c=PAPER)))


UI_PICTURES = {
    # Rings of light fading outwards; the badge shows through the middle.
    "ui_kw_glow": ('<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">'
                   '<circle cx="32" cy="32" r="29" fill="none" stroke="#ffe08a" stroke-width="3" opacity="0.95"/>'
                   '<circle cx="32" cy="32" r="26" fill="none" stroke="#ffe08a" stroke-width="3" opacity="0.5"/>'
                   '<circle cx="32" cy="32" r="31" fill="none" stroke="#fff6d0" stroke-width="1.5" opacity="0.6"/>'
                   '</svg>\n'),
    # Two cards fanned: all the cards under the unit.
    "ui_under_all": round_icon("#6e5a4a", '<rect x="16" y="18" width="20" height="28" rx="3" fill="{c}" '
                                          'opacity="0.6" transform="rotate(-12 26 32)"/>'
                                          '<rect x="26" y="16" width="20" height="28" rx="3" fill="{c}"/>'),
    # A sprouting seed: the parasitic cards.
    "ui_under_parasitic": round_icon("#3d8f6b", '<path d="M32 50 L32 28" stroke="{c}" stroke-width="5"/>'
                                                '<path d="M32 30 C20 30 16 20 18 14 C26 14 32 20 32 30 Z" fill="{c}"/>'
                                                '<path d="M32 34 C42 34 48 26 46 20 C38 20 32 26 32 34 Z" fill="{c}"/>'),
    # A cracked drop: the curses.
    "ui_under_curse": round_icon("#6b4a7a", '<path d="M32 12 C42 28 46 34 46 40 A14 14 0 0 1 18 40 '
                                            'C18 34 22 28 32 12 Z" fill="{c}"/>'
                                            '<path d="M30 28 L34 36 L28 42" fill="none" stroke="%s" '
                                            'stroke-width="3"/>' % INK),
}
