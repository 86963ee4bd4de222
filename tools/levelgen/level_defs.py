import sys; sys.path.insert(0, __import__("os").path.dirname(__import__("os").path.abspath(__file__)))
from grid import Grid

# Marks: "jump" at the player's x where the replay taps Space while running right.

def level1():
    # The village: gentle steps, two shallow trenches, one hill; Ema and her box near the start.
    g = Grid(150, 22)
    g.ground(0, 149, 4)
    g.mark("spawn", 4, 4)
    g.mark("sign", 9, 4)
    g.ground(20, 29, 5); g.mark("jump", 18.0, 0)
    g.ledge(23, 27, 7)
    g.slope_up(30, 5, 4)
    g.ground(34, 46, 9)
    g.ground(47, 60, 4)
    g.pit(61, 64); g.mark("jump", 59.6, 0)
    g.ground(65, 80, 4)
    g.mark("ema", 67, 4)
    g.ledge(69, 72, 6)
    g.ledge(74, 77, 9)
    g.ground(81, 88, 6); g.mark("jump", 78.5, 0)
    g.ground(89, 95, 4)
    g.slope_up(96, 4, 4)
    g.ground(100, 105, 8)
    g.mark("box", 103, 8)
    g.slope_down(106, 8, 4)
    g.ground(110, 125, 4)
    g.mark("checkpoint", 111, 4)
    g.pit(126, 129); g.mark("jump", 124.6, 0)
    g.ground(130, 147, 4)
    g.mark("exit", 144, 4)
    g.walls()
    return g

def level2():
    # The forest: taller steps, a tree climb on branches, wider trenches; Jonny, the locked skill and the fly trigger.
    g = Grid(175, 26)
    g.ground(0, 174, 4)
    g.mark("spawn", 4, 4)
    g.ground(22, 30, 6); g.mark("jump", 20.0, 0)
    g.ground(31, 38, 8); g.mark("jump", 29.0, 0)
    g.pit(39, 43); g.mark("jump", 37.6, 0)
    g.ground(44, 60, 5)
    g.ground(61, 70, 5)
    g.slope_up(71, 5, 3)
    g.ground(74, 85, 8)
    # The big tree: branches rising to the right, the box's key on the lowest, the box on the top
    # one; the way on drops from it back to the path.
    g.ledge(55, 58, 8); g.mark("jump", 49.5, 0)
    g.mark("branchKey", 57, 9)
    g.ledge(63, 67, 11); g.mark("jump", 57.6, 0)
    g.ledge(71, 76, 14); g.mark("jump", 65.6, 0)
    g.mark("box", 75, 15)
    g.slope_down(86, 8, 3)
    g.ground(89, 104, 5)
    g.mark("checkpoint", 90, 5)
    g.pit(105, 110); g.mark("jump", 103.6, 0)
    g.ground(111, 118, 7)
    g.ground(119, 124, 10); g.mark("jump", 116.5, 0)
    g.pit(125, 129); g.mark("jump", 123.6, 0)
    g.ground(130, 150, 5)
    g.mark("jonny", 132, 5)
    g.ledge(136, 140, 8)
    g.ledge(142, 146, 10)
    g.ground(151, 172, 5)
    g.mark("lockedSkill", 155, 5)
    g.mark("flyTrigger", 159, 5)
    g.mark("exit", 168, 5)
    g.walls()
    return g

def level3():
    # The caves: a low ceiling, stalactites, narrow shafts and wider pits; Ben, then Ana far inside.
    g = Grid(190, 26)
    g.ground(0, 189, 4)
    g.fill(0, 189, 20, 25)  # the cave roof
    g.mark("spawn", 4, 4)
    g.mark("ben", 14, 4)
    g.block(24, 27, 14, 19)  # a stalactite
    g.ground(28, 36, 6); g.fill(28, 36, 20, 25); g.mark("jump", 26.0, 0)
    g.pit(37, 42); g.mark("jump", 35.6, 0)
    g.ground(43, 55, 6)
    g.ledge(47, 50, 9)
    g.block(52, 55, 15, 19)
    g.ground(56, 62, 9); g.mark("jump", 54.0, 0)
    g.ground(63, 70, 6)
    g.pit(71, 76); g.mark("jump", 69.6, 0)
    g.ground(77, 95, 5)
    g.mark("checkpoint", 79, 5)
    g.block(86, 89, 13, 19)
    g.slope_up(96, 5, 4)
    g.ground(100, 108, 9)
    g.slope_down(109, 9, 4)
    g.ground(113, 125, 5)
    g.ground(126, 133, 8); g.mark("jump", 124.8, 0)
    g.pit(134, 138); g.mark("jump", 133.2, 0)
    g.ground(139, 150, 8)
    g.mark("ana", 142, 8)
    g.mark("box", 148, 8)
    g.block(146, 150, 14, 19)
    g.ground(151, 158, 5)
    g.ledge(159, 163, 7)
    g.pit(159, 165); g.mark("jump", 157.6, 0)
    g.ground(166, 187, 5)
    g.mark("exit", 183, 5)
    # The roof over the whole cave, drawn last: the grounds above clear the air above them, roof and all,
    # which left the stalactites hanging from nothing.
    g.fill(0, 189, 20, 25)
    g.walls()
    return g

