import sys; sys.path.insert(0, __import__("os").path.dirname(__import__("os").path.abspath(__file__)))
from route import Route
from level_defs import LEVELS

def active(s, name):
    o = s.obj(name)
    return bool(o and o["active"])

def click(r, x, y):
    r.add("pointer %d %d" % (x, y))
    r.add("button 0 down")
    r.frame += 1
    r.add("button 0 up")
    r.frame += 1

def act_fly(r, g, x):
    """The fly panel opens at the shrine: press it to take the ability."""
    r.until(lambda s: active(s, "FlyPanel"), limit=240)
    click(r, 600, 287)
    r.until(lambda s: not active(s, "FlyPanel"), limit=60, step=1)

def box_state(s):
    o = next((o for o in s.d["objects"] if any(c["type"] == "DialogueBoxController" for c in o["components"])), None)
    return s.comp(o, "DialogueBoxController") if o else None

def box_shows_choices(s):
    return any(a["parameters"].get("hasChoices") for a in s.d["animators"] if a["controller"] == "dialogue_box")

def converse(r, hear_all=False):
    """Talk: stop, press E, then press E after each line is typed until the box closes and lets go.
    With `hear_all` the question is answered with its second answer, which runs the conversation to its
    last line (the first ends it at the question)."""
    r.add("axis Horizontal 0")
    r.until(lambda s: s.grounded() and abs(s.np()["velocity"][0]) < 0.01, limit=120, step=2)
    r.wait(2)
    r.tap("E")
    r.until(lambda s: box_state(s) and box_state(s)["activated"], limit=30, step=1)
    for presses in range(60):
        s = r.until(lambda s: not box_state(s)["activated"] or not box_state(s)["typing"], limit=600, step=3)
        if not box_state(s)["activated"]:
            break
        if hear_all and not box_state(s)["extendConvo"]:
            s = r.state(r.frame + 30)  # the answers show a moment after the question's line starts
            if box_shows_choices(s):
                r.wait(30)
                r.add("axis Horizontal 1")
                r.wait(2)
                r.add("axis Horizontal 0")
                r.until(lambda s: box_state(s)["extendConvo"], limit=20, step=1)
        r.wait(3)
        r.tap("E")
        r.wait(2)
        if not box_state(r.state(r.frame))["activated"]:
            break
    else:
        raise RuntimeError("%s: the conversation did not end (frame %d)" % (r.scene, r.frame))
    r.until(lambda s: not s.frozen(), limit=120, step=3)
    r.add("axis Horizontal 1")

def act_trade(r, g, x):
    converse(r)

def act_hear_all(r, g, x):
    """A conversation whose question's second answer tells what the level needs: take it."""
    converse(r, hear_all=True)

def act_probe(r, g, x):
    """The first machine of the site is read on the way; the second says the same."""
    if x == mark_x(g, "probe"):
        converse(r)

def act_box(r, g, x):
    converse(r)
    # The box opens: the picture's panel shows; keep the picture, then close the book it opens.
    r.add("axis Horizontal 0")
    r.until(lambda s: active(s, "PictureUI"), limit=120, step=2)
    click(r, 600, 297)
    r.until(lambda s: active(s, "PictureBook"), limit=60, step=1)
    r.wait(10)
    click(r, 600, 500)
    r.until(lambda s: not active(s, "PictureBook"), limit=60, step=1)
    r.add("axis Horizontal 1")

def to_screen(s, wx, wy):
    cam = s.obj("CameraRig")["position"]
    ppu = 575 / 12.0  # the level camera shows 12 units top to bottom
    return 600 + (wx - cam[0]) * ppu, 287.5 - (wy - cam[1]) * ppu

def wear_down(r, name, cls, height, shoot):
    """Aim at the foe `name` (`height` above its feet) and add one round of `shoot(r, round)` until its `cls`
    health is gone."""
    rounds = 0
    while True:
        s = r.state(r.frame)
        foe = s.obj(name)
        if foe is None or s.comp(foe, cls)["health"] <= 0:
            break
        if s.np()["health"] <= 0 or r.frame > 20000:
            raise RuntimeError("%s: the player could not beat %s (frame %d)" % (r.scene, name, r.frame))
        px, py = to_screen(s, foe["position"][0], foe["position"][1] + height)
        r.add("pointer %d %d" % (px, py))
        shoot(r, rounds)
        rounds += 1

