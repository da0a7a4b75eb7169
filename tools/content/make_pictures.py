#!/usr/bin/env python3
"""Draws every picture the content tables name as an SVG file under
content/pictures/, in one flat, rounded, two-tone style: a coloured plate
for the kind of thing, a simple glyph for what it does, and the first letters
of its English name. Run after make_content.py:

    python3 tools/content/make_pictures.py [CONTENT_DIR]

Pictures are looked up by the names the tables give them (no extension); the
game's picture folder is content/pictures.
"""
import colorsys
import hashlib
import json
import os
import re
import sys
from xml.sax.saxutils import escape

def hsl(h, s, l):
    """A colour by hue (degrees), saturation and lightness (percent) as #rrggbb:
    the game's picture reader knows hex colours, not hsl()."""
    r, g, b = colorsys.hls_to_rgb((h % 360) / 360.0, l / 100.0, s / 100.0)
    return "#%02x%02x%02x" % (round(r * 255), round(g * 255), round(b * 255))


ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                       os.path.join(os.path.dirname(__file__), "..", "..", "content"))
OUT = os.path.join(ROOT, "pictures")

INK = "#2b2233"
PAPER = "#f4ead5"
KIND_COLOURS = {10: "#6b4a7a", 20: "#b8473d", 30: "#3d6fb8", 40: "#b88a2e", 50: "#3d8f6b"}
RARE_RIMS = {10: "#9a9a9a", 20: "#4aa3df", 30: "#e0b43a"}


def english():
    path = os.path.join(ROOT, "texts", "English.xml")
    texts = {}
    with open(path, encoding="utf-8") as f:
        for m in re.finditer(r"<([A-Za-z_][\w.\-]*)>([^<]*)</\1>", f.read()):
            texts[m.group(1)] = m.group(2)
    return texts


def table(name):
    with open(os.path.join(ROOT, "tables", name + ".json"), encoding="utf-8") as f:
        return json.load(f)


def hue(seed):
    h = int(hashlib.sha1(seed.encode()).hexdigest()[:6], 16)
    return h % 360, (h >> 9) % 30


def initials(name):
    words = [w for w in re.split(r"[^A-Za-z]+", name) if w]
    return "".join(w[0] for w in words[:2]).upper() or "?"


GLYPHS = {
    "attack": '<path d="M40 150 L140 50 L152 62 L52 162 Z M128 44 L160 40 L156 72 Z" fill="{c}"/>'
              '<rect x="34" y="144" width="26" height="10" transform="rotate(-45 47 149)" fill="{c}"/>',
    "defense": '<path d="M100 40 L156 60 C156 120 132 150 100 166 C68 150 44 120 44 60 Z" fill="{c}"/>',
    "skill": '<circle cx="100" cy="100" r="44" fill="none" stroke="{c}" stroke-width="12"/>'
             '<circle cx="100" cy="100" r="14" fill="{c}"/>',
    "curse": '<path d="M100 44 C140 44 150 90 130 118 L140 160 L100 140 L60 160 L70 118 C50 90 60 44 100 44 Z" '
             'fill="{c}"/><circle cx="84" cy="90" r="9" fill="' + PAPER + '"/>'
             '<circle cx="116" cy="90" r="9" fill="' + PAPER + '"/>',
    "equip": '<path d="M60 70 L140 70 L150 150 L50 150 Z" fill="{c}"/>'
             '<rect x="80" y="46" width="40" height="30" rx="8" fill="none" stroke="{c}" stroke-width="10"/>',
    "unit": '<circle cx="100" cy="78" r="34" fill="{c}"/><path d="M40 170 C40 124 160 124 160 170 Z" fill="{c}"/>',
    "boss": '<path d="M50 80 L75 110 L100 60 L125 110 L150 80 L142 150 L58 150 Z" fill="{c}"/>',
    "buff": '<path d="M100 40 L116 84 L162 86 L126 114 L138 160 L100 134 L62 160 L74 114 L38 86 L84 84 Z" '
            'fill="{c}"/>',
    "event": '<path d="M100 40 C132 40 150 62 150 84 C150 112 116 116 108 132 L92 132 C92 104 126 100 126 84 '
             'C126 72 116 62 100 62 C84 62 74 72 74 86 L50 86 C50 60 70 40 100 40 Z" fill="{c}"/>'
             '<circle cx="100" cy="156" r="12" fill="{c}"/>',
    "vfx": '<g fill="{c}"><circle cx="100" cy="100" r="26"/><circle cx="52" cy="62" r="10"/>'
           '<circle cx="150" cy="58" r="12"/><circle cx="142" cy="146" r="9"/><circle cx="58" cy="142" r="13"/></g>',
    "ach": '<path d="M64 48 L136 48 L130 100 C126 120 112 128 100 128 C88 128 74 120 70 100 Z" fill="{c}"/>'
           '<rect x="90" y="126" width="20" height="22" fill="{c}"/><rect x="68" y="148" width="64" height="14" '
           'rx="4" fill="{c}"/>',
}


