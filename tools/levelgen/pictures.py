"""The twelve memory pictures, 64 x 40 pixels each: simple scenes drawn with a few shapes and
the children's own sprites as stamps, in the same palette style."""
import sys; sys.path.insert(0, __import__("os").path.dirname(__import__("os").path.abspath(__file__)))
from kids import kid, write_sprite
import math

W, H = 64, 40

class Pic:
    def __init__(self, sky, ground, horizon=28):
        self.px = [[sky] * W for _ in range(H)]
        for y in range(horizon, H):
            for x in range(W):
                self.px[y][x] = ground
    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(H, y1 + 1)):
            for x in range(max(0, x0), min(W, x1 + 1)):
                self.px[y][x] = c
    def disc(self, cx, cy, r, c):
        for y in range(H):
            for x in range(W):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.px[y][x] = c
    def dot(self, x, y, c):
        if 0 <= x < W and 0 <= y < H: self.px[y][x] = c
    def stamp(self, name, x, feet_y, tall=False, happy=False):
        s = kid(name, happy)
        rows = [r for r in s["pixels"] if r.strip(".")]
        if tall:  # grown-ups: the same figure with a longer body
            rows = rows[:9] + rows[9:13] + rows[10:]
        pal = s["palette"]
        top = feet_y - len(rows) + 1
        for j, r in enumerate(rows):
            for i, ch in enumerate(r):
                if ch != "." and pal.get(ch):
                    self.dot(x + i, top + j, pal[ch])
    def sprite(self):
        colours = {}
        letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!$%&*+-/:;<=>?@^_~"
        rows = []
        for y in range(H):
            row = ""
            for x in range(W):
                c = self.px[y][x]
                if c not in colours:
                    colours[c] = letters[len(colours)]
                row += colours[c]
            rows.append(row)
        # A dark frame round the picture.
        rows = ["#" * (W + 2)] + ["#" + r + "#" for r in rows] + ["#" * (W + 2)]
        pal = {v: k for k, v in colours.items()}
        pal["#"] = "#3a2a1a"
        return {"palette": pal, "pixelsPerUnit": 16, "pivot": [0.5, 0.5], "pixels": rows}

def sun(p, x=54, y=7): p.disc(x, y, 4, "#f8e060")
def tree(p, x, base=27):
    p.rect(x, base - 8, x + 1, base, "#6a4526"); p.disc(x + 1, base - 11, 5, "#3f8a2a")
def house(p, x, base=27, wall="#d8b890"):
    p.rect(x, base - 10, x + 14, base, wall)
    for i in range(8): p.rect(x - 1 + i, base - 11 - i, x + 15 - i, base - 11 - i, "#a04030")
    p.rect(x + 2, base - 7, x + 5, base - 4, "#f8e060"); p.rect(x + 9, base - 6, x + 12, base, "#6a4526")

def m1():  # a birthday: the family round a cake with candles, at home
    p = Pic("#e8d0b0", "#8a6a4a", 30)
    p.rect(0, 0, 63, 3, "#c0a080"); p.rect(20, 22, 44, 24, "#6a4526"); p.rect(22, 25, 23, 30, "#6a4526"); p.rect(41, 25, 42, 30, "#6a4526")
    p.rect(28, 16, 36, 21, "#f4ead0"); p.rect(28, 18, 36, 18, "#f0a0c0")
    for x in (29, 32, 35): p.rect(x, 13, x, 15, "#6aa0e0"); p.dot(x, 12, "#f8e060")
    p.stamp("leon", 8, 30, tall=True); p.stamp("girl", 26, 30, happy=True); p.stamp("maya", 46, 30, tall=True)
    return p
def m2():  # learning to ride a bike in the park
    p = Pic("#8fcff0", "#5aa83c"); sun(p); tree(p, 6); tree(p, 52)
    p.disc(26, 30, 3, "#2a2a2a"); p.disc(36, 30, 3, "#2a2a2a"); p.disc(26, 30, 2, "#8fcff0"); p.disc(36, 30, 2, "#8fcff0")
    p.rect(26, 26, 36, 26, "#d04040"); p.stamp("girl", 26, 27); p.stamp("luka", 40, 33, tall=True)
    return p
def m3():  # the snowman in the garden
    p = Pic("#b8c8e0", "#f0f4f8", 29)
    for i in range(30): p.dot((i * 17) % 64, (i * 7) % 28, "#ffffff")
    p.disc(30, 26, 6, "#ffffff"); p.disc(30, 17, 4, "#ffffff"); p.dot(29, 16, "#222034"); p.dot(31, 16, "#222034"); p.dot(30, 18, "#e07030")
    p.rect(27, 11, 33, 12, "#2a2a2a"); p.stamp("girl", 14, 33); p.stamp("jonny", 42, 33)
    return p
def m4():  # the beach: bucket, waves, a sand castle
    p = Pic("#90d0f0", "#e8d8a0", 30); sun(p, 10, 6); p.rect(0, 24, 63, 29, "#3080c0")
    for x in range(0, 64, 6): p.rect(x, 24, x + 2, 24, "#ffffff")
    p.rect(40, 27, 48, 31, "#d8bc88"); p.rect(42, 24, 46, 26, "#d8bc88"); p.rect(43, 21, 43, 23, "#6a4526"); p.dot(44, 21, "#d04040")
    p.rect(20, 30, 23, 33, "#d04040"); p.stamp("girl", 24, 36); p.stamp("ana", 6, 36, tall=True)
    return p