def act_arena(r, g, x):
    """Walk into the boss's hall, then shoot the boss (gun and fireballs) until it falls."""
    r.until(lambda s: s.x() >= x + 9.0)  # between the first two ceiling lasers
    r.add("axis Horizontal 0")
    def shoot(r, shots):
        r.add("button 0 down")
        if shots % 4 == 0:
            r.add("tap Delete")
        r.frame += 1
        r.add("button 0 up")
        r.frame += 3
    if r.scene == "Level4":
        wear_down(r, "Mudgolem", "Boss", 2.0, shoot)
    else:
        wear_down(r, "Sorcerer", "FinalBoss", 2.0, shoot)
    r.wait(120)
    r.add("axis Horizontal 1")

def act_guardian(r, g, x):
    """Into the guardian's chamber past the portal, then burn the guardian down with the fire spell (bullets
    pass through stone), twice a second, standing before the first rune beam's sweep."""
    r.until(lambda s: s.x() >= x + 5.0)
    r.add("axis Horizontal 0")
    def cast(r, casts):
        r.add("tap Delete")
        r.frame += 30
    wear_down(r, "Guardian", "FinalBoss", 1.7, cast)
    r.wait(90)
    r.add("axis Horizontal 1")

ACTIONS = {"flyTrigger": act_fly, "arena": act_arena, "guardian": act_guardian, "ema": act_trade, "jonny": act_trade,
           "ana": act_trade, "luka": act_trade, "lockedSkill": act_trade, "box": act_box, "probe": act_probe}

import replay_world  # the lift, the boat, the locks, the doors and the spring of levels 5 to 8
replay_world.register(sys.modules[__name__])

def run_right(r, g, x_from, x_to, skip=()):
    """Hold right from the current frame, tapping Space at every jump mark and doing each action on the way
    (but the actions named in `skip`)."""
    r.add("axis Horizontal 1")
    steps = [(x, "jump") for (k, x, y, e) in g.marks if k == "jump"]
    steps += [(x, k) for (k, x, y, e) in g.marks if k in ACTIONS and k not in skip]
    for (x, kind) in sorted(steps):
        if not (x_from <= x < x_to):
            continue
        if kind == "jump":
            r.until(lambda s, x=x: s.x() >= x and s.grounded() and not s.np()['jumping'])
            r.tap("Space")
        else:
            r.until(lambda s, x=x: s.x() >= x - 0.5)
            ACTIONS[kind](r, g, x)
    r.until(lambda s: s.x() >= x_to)

def mark_x(g, kind):
    return [m[1] for m in g.marks if m[0] == kind][0]

def run_left_to(r, x, jumps=()):
    """Hold left until the player is at x, tapping Space at each of `jumps` (x positions, passed going left)."""
    r.add("axis Horizontal -1")
    for j in sorted(jumps, reverse=True):
        r.until(lambda s, j=j: s.x() <= j and s.grounded())
        r.tap("Space")
    r.until(lambda s: s.x() <= x + 0.3)
    r.add("axis Horizontal 0")

def level4(r, g, exit_x):
    """Past Ema (she asks for the shiny thing), through the boss to it, back to her for the key, then on
    to the box and the exit."""
    ema, shiny = mark_x(g, "ema") + 0.5, mark_x(g, "shiny") + 0.5
    run_right(r, g, 0, shiny + 0.5, skip=("ema",))
    # Back over the coupling onto the last wagon, where she stands.
    run_left_to(r, ema, jumps=(mark_x(g, "arena") - 3.0,))
    converse(r)
    run_right(r, g, ema, exit_x, skip=("ema", "arena"))

def level5(r, g, exit_x):
    """On to Ava, who asks for her toolbox; back to the lift and up to the girder where it lies; down
    again to her for the key, then to the box and the exit."""
    ava, lift = mark_x(g, "ava") + 0.5, mark_x(g, "lift") + 0.5
    run_right(r, g, 0, ava + 0.5, skip=("lift",))
    run_left_to(r, lift)
    ACTIONS["lift"](r, g, lift)
    run_right(r, g, r.state(r.frame).x(), exit_x, skip=("lift",))

ROUTES = {4: level4, 5: level5}

def make(k, store_from=None):
    look, fn, _ = LEVELS[k]
    g = fn()
    r = Route("Level%d" % k, store_from=store_from)
    exit_x = mark_x(g, "exit") + 0.5
    r.until(lambda s: s.grounded(), limit=60, step=1)
    if k in ROUTES:
        ROUTES[k](r, g, exit_x)
    else:
        run_right(r, g, 0, exit_x)
    r.add("axis Horizontal 0")
    return r

if __name__ == "__main__":
    k = int(sys.argv[1])
    r = make(k)
    print("Level%d: exit reached at frame %d (%.1f s), %d probes" % (k, r.frame, r.frame / 60, r.probes))
    r.write((__import__("os").path.join(__import__("os").path.dirname(__import__("os").path.abspath(__file__)), "..", "..") + "/tests/replays/Level%d.input") % k)
