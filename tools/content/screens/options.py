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
}
