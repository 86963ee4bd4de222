"""Makes the eight replays in order on one save, as CI plays them: each level's replay is probed
from the save the earlier ones left."""
import sys, os, shutil, subprocess, tempfile
sys.path.insert(0, __import__("os").path.dirname(__import__("os").path.abspath(__file__)))
import replay, route

def main(levels):
    save = tempfile.mkdtemp()
    store = os.path.join(save, "store")
    for k in range(1, 9):
        if k in levels:
            snap = tempfile.mkdtemp()
            shutil.rmtree(snap)
            if os.path.exists(store):
                shutil.copytree(store, snap)
            r = replay.make(k, store_from=snap if os.path.exists(snap) else None)
            r.write((__import__("os").path.join(__import__("os").path.dirname(__import__("os").path.abspath(__file__)), "..", "..") + "/tests/replays/Level%d.input") % k)
            print("Level%d: exit at frame %d (%.1f s), %d probes" % (k, r.frame, r.frame / 60, r.probes), flush=True)
        last = max(int(l.split()[0]) for l in open((__import__("os").path.join(__import__("os").path.dirname(__import__("os").path.abspath(__file__)), "..", "..") + "/tests/replays/Level%d.input") % k) if l.strip() and l[0].isdigit())
        subprocess.run([route.BIN, "--headless", "--scene", "Level%d" % k, "--frames", str(last + 60), "--input",
                        (__import__("os").path.join(__import__("os").path.dirname(__import__("os").path.abspath(__file__)), "..", "..") + "/tests/replays/Level%d.input") % k, "--data-dir", store, "--dump", save + "/d.json"],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=route.own_folders(save))
        import json
        d = json.load(open(save + "/d.json"))
        print("  after Level%d: scene %s store %s" % (k, d["scene"]["name"], d["store"]), flush=True)

if __name__ == "__main__":
    main(set(int(a) for a in sys.argv[1:]) or set(range(1, 9)))
