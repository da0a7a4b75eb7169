"""Texts and pictures of the options panel and the hotkey panel."""

UI_TEXTS = {
    "UIOptionTitle": ("Options", "设置"),
    "UIOptionMusic": ("Music", "音乐"),
    "UIOptionSound": ("Sound", "音效"),
    "UIOptionLanguage": ("Language", "语言"),
    "UIOptionScreen": ("Screen", "画面"),
    "UIOptionFrameRate": ("Frame rate", "帧率"),
    "UIOptionCardSpeed": ("Fast cards", "快速出牌"),
    "UIOptionFollow": ("Info beside pointer", "说明跟随指针"),
    "UIOptionHideKeyInfo": ("Hide keyword notes", "隐藏关键词说明"),
    "UIOptionSaveMode": ("Power saving", "省电模式"),
    "UIOptionHelp": ("Rules", "规则"),
    "UIOptionHotkey": ("Hotkeys", "快捷键"),
    "UIOptionReturn": ("Back", "返回"),
    "UIOptionReturnMain": ("Main menu", "主菜单"),
    "UIHotkeyTitle": ("Hotkeys", "快捷键"),
    "UIHotkeyAction": ("Action", "操作"),
    "UIHotkeyKey": ("Key", "按键"),
    "UIHotkeyHint": ("Click an action, then press its new key.", "点击一项操作，然后按下新的按键。"),
    "UIHotkeyDefault": ("Defaults", "恢复默认"),
}

UI_PICTURES = {
    "ui_option_box": ('<svg xmlns="http://www.w3.org/2000/svg" width="56" height="56" viewBox="0 0 56 56">'
                     '<rect x="4" y="4" width="48" height="48" rx="10" fill="#2b2233" stroke="#c9a45c" '
                     'stroke-width="5"/></svg>'),
    "ui_option_mark": ('<svg xmlns="http://www.w3.org/2000/svg" width="56" height="56" viewBox="0 0 56 56">'
                      '<path d="M14 29 L24 39 L43 17" fill="none" stroke="#ffd98a" stroke-width="7" '
                      'stroke-linecap="round" stroke-linejoin="round"/></svg>'),
}