def plate(name, glyph, colour, rim, label, w=200, h=200):
    g = GLYPHS[glyph].format(c=PAPER)
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 200 200">\n'
        '  <rect x="6" y="6" width="188" height="188" rx="28" fill="%s" stroke="%s" stroke-width="8"/>\n'
        '  <rect x="18" y="18" width="164" height="70" rx="20" fill="#ffffff" opacity="0.12"/>\n'
        '  %s\n'
        '  <text x="176" y="184" font-family="sans-serif" font-size="26" font-weight="bold" '
        'text-anchor="end" fill="%s" opacity="0.85">%s</text>\n'
        '</svg>\n' % (w, h, colour, rim, g, PAPER, escape(label)))


def background(seed, portrait):
    h, s = hue(seed)
    w, hgt = (720, 1280) if portrait else (1280, 720)
    hills = []
    for i in range(4):
        y = hgt * (0.55 + 0.1 * i)
        amp = hgt * 0.06
        light = 18 + 8 * i
        hills.append('<path d="M0 %d Q %d %d %d %d T %d %d L %d %d L 0 %d Z" fill="%s"/>' %
                     (y, w * 0.25, y - amp, w * 0.5, y, w, y, w, hgt, hgt, hsl(h, 25 + s, light)))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '  <defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            '</linearGradient></defs>\n'
            '  <rect width="%d" height="%d" fill="url(#sky)"/>\n'
            '  <circle cx="%d" cy="%d" r="%d" fill="%s" opacity="0.7"/>\n  %s\n</svg>\n' %
            (w, hgt, w, hgt, hsl(h, 40, 62), hsl(h, 35, 30), w, hgt, w * 0.75, hgt * 0.2, min(w, hgt) * 0.08, PAPER, "\n  ".join(hills)))


UI = {
    "ui_card_frame": ('<svg xmlns="http://www.w3.org/2000/svg" width="200" height="280" viewBox="0 0 200 280">'
                      '<rect x="4" y="4" width="192" height="272" rx="20" fill="%s" stroke="%s" stroke-width="8"/>'
                      '<rect x="18" y="40" width="164" height="120" rx="12" fill="none" stroke="%s" stroke-width="4"/>'
                      '</svg>\n' % (PAPER, INK, INK)),
    "ui_card_back": ('<svg xmlns="http://www.w3.org/2000/svg" width="200" height="280" viewBox="0 0 200 280">'
                     '<rect x="4" y="4" width="192" height="272" rx="20" fill="%s" stroke="%s" stroke-width="8"/>'
                     '<path d="M100 60 L150 140 L100 220 L50 140 Z" fill="none" stroke="%s" stroke-width="10"/>'
                     '</svg>\n' % (INK, "#c9a45c", "#c9a45c")),
    "ui_button": ('<svg xmlns="http://www.w3.org/2000/svg" width="240" height="80" viewBox="0 0 240 80">'
                  '<rect x="4" y="4" width="232" height="72" rx="24" fill="#c9a45c" stroke="%s" stroke-width="6"/>'
                  '<rect x="14" y="10" width="212" height="26" rx="12" fill="#ffffff" opacity="0.25"/></svg>\n' % INK),
    "ui_panel": ('<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300" viewBox="0 0 400 300">'
                 '<rect x="4" y="4" width="392" height="292" rx="28" fill="%s" stroke="%s" stroke-width="8"/>'
                 '</svg>\n' % (PAPER, INK)),
    "ui_energy": ('<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120" viewBox="0 0 120 120">'
                  '<circle cx="60" cy="60" r="54" fill="#e0b43a" stroke="%s" stroke-width="6"/>'
                  '<path d="M66 18 L36 66 L58 66 L50 102 L84 50 L62 50 Z" fill="%s"/></svg>\n' % (INK, PAPER)),
    "ui_life_pile": ('<svg xmlns="http://www.w3.org/2000/svg" width="140" height="180" viewBox="0 0 140 180">'
                     '<rect x="16" y="16" width="108" height="150" rx="14" fill="#3d8f6b" stroke="%s" stroke-width="6"/>'
                     '<path d="M70 130 C20 96 36 56 70 76 C104 56 120 96 70 130 Z" fill="%s"/></svg>\n' % (INK, PAPER)),
    "ui_armour_pile": ('<svg xmlns="http://www.w3.org/2000/svg" width="140" height="180" viewBox="0 0 140 180">'
                       '<rect x="16" y="16" width="108" height="150" rx="14" fill="#3d6fb8" stroke="%s" stroke-width="6"/>'
                       '<path d="M70 50 L104 62 C104 104 90 124 70 134 C50 124 36 104 36 62 Z" fill="%s"/></svg>\n'
                       % (INK, PAPER)),
    "ui_slot": ('<svg xmlns="http://www.w3.org/2000/svg" width="160" height="160" viewBox="0 0 160 160">'
                '<rect x="8" y="8" width="144" height="144" rx="24" fill="%s" opacity="0.35" stroke="%s" '
                'stroke-width="4" stroke-dasharray="12 8"/></svg>\n' % (PAPER, INK)),
    "ui_title_en": ('<svg xmlns="http://www.w3.org/2000/svg" width="600" height="160" viewBox="0 0 600 160">'
                    '<text x="300" y="110" font-family="serif" font-size="96" font-weight="bold" '
                    'text-anchor="middle" fill="%s" stroke="#c9a45c" stroke-width="3">TOVRAN</text></svg>\n' % INK),
    "ui_title_cn": ('<svg xmlns="http://www.w3.org/2000/svg" width="600" height="160" viewBox="0 0 600 160">'
                    '<text x="300" y="110" font-family="serif" font-size="96" font-weight="bold" '
                    'text-anchor="middle" fill="%s" stroke="#c9a45c" stroke-width="3">托弗兰</text></svg>\n' % INK),
}