def m5():  # a bedtime story under a lamp
    p = Pic("#2a2448", "#4a3a5a", 31); p.disc(50, 8, 3, "#f0f0c0")
    p.rect(10, 24, 40, 30, "#d8d0f0"); p.rect(10, 20, 14, 30, "#6a4526"); p.rect(12, 22, 20, 25, "#ffffff")
    p.rect(46, 14, 52, 17, "#f8e060"); p.rect(48, 18, 49, 30, "#6a4526")
    p.stamp("girl", 15, 27); p.stamp("maya", 30, 31, tall=True); p.rect(28, 20, 33, 23, "#d04040")
    return p
def m6():  # a picnic under the big tree
    p = Pic("#a0d8f8", "#6ab84a"); sun(p); tree(p, 46)
    p.rect(8, 30, 36, 33, "#d04040")
    for x in range(8, 37, 4): p.rect(x, 30, x + 1, 33, "#f4ead0")
    p.rect(18, 27, 24, 29, "#a06040"); p.stamp("girl", 10, 30); p.stamp("ben", 26, 30, tall=True); p.stamp("emma", 36, 30, tall=True)
    return p
def m7():  # the first day at school
    p = Pic("#b0e0f8", "#9a9a8a", 30); house(p, 24, 29, "#e8a070"); p.rect(30, 10, 32, 12, "#f0f0f0")
    p.stamp("girl", 10, 33); p.stamp("tommy", 48, 33); p.stamp("simon", 2, 33, tall=True)
    p.rect(7, 24, 9, 28, "#3060c0")
    return p
def m8():  # fishing with grandpa on the lake
    p = Pic("#f0c090", "#3080c0", 27); sun(p, 32, 20)
    p.rect(16, 25, 44, 28, "#8a6a3a"); p.rect(18, 29, 42, 29, "#6a4a2a")
    p.rect(40, 6, 40, 24, "#4a3a2a")
    for y in range(6, 30): p.dot(40 + (y - 6) // 4, y, "#2a2a2a")
    p.stamp("girl", 20, 25); p.stamp("rower", 30, 25, tall=True)
    return p
def m9():  # playing the piano with mother
    p = Pic("#d8c0e0", "#6a4a3a", 31)
    p.rect(14, 14, 46, 26, "#2a2a2a"); p.rect(14, 22, 46, 24, "#ffffff")
    for x in range(16, 46, 3): p.rect(x, 22, x, 23, "#2a2a2a")
    p.rect(16, 27, 17, 31, "#2a2a2a"); p.rect(43, 27, 44, 31, "#2a2a2a")
    p.stamp("girl", 20, 33); p.stamp("maya", 32, 33, tall=True)
    for i, (x, y) in enumerate(((50, 8), (54, 5), (58, 9))): p.rect(x, y, x, y + 3, "#3a2a5a"); p.dot(x - 1, y + 3, "#3a2a5a")
    return p
def m10():  # a train trip: faces at the window, hills going by
    p = Pic("#f0b080", "#8a6a4a", 34)
    for x in range(64): p.rect(x, 18 + int(3 * math.sin(x / 6)), x, 33, "#7aa050")
    p.rect(0, 0, 63, 5, "#5a6470"); p.rect(0, 34, 63, 39, "#5a6470"); p.rect(0, 0, 3, 39, "#5a6470"); p.rect(60, 0, 63, 39, "#5a6470")
    p.rect(31, 0, 33, 39, "#5a6470"); p.stamp("girl", 12, 37); p.stamp("leon", 42, 37, tall=True)
    return p
def m11():  # flying a kite on the hill
    p = Pic("#88c8f0", "#5aa83c", 32)
    for x in range(64): p.rect(x, 30 - int(6 * math.exp(-((x - 24) / 14) ** 2)), x, 31, "#5aa83c")
    for i in range(4): p.rect(46 + i, 6 + i, 52 - i, 6 + i, "#d04040"); p.rect(46 + i, 13 - i, 52 - i, 13 - i, "#f0d060")
    for i in range(16): p.dot(38 - i // 2 + 8, 14 + i, "#2a2a2a")
    p.stamp("girl", 24, 25, happy=True); p.stamp("luka", 12, 27, tall=True)
    return p
def m12():  # home: the whole family at the lit window
    p = Pic("#1a1838", "#2a3a2a", 31); p.disc(10, 7, 3, "#f0f0c0")
    for i in range(20): p.dot((i * 23) % 64, (i * 11) % 20, "#ffffff")
    house(p, 22, 30, "#c8a880"); p.rect(24, 22, 27, 25, "#f8e060")
    p.stamp("girl", 10, 34, happy=True); p.stamp("leon", 42, 34, tall=True); p.stamp("maya", 52, 34, tall=True)
    return p

if __name__ == "__main__":
    for i, f in enumerate([m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12], 1):
        write_sprite("picture_mem_%d" % i, f().sprite())
    print("pictures ok")