def level4():
    # The train: wagon roofs with couplings between them, crates to hop, and the boss's flat car at the end.
    g = Grid(215, 24)
    g.ground(0, 214, 2)
    g.mark("spawn", 4, 7)
    x = 2
    wagons = [(2, 24), (28, 48), (53, 74), (80, 100), (106, 126), (133, 150)]
    for i, (a, b) in enumerate(wagons):
        g.block(a, b, 2, 6)  # the wagon body; its roof is at height 7
        if i > 0:
            g.ledge(wagons[i - 1][1] + 1, a - 1, 4)  # the coupling, one-way
            g.mark("jump", wagons[i - 1][1] - 0.4, 0)
    g.block(14, 15, 7, 8); g.mark("jump", 12.0, 0)
    g.block(40, 42, 7, 9); g.mark("jump", 38.0, 0)
    g.block(63, 64, 7, 8); g.mark("jump", 61.0, 0)
    g.block(90, 92, 7, 10); g.mark("jump", 88.0, 0)
    g.ledge(112, 116, 10)
    g.block(119, 120, 7, 9); g.mark("jump", 117.0, 0)
    g.mark("checkpoint", 136, 7)
    g.mark("ema", 146, 7)
    # The flat car of the boss: low, long and walled at its far end.
    g.ledge(151, 153, 4); g.mark("jump", 149.6, 0)
    g.block(154, 200, 2, 4)
    g.mark("arena", 158, 5)
    # What Ema wants lies behind the boss, at the far end of its car.
    g.mark("shiny", 186, 5)
    g.mark("box", 196, 5)
    g.block(201, 212, 2, 6); g.mark("jump", 199.0, 0)
    g.mark("exit", 208, 7)
    g.walls()
    return g

def level5():
    # The machine site: girders, deep shafts, stacked containers, two machines and the toolbox at the far site.
    g = Grid(220, 28)
    g.ground(0, 219, 4)
    g.mark("spawn", 4, 4)
    g.mark("probe", 30, 4)
    g.ground(34, 40, 7); g.mark("jump", 32.0, 0)
    g.ground(41, 49, 10); g.mark("jump", 38.5, 0)
    g.pit(50, 55); g.mark("jump", 48.8, 0)
    g.ground(56, 62, 8)
    g.ledge(63, 68, 9)
    g.pit(63, 70); g.mark("jump", 61.6, 0)
    g.ground(71, 80, 6)
    g.block(76, 78, 6, 9); g.mark("jump", 74.0, 0)
    g.ground(81, 96, 4)
    g.mark("checkpoint", 83, 4)
    g.ledge(88, 92, 7)
    g.ground(97, 104, 8); g.mark("jump", 95.0, 0)
    g.pit(105, 111); g.mark("jump", 103.6, 0)
    g.ground(112, 120, 8)
    g.slope_down(121, 8, 4)
    g.ground(125, 140, 4)
    g.mark("probe", 130, 4)
    g.block(141, 143, 4, 7); g.mark("jump", 139.0, 0)
    g.pit(144, 150); g.mark("jump", 142.6, 0)
    g.ground(151, 158, 6)
    g.ground(159, 164, 9); g.mark("jump", 157.0, 0)
    g.pit(165, 170); g.mark("jump", 163.6, 0)
    g.ground(171, 217, 5)
    # The lift rests in a notch of the floor, flush with it, and rides up to the girder of the toolbox.
    g.fill(182, 184, 4, 4, " ")
    g.mark("lift", 183, 5)
    g.ledge(185, 190, 12)
    g.mark("toolbox", 187, 13)
    g.mark("ava", 199, 5)
    g.mark("box", 204, 5)
    g.mark("exit", 212, 5)
    g.walls()
    return g

def level6():
    # The lake: a shore, the rower's jetty, open water crossed by boat, islands, and the keypad door.
    g = Grid(230, 24)
    g.ground(0, 229, 4)
    g.mark("spawn", 4, 4)
    g.ground(20, 28, 5); g.mark("jump", 18.0, 0)
    g.pit(29, 33); g.mark("jump", 27.6, 0)
    g.ground(34, 50, 4)
    g.mark("rower", 46, 4)
    # Open water: the boat carries the player from the jetty to the island.
    g.pit(51, 90, floor=1)
    g.mark("boat", 51, 4)
    g.mark("boatWait", 49, 4)
    g.ground(91, 108, 4)
    g.mark("checkpoint", 93, 4)
    g.ledge(98, 101, 7)
    g.ground(109, 116, 7); g.mark("jump", 106.0, 0)
    g.pit(117, 123); g.mark("jump", 115.6, 0)
    g.ground(124, 140, 5)
    # The lake key hangs high over the trench before this hill: only the top of a running jump reaches it.
    g.mark("lakeKey", 120.0, 12.33)
    g.mark("note", 128, 5)
    g.ground(141, 150, 8); g.mark("jump", 139.0, 0)
    g.pit(151, 157); g.mark("jump", 149.6, 0)
    g.ground(158, 190, 5)
    g.block(180, 180, 7, 23)  # the rock round the door, up to the top of the grid
    g.mark("keypadDoor", 180, 5)
    g.mark("keypad", 178, 5)
    g.mark("box", 186, 5)
    g.pit(191, 196); g.mark("jump", 189.6, 0)
    g.ground(197, 227, 5)
    g.mark("exit", 222, 5)
    g.walls()
    return g