def card_frame(kind, rare):
    """The battle card's frame: the kind's colour as the border band, the
    rarity's rim outside it, a paper face for the picture and the text."""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="200" height="280" viewBox="0 0 200 280">'
            '<rect x="4" y="4" width="192" height="272" rx="20" fill="%s" stroke="%s" stroke-width="8"/>'
            '<rect x="16" y="16" width="168" height="248" rx="12" fill="%s"/>'
            '<rect x="24" y="32" width="152" height="118" rx="10" fill="%s" opacity="0.25"/>'
            '</svg>\n' % (KIND_COLOURS[kind], RARE_RIMS[rare], PAPER, KIND_COLOURS[kind]))


for _kind in KIND_COLOURS:
    for _rare in RARE_RIMS:
        UI["ui_card_frame_%d_%d" % (_kind, _rare)] = card_frame(_kind, _rare)
UI["ui_card_cursor"] = ('<svg xmlns="http://www.w3.org/2000/svg" width="224" height="304" viewBox="0 0 224 304">'
                        '<rect x="6" y="6" width="212" height="292" rx="28" fill="none" stroke="#ffffff" '
                        'stroke-width="12" opacity="0.9"/></svg>\n')
UI["ui_cost_badge"] = ('<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">'
                       '<circle cx="32" cy="32" r="28" fill="#3d6fb8" stroke="%s" stroke-width="5"/></svg>\n' % INK)
UI["ui_name_bg"] = ('<svg xmlns="http://www.w3.org/2000/svg" width="180" height="36" viewBox="0 0 180 36">'
                    '<rect x="2" y="2" width="176" height="32" rx="10" fill="%s" stroke="#c9a45c" '
                    'stroke-width="3"/></svg>\n' % INK)
UI["ui_hero_skill"] = ('<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120" viewBox="0 0 120 120">'
                       '<circle cx="60" cy="60" r="54" fill="#6b4a7a" stroke="#e0b43a" stroke-width="6"/>'
                       '<path d="M60 20 L70 50 L100 52 L76 70 L84 100 L60 82 L36 100 L44 70 L20 52 L50 50 Z" '
                       'fill="%s" opacity="0.5"/></svg>\n' % PAPER)
UI["ui_bubble"] = ('<svg xmlns="http://www.w3.org/2000/svg" width="380" height="110" viewBox="0 0 380 110">'
                   '<path d="M20 6 H360 Q374 6 374 20 V72 Q374 86 360 86 H80 L44 106 L52 86 H20 Q6 86 6 72 V20 '
                   'Q6 6 20 6 Z" fill="%s" stroke="%s" stroke-width="5"/></svg>\n' % (PAPER, INK))


