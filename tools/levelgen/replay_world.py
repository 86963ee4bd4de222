"""What the replays of levels 5 to 8 do at the world objects: the lift, the boat, the code locks, the doors,
the spring. Each action starts when the player reaches its mark running right and ends running right again."""

CENTRE = (600, 287.5)  # the canvas centre in screen pixels; the lock panels are laid out around it

def letter_key(c):
    i = ord(c) - ord("A")
    return CENTRE[0] - 320 + 80 * (i % 9), CENTRE[1] - 30 + 80 * (i // 9)

def piano_key(n):
    i = "CDEFGAB".index(n)
    return CENTRE[0] - 270 + 90 * i, CENTRE[1] + 40

def register(replay):
    active, click, converse = replay.active, replay.click, replay.converse

    def stop(r):
        r.add("axis Horizontal 0")
        r.until(lambda s: s.grounded() and abs(s.np()["velocity"][0]) < 0.01, limit=120, step=2)
        r.wait(2)

    def press_until(r, key, done, tries=8):
        """A key tested in the physics step may fall in a frame without one: press again until it took."""
        for _ in range(tries):
            r.tap(key)
            s = r.state(r.frame + 6)
            if done(s):
                r.wait(6)
                return
            r.wait(4)
        raise RuntimeError("%s: pressing %s did nothing at x %.1f" % (r.scene, key, r.state(r.frame).x()))

    def pos(s, name):
        return s.obj(name)["position"]

    def act_lift(r, g, x):
        stop(r)
        press_until(r, "E", lambda s: pos(s, "Lift")[1] > 4.8)
        r.until(lambda s: s.y() > 13.5 and s.grounded(), limit=600, step=6)
        r.add("axis Horizontal 1")
        r.until(lambda s: s.x() > 191.5 and s.grounded(), limit=300)

    def act_boat(r, g, x):
        """Wait near the shore for the boat, step on as it comes in, ride to the island, step off."""
        stop(r)
        jetty = lambda s: pos(s, "BoatJetty")[0]
        r.until(lambda s: s.obj("BoatCarrier")["active"] and pos(s, "BoatCarrier")[0] < jetty(s) + 1.2, limit=2400, step=10)
        r.add("axis Horizontal 1")
        r.until(lambda s: s.x() > pos(s, "BoatCarrier")[0] - 0.8, limit=180, step=1)
        r.add("axis Horizontal 0")
        r.until(lambda s: "Boat1" in s.player["path"] and s.grounded(), limit=120, step=2)
        # Start walking just before it comes in: it turns back at once.
        island = lambda s: pos(s, "BoatIsland")[0]
        r.until(lambda s: pos(s, "BoatCarrier")[0] > island(s) - 0.6 and s.comp(s.obj("BoatCarrier"), "MovingPlatform")["nextPos"][0] > island(s) - 0.01,
                limit=1800, step=2)
        r.add("axis Horizontal 1")
        r.until(lambda s: s.x() > pos(s, "BoatIsland")[0] + 2.5 and s.grounded(), limit=300)

    def act_keypad(r, g, x):
        r.until(lambda s: s.x() >= x + 0.7)
        stop(r)
        press_until(r, "E", lambda s: active(s, "KeypadPanel"))
        for c in "OMBRA":
            click(r, *letter_key(c))
            r.wait(4)
        r.until(lambda s: active(s, "Unlocked") and not active(s, "KeypadPanel"), limit=60, step=1)
        r.add("axis Horizontal 1")

    def act_door(r, g, x, far):
        """A door of the same level: stop in it, press E until the girl stands where it leads."""
        stop(r)
        press_until(r, "E", far)
        r.wait(20)
        r.add("axis Horizontal 1")

    def act_tower(r, g, x):
        act_door(r, g, x, lambda s: s.y() > 15)
        back = [m[1] for m in g.marks if m[0] == "towerDoorBack"][0]
        r.until(lambda s: s.x() >= back + 0.2)
        act_door(r, g, back, lambda s: s.y() < 12)

    def act_piano(r, g, x):
        stop(r)
        press_until(r, "E", lambda s: active(s, "PianoPanel"))
        for n in "CAGBACGB":
            click(r, *piano_key(n))
            r.wait(4)
        r.until(lambda s: active(s, "FinalPortal"), limit=60, step=1)
        r.add("axis Horizontal 1")

    def act_portal(r, g, x):
        act_door(r, g, x, lambda s: s.x() > x + 4)

    def act_trampoline(r, g, x):
        """Jump on the spring and let it throw the girl up to the ledge above, then run off the ledge."""
        stop(r)
        r.tap("Space")
        r.until(lambda s: s.grounded() and s.y() > 19.5, limit=300, step=3)
        r.add("axis Horizontal 1")

    replay.ACTIONS.update({"lift": act_lift, "rower": replay.act_hear_all, "boatWait": act_boat, "keypad": act_keypad,
                           "towerDoor": act_tower, "piano": act_piano, "portal": act_portal,
                           "trampoline": act_trampoline, "ava": replay.act_hear_all, "zack": replay.act_trade,
                           "greatDoor": replay.act_trade})
