import json, os
import os
ROOT = os.environ.get("LG_CONTENT", __import__("os").path.join(__import__("os").path.dirname(__import__("os").path.abspath(__file__)), "..", "..", "content"))

def dump(obj, path):
    """Compact but reviewable JSON: one object per line where it fits."""
    txt = json.dumps(obj, indent=1, ensure_ascii=False)
    with open(path, "w") as f:
        f.write(txt + "\n")

def rect(anchor, offset, size, pivot=None):
    f = {"anchor": anchor, "offset": offset, "size": size}
    if pivot is not None: f["pivot"] = pivot
    return {"type": "RectTransform", "fields": f}

# The shade under words drawn straight over the level (the HUD's counts, prompts), so that they
# read over a white cloud as well as over a dark cave.
SHADOW = [0.08, 0.06, 0.1, 0.85]

def text(t, size=24, align="middleCenter", color=None, shadow=None):
    f = {"text": t, "fontSize": size, "alignment": align}
    if color: f["color"] = color
    if shadow: f["shadowColor"] = shadow
    return {"type": "Text", "fields": f}

def image(sprite=None, color=None, raycast=None):
    f = {}
    if sprite: f["sprite"] = sprite
    if color: f["color"] = color
    if raycast is not None: f["raycastTarget"] = raycast
    return {"type": "Image", "fields": f}

def sprite(name, order=1, **kw):
    f = {"sprite": name, "sortingOrder": order}
    f.update(kw)
    return {"type": "SpriteRenderer", "fields": f}

def ref(i): return {"ref": i}