def unit_frame(rim, band):
    """A board unit's frame: a window for the portrait inside a rim whose
    colour tells an ordinary unit, an elite or event, and a boss."""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="160" height="160" viewBox="0 0 160 160">'
            '<path fill-rule="evenodd" d="M28 4 H132 Q156 4 156 28 V132 Q156 156 132 156 H28 Q4 156 4 132 V28 '
            'Q4 4 28 4 Z M30 16 H130 Q144 16 144 30 V130 Q144 144 130 144 H30 Q16 144 16 130 V30 Q16 16 30 16 Z" '
            'fill="%s" stroke="%s" stroke-width="4"/>'
            '<rect x="16" y="16" width="128" height="128" rx="14" fill="none" stroke="%s" stroke-width="3"/>'
            '</svg>\n' % (band, INK, rim))


def badge(fill, glyph, size=64):
    """A round badge with a paper glyph, for numbers and keywords."""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 64 64">'
            '<circle cx="32" cy="32" r="28" fill="%s" stroke="%s" stroke-width="5"/>%s</svg>\n'
            % (size, size, fill, INK, glyph.format(c=PAPER)))


def card_back(colour):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="108" height="150" viewBox="0 0 108 150">'
            '<rect x="3" y="3" width="102" height="144" rx="12" fill="%s" stroke="%s" stroke-width="5"/>'
            '<rect x="12" y="12" width="84" height="126" rx="8" fill="none" stroke="#c9a45c" stroke-width="3"/>'
            '<path d="M54 40 L78 75 L54 110 L30 75 Z" fill="none" stroke="#c9a45c" stroke-width="6"/>'
            '</svg>\n' % (colour, INK))


UI["ui_unit_frame"] = unit_frame("#c9a45c", "#6e5a4a")
UI["ui_unit_frame_elite"] = unit_frame("#e0b43a", "#3d6fb8")
UI["ui_unit_frame_boss"] = unit_frame("#ffe08a", "#b8462e")
UI["ui_unit_cursor"] = ('<svg xmlns="http://www.w3.org/2000/svg" width="176" height="176" viewBox="0 0 176 176">'
                        '<rect x="6" y="6" width="164" height="164" rx="34" fill="none" stroke="#ffffff" '
                        'stroke-width="12" opacity="0.9"/></svg>\n')
UI["ui_hp_badge"] = badge("#b83232", '<path d="M32 52 C8 36 14 16 32 26 C50 16 56 36 32 52 Z" fill="{c}" opacity="0.35"/>')
UI["ui_hp_badge_iron"] = badge("#7a7f8a", '<path d="M32 10 L52 18 C52 40 44 50 32 56 C20 50 12 40 12 18 Z" fill="{c}" opacity="0.45"/>')
UI["ui_attack_badge"] = badge("#c9822e", '<path d="M16 48 L42 14 L50 22 L20 52 Z" fill="{c}" opacity="0.4"/>')
UI["ui_mark_elite"] = badge("#3d6fb8", '<path d="M32 12 L38 26 L54 27 L42 37 L46 52 L32 44 L18 52 L22 37 L10 27 L26 26 Z" fill="{c}"/>')
UI["ui_mark_event"] = badge("#6b4a7a", '<text x="32" y="44" font-family="sans-serif" font-size="34" font-weight="bold" text-anchor="middle" fill="{c}">?</text>')
UI["ui_attack_hint"] = badge("#b83232", '<path d="M18 46 L42 16 L48 22 L22 50 Z M40 14 L50 14 L50 24 Z" fill="{c}"/>')
UI["ui_kw_ranged"] = badge("#3d8f6b", '<path d="M14 50 L46 18 M38 16 L48 16 L48 26 M14 42 L14 50 L22 50" fill="none" stroke="{c}" stroke-width="5"/>')
UI["ui_kw_rebirth"] = badge("#e0b43a", '<path d="M32 14 A18 18 0 1 1 14 32" fill="none" stroke="{c}" stroke-width="6"/><path d="M8 30 L14 40 L22 30 Z" fill="{c}"/>')
UI["ui_kw_deathrattle"] = badge("#4a4a5a", '<circle cx="32" cy="28" r="14" fill="{c}"/><rect x="24" y="38" width="16" height="12" fill="{c}"/>')
UI["ui_kw_agile"] = badge("#2e9cb8", '<path d="M14 40 L30 24 L30 34 L50 18 L34 42 L34 32 Z" fill="{c}"/>')
UI["ui_kw_taunt"] = badge("#8a5a2e", '<path d="M32 10 L52 18 C52 40 44 50 32 56 C20 50 12 40 12 18 Z" fill="{c}"/>')
UI["ui_kw_forward"] = badge("#3d8f6b", '<path d="M32 12 L50 34 L38 34 L38 52 L26 52 L26 34 L14 34 Z" fill="{c}"/>')
UI["ui_kw_bottom"] = badge("#6b4a7a", '<path d="M32 52 L50 30 L38 30 L38 12 L26 12 L26 30 L14 30 Z" fill="{c}"/>')
UI["ui_card_back_life"] = card_back("#2f6e53")
UI["ui_card_back_armour"] = card_back("#2f558f")