def level7():
    # The mountain: steep slopes, icy ledges over deep gorges, Luka's hut, and Zack's donut and the
    # level's box up on a crag that only the spring of Luka's key reaches (so the key, which the box
    # takes, has shown the spring before it is used up).
    g = Grid(240, 34)
    g.ground(0, 239, 4)
    g.mark("spawn", 4, 4)
    g.mark("luka", 16, 4)
    g.slope_up(26, 4, 6)
    g.ground(32, 44, 10)
    g.pit(45, 51, floor=1); g.mark("jump", 43.6, 0)
    g.ground(52, 60, 10)
    g.ground(61, 68, 13); g.mark("jump", 58.5, 0)
    g.ground(69, 72, 16); g.mark("jump", 67.3, 0)
    g.slope_down(73, 16, 6)
    g.ground(79, 96, 10)
    g.mark("checkpoint", 81, 10)
    g.mark("trampoline", 86, 10)
    g.ledge(84, 88, 19)
    g.mark("donut", 85, 20)
    g.mark("box", 87, 20)
    g.mark("zack", 91, 10)
    g.pit(97, 102, floor=1); g.mark("jump", 95.6, 0)
    g.ground(103, 112, 12)
    g.pit(113, 118, floor=1); g.mark("jump", 111.6, 0)
    g.ledge(114, 116, 15)
    g.ground(119, 135, 12)
    g.slope_up(136, 12, 4)
    g.ground(140, 150, 16)
    g.pit(151, 158, floor=1); g.mark("jump", 149.6, 0)
    g.ground(159, 170, 14)
    g.slope_down(171, 14, 6)
    g.ground(177, 200, 8)
    g.pit(201, 207, floor=1); g.mark("jump", 199.6, 0)
    g.ground(208, 237, 8)
    g.mark("exit", 232, 8)
    g.walls()
    return g

def level8():
    # The dark castle: battlements, a moat, towers with ledges, the piano hall and the final portal.
    g = Grid(260, 30)
    g.ground(0, 259, 4)
    g.mark("spawn", 4, 4)
    g.ground(14, 22, 6); g.mark("jump", 12.0, 0)
    g.pit(23, 28, floor=1); g.mark("jump", 21.6, 0)
    g.ground(29, 44, 6)
    g.ground(45, 52, 10); g.mark("jump", 43.0, 0)
    g.ledge(53, 57, 12)
    g.pit(53, 60, floor=1); g.mark("jump", 51.6, 0)
    g.ground(61, 76, 8)
    g.block(68, 70, 8, 11); g.mark("jump", 66.0, 0)
    g.pit(77, 84, floor=1); g.mark("jump", 75.6, 0)
    g.ground(85, 100, 6)
    g.mark("checkpoint", 87, 6)
    # The key of the great door lies on the ledge over the watch post: a running jump lands by it.
    g.ledge(90, 94, 9); g.mark("jump", 86.0, 0)
    g.mark("doorKey", 92, 10)
    g.ground(101, 108, 10); g.mark("jump", 99.0, 0)
    g.ground(109, 116, 13); g.mark("jump", 107.0, 0)
    g.slope_down(117, 13, 7)
    g.ground(124, 160, 6)
    # The great door closes the hall; inside, the singing stone stands by the piano it tells of.
    g.mark("greatDoor", 125, 6)
    g.mark("song", 143, 6)
    g.mark("towerDoor", 133, 6)
    g.ledge(128, 139, 19)
    g.mark("castleKey", 132, 20)
    g.mark("towerDoorBack", 136, 20)
    g.mark("piano", 146, 6)
    g.mark("portal", 156, 6)
    g.mark("box", 140, 6)
    g.ground(176, 248, 4)
    g.ground(161, 179, 9)
    g.block(158, 159, 6, 29)  # the castle's inner wall: only the portal leads past it
    # Past the portal the stone guardian keeps the way to the hall; only fire hurts it.
    g.mark("guardian", 161, 9)
    g.mark("arena", 180, 4)
    g.mark("exit", 244, 4)
    g.walls()
    return g

LEVELS = {1: ("village", level1, "Grass"), 2: ("forest", level2, "Grass"), 3: ("caves", level3, "grass"),
          4: ("train", level4, "grass"), 5: ("machine", level5, "grass"), 6: ("lake", level6, "Grass"),
          7: ("mountain", level7, "grass"), 8: ("castle", level8, "grass")}
