"""Texts and pictures of the shop panel and the card information panel."""

INK = "#2b2233"
PAPER = "#f4ead5"
GOLD = "#c9a45c"

UI_TEXTS = {
    "UIShop0": ("Leave", "离开"),
    "UIShop1": ("Upgrade", "升级"),
    "UIShop2": ("Remove", "移除"),
    "UIShop3": ("Market", "集市"),
    "UIItemInfo1": ("Take this card?", "拿走这张牌？"),
    "UIItemInfo2": ("Remove this card?", "移除这张牌？"),
    "UIItemInfo3": ("Upgrade this card?", "升级这张牌？"),
    "UIItemInfo4": ("Buy this?", "买下它？"),
}


def _svg(w, h, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>\n'
            % (w, h, w, h, body))


def _back(w, h):
    """The market's backdrop: a warm wall with an awning over a counter."""
    stripes = "".join('<rect x="%d" y="0" width="%d" height="%d" fill="%s"/>'
                      % (x, w // 12, h // 9, "#8a3b32" if i % 2 == 0 else PAPER)
                      for i, x in enumerate(range(0, w, w // 12)))
    return _svg(w, h,
                '<defs><linearGradient id="wall" x1="0" y1="0" x2="0" y2="1">'
                '<stop offset="0" stop-color="#5a4436"/><stop offset="1" stop-color="#2e241e"/>'
                '</linearGradient></defs>'
                '<rect width="%d" height="%d" fill="url(#wall)"/>%s'
                '<path d="M0 %d Q %d %d %d %d" fill="none" stroke="%s" stroke-width="6" opacity="0.6"/>'
                '<rect x="0" y="%d" width="%d" height="%d" fill="#3b2b22"/>'
                % (w, h, stripes, h // 9, w // 2, h // 9 + 40, w, h // 9, GOLD, h * 7 // 8, w, h // 8))


UI_PICTURES = {
    "ui_shop_back_h": _back(1920, 1080),
    "ui_shop_back_v": _back(1080, 1920),
    "ui_shopkeeper": _svg(300, 480,
                          '<ellipse cx="150" cy="120" rx="70" ry="80" fill="#d9b38c" stroke="%s" stroke-width="6"/>'
                          '<path d="M60 80 Q150 0 240 80 L230 60 Q150 -10 70 60 Z" fill="%s"/>'
                          '<path d="M40 480 L60 240 Q150 190 240 240 L260 480 Z" fill="#6b4a7a" stroke="%s" stroke-width="6"/>'
                          '<circle cx="125" cy="115" r="8" fill="%s"/><circle cx="175" cy="115" r="8" fill="%s"/>'
                          '<path d="M120 160 Q150 180 180 160" fill="none" stroke="%s" stroke-width="6"/>'
                          % (INK, GOLD, INK, INK, INK, INK)),
    "ui_shop_shelf": _svg(1000, 36, '<rect x="2" y="4" width="996" height="24" rx="8" fill="#6e4f3a" stroke="%s" '
                                    'stroke-width="4"/>' % INK),
    "ui_shop_service": _svg(200, 280, '<rect x="6" y="6" width="188" height="268" rx="22" fill="#3a3346" '
                                      'stroke="%s" stroke-width="8"/>' % GOLD),
    "ui_shop_levelup": _svg(120, 120, '<circle cx="60" cy="60" r="54" fill="#3d8f6b" stroke="%s" stroke-width="6"/>'
                                      '<path d="M60 22 L96 64 L72 64 L72 98 L48 98 L48 64 L24 64 Z" fill="%s"/>'
                                      % (INK, PAPER)),
    "ui_shop_remove": _svg(120, 120, '<circle cx="60" cy="60" r="54" fill="#a8453a" stroke="%s" stroke-width="6"/>'
                                     '<path d="M34 42 L42 34 L60 52 L78 34 L86 42 L68 60 L86 78 L78 86 L60 68 '
                                     'L42 86 L34 78 L52 60 Z" fill="%s"/>' % (INK, PAPER)),
    "ui_coin": _svg(64, 64, '<circle cx="32" cy="32" r="28" fill="#e0b43a" stroke="%s" stroke-width="5"/>'
                            '<circle cx="32" cy="32" r="16" fill="none" stroke="%s" stroke-width="4"/>' % (INK, "#fff3c4")),
    "ui_info_arrow": _svg(110, 80, '<path d="M6 28 H66 V8 L104 40 L66 72 V52 H6 Z" fill="%s" stroke="%s" '
                                   'stroke-width="5"/>' % (GOLD, INK)),
    "ui_info_left": _svg(100, 140, '<path d="M80 10 L20 70 L80 130" fill="none" stroke="%s" stroke-width="18" '
                                   'stroke-linecap="round" stroke-linejoin="round"/>' % GOLD),
    "ui_info_right": _svg(100, 140, '<path d="M20 10 L80 70 L20 130" fill="none" stroke="%s" stroke-width="18" '
                                    'stroke-linecap="round" stroke-linejoin="round"/>' % GOLD),
}