def main():
    os.makedirs(OUT, exist_ok=True)
    texts = english()
    pictures = {}

    def add(name, svg):
        if name and name not in pictures:
            pictures[name] = svg

    cards = table("ItemDB")["items"]
    for c in cards:
        label = initials(texts.get(c["name"], c["name"]))
        kind = c["cardAbilityType"]
        if c.get("filter") == "defense":
            kind = 50
        glyph = {10: "curse", 20: "attack", 30: "skill", 40: "equip", 50: "defense"}[kind]
        svg = plate(c["icon"], glyph, KIND_COLOURS[kind], RARE_RIMS[c["cardRareType"]], label)
        add(c["icon"], svg)
        add(c.get("equipIcon"), svg)
    for u in table("UnitDB")["units"]:
        camp = next(d["value"] for d in u["basicStatus"]["list"] if d["ID"] == 1040)
        event = any(d["ID"] == 11026 for d in u["basicStatus"]["list"])
        h, s = hue(u["unitName"])
        colour = hsl(h, 35 + s, 38)
        glyph = "boss" if u.get("isBoss") else ("event" if event else "unit")
        rim = "#e0b43a" if camp == 100 else INK
        label = initials(texts.get(u["unitName"], u["unitName"]))
        for field in ("icon", "smallIcon"):
            add(u.get(field), plate(u[field], glyph, colour, rim, label))
        if u.get("bigIconName"):
            add(u["bigIconName"], plate(u["bigIconName"], glyph, colour, "#e0b43a", label, 400, 400))
    for b in table("BuffDB")["buffs"]:
        good = b["type"] in (1010, 1000)
        add(b["icon"], plate(b["icon"], "buff", "#3d8f6b" if good else "#6b4a7a", INK,
                             initials(texts.get(b["name"], ""))))
    for s in table("SkillDB")["skills"]:
        for b in s.get("buffs", []):
            if b.get("icon"):
                add(b["icon"], plate(b["icon"], "buff", "#3d8f6b", INK, initials(texts.get(b["name"], ""))))
    for sc in table("SceneDB")["scenes"]:
        add(sc["backgroundName"], background(sc["backgroundName"], False))
        add(sc["backgroundVName"], background(sc["backgroundName"], True))
    for v in table("EffectDB")["VFXDatas"]:
        for f in ("effectName", "impactParticle", "projectileParticle"):
            if v.get(f):
                h, _ = hue(v[f])
                add(v[f], plate(v[f], "vfx", hsl(h, 55, 45), INK, ""))
    for a in table("AchieveDB")["achieves"]:
        add(a["icon"], plate(a["icon"], "ach", "#b88a2e", INK, str(a["ID"])))
        add(a["lockIcon"], plate(a["lockIcon"], "ach", "#5a5a5a", INK, "?"))
    for d in table("DialogDB")["dialogs"]:
        for c in d["contents"]:
            if c.get("icon"):
                h, _ = hue(c["icon"])
                add(c["icon"], plate(c["icon"], "event", hsl(h, 40, 40), INK, ""))
    for entry in table("ImageDB")["langImageDatas"]:
        for img in entry["imageDatas"]:
            if img["sprite"] in UI:
                add(img["sprite"], UI[img["sprite"]])
    for name, svg in UI.items():
        add(name, svg)
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    from make_content import screen_modules
    from_modules = {}
    for module in screen_modules():
        for name, svg in getattr(module, "UI_PICTURES", {}).items():
            if name in from_modules and from_modules[name] != svg:
                raise SystemExit("picture %s is drawn twice, differently" % name)
            from_modules[name] = svg
            add(name, svg)
    for name, svg in pictures.items():
        with open(os.path.join(OUT, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(svg)
    print("wrote %d pictures to %s" % (len(pictures), OUT))


if __name__ == "__main__":
    main()
