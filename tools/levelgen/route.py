"""Builds a replay (an input script) by probing the headless game: each step finds the first
frame at which a condition on the player's state holds, and puts the next input there."""
import json, os, shutil, subprocess, sys, tempfile
import os as _os
BIN = _os.environ.get("LG_BIN", __import__("os").path.join(__import__("os").path.dirname(__import__("os").path.abspath(__file__)), "..", "..") + "/build/brindlemoor")

def own_folders(work):
    """The environment of a run whose settings and user data stay in `work`, never the user's own."""
    return dict(os.environ, XDG_CONFIG_HOME=os.path.join(work, "config"), XDG_DATA_HOME=os.path.join(work, "data"))

class Route:
    def __init__(self, scene, store_from=None, content=None):
        self.scene, self.store_from = scene, store_from
        self.content = content or os.environ.get("LG_CONTENT")
        self.lines = []
        self.frame = 1
        self.probes = 0

    def write(self, path):
        with open(path, "w") as f:
            f.write("\n".join(self.lines) + "\n")

    def add(self, line, frame=None):
        self.lines.append("%d %s" % (frame or self.frame, line))

    def state(self, frames, extra=None):
        self.probes += 1
        work = tempfile.mkdtemp()
        try:
            store = os.path.join(work, "store")
            if self.store_from:
                shutil.copytree(self.store_from, store)
            inp = os.path.join(work, "r.input")
            with open(inp, "w") as f:
                f.write("\n".join(self.lines + (extra or [])) + "\n")
            cmd = [BIN, "--headless", "--scene", self.scene, "--frames", str(frames), "--input", inp,
                   "--data-dir", store, "--dump", os.path.join(work, "d.json")]
            if self.content:
                cmd += ["--content-dir", self.content]
            subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=own_folders(work))
            return Dump(json.load(open(os.path.join(work, "d.json"))))
        finally:
            shutil.rmtree(work)

    def until(self, pred, limit=1200, step=6):
        """Advance self.frame to the first frame whose state (after it) satisfies pred."""
        lo = self.frame - 1
        f = self.frame
        while f < self.frame + limit:
            s = self.state(f)
            if pred(s):
                hi = f
                while hi - lo > 1:
                    mid = (lo + hi) // 2
                    if pred(self.state(mid)):
                        hi = mid
                    else:
                        lo = mid
                self.frame = hi + 1
                return self.state(hi)
            lo = f
            f += step
        s = self.state(f)
        raise RuntimeError("%s: condition not met by frame %d; player at %s" % (self.scene, f, s.pos()))

    def wait(self, n):
        self.frame += n

    def tap(self, key):
        self.add("tap " + key)
        self.frame += 1

class Dump:
    def __init__(self, d):
        self.d = d
        self.player = next((o for o in d["objects"] if o.get("tag") == "Player" and o.get("active")), None)
    def comp(self, obj, typ):
        return next((c["fields"] for c in obj["components"] if c["type"] == typ), None)
    def pos(self):
        return self.player["position"] if self.player else None
    def x(self): return self.player["position"][0]
    def y(self): return self.player["position"][1]
    def np(self): return self.comp(self.player, "NewPlayer")
    def grounded(self): return self.np()["grounded"]
    def frozen(self): return self.np()["frozen"]
    def scene(self): return self.d["scene"]
    def store(self): return self.d["store"]
    def obj(self, name):
        return next((o for o in self.d["objects"] if o.get("name") == name), None)
