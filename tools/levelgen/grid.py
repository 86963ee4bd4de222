"""A small drawing kit for level grids: heights from the bottom, columns from the left."""

class Grid:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.cells = [[" "] * w for _ in range(h)]  # cells[y][x], y = 0 is the bottom row
        self.marks = []  # (kind, x, y, extra): y is the height the thing stands on

    def set(self, x, y, ch):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.cells[y][x] = ch

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.cells[y][x]
        return " "

    def fill(self, x0, x1, y0, y1, ch="#"):
        """Columns x0..x1 and rows y0..y1, both inclusive."""
        for x in range(x0, x1 + 1):
            for y in range(y0, y1 + 1):
                self.set(x, y, ch)

    def clear(self, x0, x1, y0, y1):
        self.fill(x0, x1, y0, y1, " ")

    def ground(self, x0, x1, height):
        """Solid from the bottom up to (not including) `height`; air above."""
        self.fill(x0, x1, 0, height - 1)
        self.clear(x0, x1, height, self.h - 1)

    def walls(self):
        self.fill(0, 1, 0, self.h - 1)
        self.fill(self.w - 2, self.w - 1, 0, self.h - 1)

    def ledge(self, x0, x1, y):
        """A one-way platform whose top is at height y + 1 (the top quarter of row y)."""
        for x in range(x0, x1 + 1):
            self.set(x, y, "=")

    def block(self, x0, x1, y0, y1):
        self.fill(x0, x1, y0, y1)

    def slope_up(self, x, base, n):
        """n columns rising to the right from ground `base` to `base + n`."""
        for i in range(n):
            self.fill(x + i, x + i, 0, base + i - 1)
            self.clear(x + i, x + i, base + i, self.h - 1)
            self.set(x + i, base + i, "/")

    def slope_down(self, x, top, n):
        """n columns falling to the right from ground `top` to `top - n`."""
        for i in range(n):
            h = top - 1 - i
            self.fill(x + i, x + i, 0, h - 1)
            self.clear(x + i, x + i, h, self.h - 1)
            self.set(x + i, h, "\\")

    def pit(self, x0, x1, floor=1):
        self.clear(x0, x1, floor, self.h - 1)

    def mark(self, kind, x, y, **extra):
        self.marks.append((kind, x, y, extra))

    def surface(self, x):
        """The height a thing standing in column x stands on: the top of the highest solid under the
        open air of the column (a roof hanging from the top of the grid is not stood on)."""
        y = self.h - 1
        while y >= 0 and self.cells[y][x] in "#/\\":
            y -= 1
        if y < 0:
            y = self.h - 1  # a wall from top to bottom: its top
        for y in range(y, -1, -1):
            if self.cells[y][x] in "#/\\":
                return y + 1 if self.cells[y][x] == "#" else y + 0.5
        return 0

    def floor(self, x):
        """The height of the ground that rises from the bottom of column x: a rock hanging above it
        (a stalactite, a roof) is not stood on, even where nothing above holds it up."""
        y = 0
        while self.get(x, y) == "#":
            y += 1
        return y

    def rows(self):
        return ["".join(self.cells[y]) for y in range(self.h - 1, -1, -1)]
