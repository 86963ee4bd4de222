"""Writes content/templates/OptionsPanel.json, the options panel of the main menu and the pause menu.

Run from the project root: python3 tools/ui/options_panel.py. The rows of the controls page follow
the actions of ControlBindings (src/core/input/control_bindings.cpp), in the same order.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = os.path.join(ROOT, "content", "templates", "OptionsPanel.json")

ACTIONS = ["Move left", "Move right", "Aim up", "Aim down", "Jump", "Talk, open doors", "Fire spell", "Pause"]
INK = "#2a1c10"


def rect(offset, size, anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform",
            "fields": {"anchor": list(anchor), "offset": list(offset), "size": list(size), "pivot": list(pivot)}}


def text(id_, name, words, offset, size, font=24, align="middleCenter", color=INK):
    o = {"name": name, "components": [rect(offset, size),
                                      {"type": "Text", "fields": {"text": words, "fontSize": font,
                                                                  "alignment": align, "color": color}}]}
    if id_:
        o["id"] = id_
    return o


def call(operation, argument=None):
    c = {"target": {"ref": "root"}, "operation": operation}
    if argument is not None:
        c["argument"] = argument
    return c


def button(name, words, offset, size, operation, argument=None, font=24, shortcut=None, label_id=None):
    fields = {"onClick": [call(operation, argument)]}
    if shortcut:
        fields["shortcut"] = shortcut
    label = text(label_id, "Label", words, offset, size, font=font, color="#ffffff")
    return {"name": name, "components": [rect(offset, size), {"type": "Image", "fields": {"sprite": "menu_button"}},
                                         {"type": "Button", "fields": fields}],
            "children": [label]}


def slider(id_, name, offset, operation):
    return {"id": id_, "name": name, "components": [
        rect(offset, (260, 24)),
        {"type": "Slider", "fields": {"minValue": 0, "maxValue": 100, "value": 100,
                                      "onValueChanged": [call(operation)]}}]}


# The options page: a row per setting, the slider or switch in the middle, its value on the right.
rows_y = [-165, -115, -65, -15, 35, 85]
options_children = [text(None, "Title", "Options", (0, -222), (600, 56), font=40)]
for y, (label, kind, key, operation) in zip(rows_y, [
        ("Music volume", "slider", "music", "SetMusicVolume"),
        ("Effects volume", "slider", "effects", "SetEffectsVolume"),
        ("Voices volume", "slider", "voices", "SetVoicesVolume"),
        ("Full screen", "switch", "fullScreen", "ToggleFullScreen"),
        ("Screen shake", "slider", "shake", "SetScreenShake"),
        ("Flashes", "switch", "flashes", "ToggleFlashes")]):
    name = "".join(word.capitalize() for word in label.split())  # "MusicVolume"
    options_children.append(text(None, name, label, (-215, y), (250, 40), align="middleLeft"))
    if kind == "slider":
        options_children.append(slider(key + "Slider", name + "Slider", (55, y), operation))
        options_children.append(text(key + "Value", name + "Value", "100 %", (255, y), (110, 40), align="middleRight"))
    else:
        options_children.append(button(name + "Switch", "On", (55, y), (150, 42), operation, label_id=key + "Value"))
options_children.append(button("Controls", "Controls", (-130, 180), (240, 52), "ShowControls"))
options_children.append(button("Back", "Back", (130, 180), (240, 52), "Close", shortcut="Escape"))

# The controls page: an action per row with its key and its pad button; pressing one rebinds it.
controls_children = [
    text(None, "Title", "Controls", (0, -228), (600, 50), font=36),
    text(None, "ActionHeader", "Action", (-215, -190), (250, 30), font=20, align="middleLeft"),
    text(None, "KeyboardHeader", "Keyboard", (45, -190), (200, 30), font=20),
    text(None, "PadHeader", "Game pad", (255, -190), (200, 30), font=20),
]
for i, action in enumerate(ACTIONS):
    y = -152 + 34 * i
    controls_children.append(text(None, "Action%d" % i, action, (-215, y), (250, 30), font=20, align="middleLeft"))
    controls_children.append(button("Key%d" % i, "-", (45, y), (200, 30), "RebindKey", i, font=18, label_id="key%d" % i))
    controls_children.append(button("Pad%d" % i, "-", (255, y), (200, 30), "RebindPad", i, font=18, label_id="pad%d" % i))
controls_children.append(text("message", "Message", "", (0, 135), (720, 30), font=18))
controls_children.append(button("Reset", "Reset to defaults", (-130, 190), (260, 50), "ResetControls", font=22))
controls_children.append(button("Back", "Back", (130, 190), (240, 50), "ShowOptions", shortcut="Escape"))

panel = {
    "id": "root", "name": "OptionsPanel", "active": False,
    "components": [
        {"type": "Canvas", "fields": {"sortingOrder": 60, "modal": True}},
        rect((0, 0), (1200, 575)),
        {"type": "Image", "fields": {"color": "#000000cc"}},
        # Stops presses from reaching the menu under the panel.
        {"type": "Button", "fields": {"interactable": False}},
        {"type": "AudioSource", "fields": {"clip": "ui_close"}},
        {"type": "OptionsMenu", "fields": {
            "optionsPage": {"ref": "optionsPage"}, "controlsPage": {"ref": "controlsPage"},
            "musicSlider": {"ref": "musicSlider"}, "effectsSlider": {"ref": "effectsSlider"},
            "voicesSlider": {"ref": "voicesSlider"}, "shakeSlider": {"ref": "shakeSlider"},
            "musicValue": {"ref": "musicValue"}, "effectsValue": {"ref": "effectsValue"},
            "voicesValue": {"ref": "voicesValue"}, "shakeValue": {"ref": "shakeValue"},
            "fullScreenValue": {"ref": "fullScreenValue"}, "flashesValue": {"ref": "flashesValue"},
            "keyLabels": [{"ref": "key%d" % i} for i in range(len(ACTIONS))],
            "padLabels": [{"ref": "pad%d" % i} for i in range(len(ACTIONS))],
            "controlsMessage": {"ref": "message"},
            "clickSound": {"ref": "root"}}},
    ],
    "children": [
        {"name": "Panel", "components": [rect((0, 0), (780, 545)), {"type": "Image", "fields": {"sprite": "menu_panel"}}]},
        {"id": "optionsPage", "name": "OptionsPage", "children": options_children},
        {"id": "controlsPage", "name": "ControlsPage", "active": False, "children": controls_children},
    ],
}

with open(OUT, "w") as f:
    f.write(json.dumps(panel, indent=1, ensure_ascii=False) + "\n")
print("wrote", os.path.relpath(OUT, ROOT))
