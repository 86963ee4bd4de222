import sys; sys.path.insert(0, __import__("os").path.dirname(__import__("os").path.abspath(__file__)))
from kids import write_sprite

def spr(rows, pal, pivot=(0.5, 0), ppu=16):
    used = set("".join(rows))
    w = len(rows[0]); assert all(len(r) == w for r in rows), [len(r) for r in rows]
    p = {k: v for k, v in pal.items() if k in used}
    if "." in used: p["."] = None
    return {"palette": p, "pixelsPerUnit": ppu, "pivot": list(pivot), "pixels": rows}

WOOD = {"w": "#b08850", "W": "#8a6a3a", "n": "#5a3a1e", "g": "#f0d060", "G": "#c09030", "k": "#2a2a2a", "r": "#b84a4a",
        "p": "#f4ead0", "b": "#6a8ab0", "s": "#9a9a9a", "S": "#6a6a6a", "o": "#e07030", "c": "#f0a0c0", "C": "#a06040",
        "y": "#fff4a0", "l": "#40c0f0", "L": "#2080b0", "v": "#8a60c0", "V": "#5a3a8a", "e": "#222034", "h": "#e04040"}

P = {}
P["prop_box_closed"] = [
    "................",
    "..nnnnnnnnnnnn..",
    ".nWWWWWWWWWWWWn.",
    ".nwwwwwwwwwwwwn.",
    ".nnnnnnggnnnnnn.",
    ".nWWWWWgGWWWWWn.",
    ".nwwwwwGGwwwwwn.",
    ".nwwwwwwwwwwwwn.",
    ".nWWWWWWWWWWWWn.",
    ".nwwwwwwwwwwwwn.",
    ".nwwwwwwwwwwwwn.",
    ".nnnnnnnnnnnnnn."]
P["prop_box_open"] = [
    "..nnnnnnnnnnnn..",
    ".nWWWWWWWWWWWWn.",
    ".nnnnnnnnnnnnnn.",
    "....y..y...y....",
    ".nnnnnnnnnnnnnn.",
    ".nkkkkkkkkkkkkn.",
    ".nwwwwwwwwwwwwn.",
    ".nwwwwwwwwwwwwn.",
    ".nWWWWWWWWWWWWn.",
    ".nwwwwwwwwwwwwn.",
    ".nwwwwwwwwwwwwn.",
    ".nnnnnnnnnnnnnn."]
P["prop_sign"] = [
    "nnnnnnnnnnnnnn",
    "nwwwwwwwwwwwwn",
    "nwkkwkkkwkkwwn",
    "nwwwwwwwwwwwwn",
    "nwkkkwkkwkkkwn",
    "nwwwwwwwwwwwwn",
    "nnnnnnnnnnnnnn",
    "......nn......",
    "......nn......",
    "......nn......",
    "......nn......",
    ".....nnnn....."]
P["prop_checkpoint"] = [
    "..nrrrrrr...",
    "..nrrrrrrrr.",
    "..nrrrrrrr..",
    "..nrrrrr....",
    "..n.........",
    "..n.........",
    "..n.........",
    "..n.........",
    "..n.........",
    "..n.........",
    "..n.........",
    "..n.........",
    ".nnn........"]
P["prop_checkpoint_on"] = [r.replace("r", "l") for r in P["prop_checkpoint"]]
P["item_key"] = [
    "..gggg..........",
    ".gGGGGg.........",
    "gG....Gg........",
    "gG....Ggggggggg.",
    "gG....GGGGGGGGg.",
    ".gGGGGg...gG.gG.",
    "..gggg....gg.gg."]
P["item_cage_key"] = [r.replace("g", "s").replace("G", "S") for r in P["item_key"]]
P["item_donut"] = [
    "....cccccc....",
    "..cchcchccc...",
    ".ccccccchcccC.",
    ".cchcC..CcchC.",
    ".cccC....CccC.",
    ".CccC....CcCC.",
    "..CCCCCCCCCC..",
    "....CCCCCC...."]
P["item_toolbox"] = [
    ".....kkkkkk.....",
    ".....k....k.....",
    "..rrrrrrrrrrrr..",
    ".rhhhhhhhhhhhhr.",
    ".rrrrrrkkrrrrrr.",
    ".rrrrrrssrrrrrr.",
    ".rrrrrrrrrrrrrr.",
    ".rrrrrrrrrrrrrr.",
    "..kkkkkkkkkkkk.."]
P["item_shiny"] = [
    ".......y.......",
    "......yyy......",
    "...y.ygggy.y...",
    "....ygGGGgy....",
    "..yygGggGGgyy..",
    "....ygGGGgy....",
    "...y.ygggy.y...",
    "......yyy......",
    ".......y......."]
P["prop_probe"] = [
    "......kk........",
    ".....kllk.......",
    "......kk........",
    "......ss........",
    "..SSSSSSSSSSSS..",
    "..SssssssssssS..",
    "..SsLLLLLLLLsS..",
    "..SsLlLlLLlLsS..",
    "..SsLLLLLLLLsS..",
    "..SssssssssssS..",
    "..SsoosSSsggsS..",
    "..SsoosSSsggsS..",
    "..SssssssssssS..",
    "..SSSSSSSSSSSS..",
    "..kkk......kkk.."]
P["prop_note"] = [
    "pppppppppp",
    "pkkpkkkkpp",
    "pppppppppp",
    "pkkkkpkkpp",
    "pppppppppp",
    "pkkpkkkpkp",
    "pppppppppp"]
P["prop_music_stone"] = [
    "....SSSSSS....",
    "..SSssssssSS..",
    ".SssvvssvvssS.",
    ".SssvsssvsssS.",
    "SssvvssvvssssS",
    "SsssssssssssSS",
    "SSSSSSSSSSSSSS"]
P["prop_lamp"] = [
    "..kkkk..",
    ".kyyyyk.",
    ".kyyyyk.",
    "..kkkk..",
    "...nn...",
    "...nn...",
    "...nn...",
    "...nn...",
    "...nn...",
    "...nn...",
    "..nnnn.."]

for name, rows in P.items():
    pivot = (0.5, 0)
    if name.startswith("item_"): pivot = (0.5, 0.5)
    write_sprite(name, spr(rows, WOOD, pivot))
print("props ok")
