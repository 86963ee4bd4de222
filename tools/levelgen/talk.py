"""Conversation triggers of the levels, placed from the dialogue templates (`Child`, `DialogueBox`)."""
import json, os
from have import have_template
BOOK = json.load(open(os.environ.get("LG_CONTENT", __import__("os").path.join(__import__("os").path.dirname(__import__("os").path.abspath(__file__)), "..", "..", "content")) + "/dialogue/book.json"))

def lines(key):
    v = BOOK[key]
    return len(v["lines"]) if isinstance(v, dict) else len(v)

def has_question(key):
    return isinstance(BOOK[key], dict)

def voices(who, key):
    if not key:
        return []
    base = [v for v in ("voice_%s_1" % who, "voice_%s_2" % who, "voice_%s_3" % who)
            if os.path.exists(os.environ.get("LG_CONTENT", __import__("os").path.join(__import__("os").path.dirname(__import__("os").path.abspath(__file__)), "..", "..", "content")) + "/sounds/%s.json" % v)]
    return [base[i % len(base)] for i in range(lines(key))] if base else []

def talker(who, name, key, x, y, sprite, id_=None, **trade):
    """A child (or sign, or machine) that holds conversation `key`; `trade` adds the B side."""
    dt = {"characterName": name, "dialogueStringA": key, "repeat": True, "audioLinesA": voices(who, key)}
    if has_question(key) and os.path.exists(os.environ.get("LG_CONTENT", __import__("os").path.join(__import__("os").path.dirname(__import__("os").path.abspath(__file__)), "..", "..", "content")) + "/sounds/voice_girl_no.json"):
        dt["audioChoices"] = ["voice_girl_no", "voice_girl_yes"]
    dt.update(trade)
    if "dialogueStringB" in trade:
        dt["audioLinesB"] = voices(who, trade["dialogueStringB"])
    o = {"template": "Child", "name": name, "position": [x + 0.5, y],
         "overrides": {"DialogueTrigger": dt, "SpriteRenderer": {"sprite": sprite}}}
    if id_:
        o["id"] = id_
    return o

def available():
    return have_template("Child") and have_template("DialogueBox")
