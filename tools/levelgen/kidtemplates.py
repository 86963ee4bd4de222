import sys; sys.path.insert(0, __import__("os").path.dirname(__import__("os").path.abspath(__file__)))
from common import *
from common import rect, image, text
from kids import KIDS
# One template per child: its picture, standing on the template's position.
for n in KIDS:
    name = "Kid" + n.capitalize()
    dump({"id": "kid", "name": n.capitalize(), "components": [sprite("kid_" + n, 3)]}, ROOT + "/templates/%s.json" % name)
# Props that levels place.
for t, spr_, order in [("PropSign", "prop_sign", 1), ("PropLamp", "prop_lamp", 0),
                       ("PropProbe", "prop_probe", 1), ("PropNote", "prop_note", 1), ("PropMusicStone", "prop_music_stone", 1)]:
    dump({"id": "prop", "name": t[4:], "components": [sprite(spr_, order)]}, ROOT + "/templates/%s.json" % t)
# The level's flag: a touch gives "reachedCheckpoint" (a chime, and the touch area goes; the flag stays),
# and from then on a death brings the player back here (the HUD's CheckpointReturn). The item has no
# picture, so the HUD's item slot keeps showing what it showed.
flag_touch = {"name": "FlagTouch", "components": [
    {"type": "BoxCollider2D", "fields": {"isTrigger": True, "size": [1, 2], "offset": [0, 1]}},
    {"type": "Collectable", "fields": {"itemType": "InventoryItem", "itemName": "reachedCheckpoint",
                                       "collectSounds": ["glow_chime"]}}]}
dump({"id": "prop", "name": "Checkpoint", "components": [sprite("prop_checkpoint", 1)], "children": [flag_touch]},
     ROOT + "/templates/PropCheckpoint.json")
# The level's picture box, in parts that a level places side by side: the picture lies in the
# box, drawn between the open box and the closed lid, so it shows only once the box is open.
import os
lid = [sprite("prop_box_closed", 4)]
if os.path.exists(ROOT + "/controllers/two_forms.json"):
    # The box's conversation sets "traded" on it when the key is used.
    lid.append({"type": "Animator", "fields": {"controller": "two_forms"}})
dump({"id": "box", "name": "BoxClose", "components": lid}, ROOT + "/templates/PropBoxClosed.json")
dump({"id": "box", "name": "BoxOpen", "components": [sprite("prop_box_open", 2)]}, ROOT + "/templates/PropBoxOpen.json")
dump({"id": "picture", "name": "GamePicture", "scale": [0.2, 0.2], "components": [sprite("picture_mem_1", 3)]},
     ROOT + "/templates/PicturePlate.json")
# A level's exit: each level names the scene that follows it (its memory room).
exit_components = [{"type": "BoxCollider2D", "fields": {"isTrigger": True, "size": [1.5, 3], "offset": [0, 1.5]}},
                   {"type": "NextSceneToLoad"}]
dump({"id": "exit", "name": "Exit",
      "components": exit_components,
      "children": [{"name": "Gate", "components": [sprite("prop_exit_gate", 1)]}]}, ROOT + "/templates/LevelExit.json")
print("kid templates ok")

# One strip of a level's backdrop; levels override its sprite and draw order.
dump({"id": "strip", "name": "BackdropStrip", "scale": [1.5, 1.5], "components": [sprite("backdrop_village_far", -20)]},
     ROOT + "/templates/BackdropStrip.json")

# A piece of scenery: a picture only, drawn behind the player.
dump({"id": "decor", "name": "Decor", "components": [sprite("decor_tree", 0)]}, ROOT + "/templates/Decor.json")

# A note the player reads: a panel that is its own close button, with the words on it.
dump({"id": "note", "name": "NotePanel", "active": False, "components": [
        rect([0.5, 0.5], [0, 0], [640, 200]), image("hud_panel"), text("", 26, "middleCenter"), {"type": "Button"}]},
     ROOT + "/templates/NotePanel.json")
# Walking into it shows a note panel, with a paper sound.
dump({"id": "noteTrigger", "name": "NoteTrigger", "components": [
        {"type": "BoxCollider2D", "fields": {"isTrigger": True, "size": [1.5, 3], "offset": [0, 1.5]}},
        {"type": "AudioSource", "fields": {"clip": "ui_open"}},
        {"type": "ActivateNewDialog", "fields": {"dialogueOpenSound": {"ref": "noteTrigger"}}}]},
     ROOT + "/templates/NoteTrigger.json")
# The same over a stretch of ground, for a note needed only there: walking in shows it, and it
# stays while the player is in the area and goes when she leaves (the lock base's prompt, with
# no lock: a level points both its panel and its prompt at the note).
dump({"id": "noteArea", "name": "NoteArea", "components": [
        {"type": "BoxCollider2D", "fields": {"isTrigger": True, "size": [4, 3], "offset": [0, 1.5]}},
        {"type": "AudioSource", "fields": {"clip": "ui_open"}},
        {"type": "ActivateNewDialog", "fields": {"dialogueOpenSound": {"ref": "noteArea"}}},
        {"type": "CodeDoor", "fields": {"MenuClose": {"ref": "noteArea"}}}]},
     ROOT + "/templates/NoteArea.json")
# Walking past it plays a song once per visit.
dump({"id": "songTrigger", "name": "SongTrigger", "components": [
        {"type": "BoxCollider2D", "fields": {"isTrigger": True, "size": [3, 4], "offset": [0, 2]}},
        {"type": "AudioSource", "fields": {"clip": "song_piano_lock", "volume": 0.8}},
        {"type": "VoiceTrigger", "fields": {"soundToPlay": {"ref": "songTrigger"}}}]},
     ROOT + "/templates/SongTrigger.json")

# The place where the fly ability is gained: walking in opens the fly panel.
dump({"id": "fly", "name": "FlyTrigger", "tag": "ActivateFly", "components": [
        {"type": "BoxCollider2D", "fields": {"isTrigger": True, "size": [1, 3], "offset": [0, 1.5]}},
        sprite("sandbox_fly_sign", 1)]}, ROOT + "/templates/FlyShrine.json")
# A child as a picture only, in its happy form.

# The way out of a memory: back to the world through the HUD's cover, without touching "levelAt".
door_components = [{"type": "BoxCollider2D", "fields": {"isTrigger": True, "size": [1.5, 3], "offset": [0, 1.5]}},
                   {"type": "SceneLoadTrigger"}]
dump({"id": "door", "name": "MemoryDoor", "components": door_components,
      "children": [{"name": "Gate", "components": [sprite("prop_exit_gate", 1)]}]}, ROOT + "/templates/MemoryDoor.json")

# The picture's trigger: its area wakes when the box is opened (the box's conversation sets
# "traded" on its animator), and then shows the picture panel.
dump({"id": "pictureTrigger", "name": "GamePictureTrigger", "components": [
        {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic"}},
        {"type": "AudioSource", "fields": {"clip": "ui_open"}},
        {"type": "Animator", "fields": {"controller": "picture_gate"}},
        {"type": "PictureShow", "fields": {"PictureReveal": {"ref": "pictureTrigger"}}}],
      "children": [{"name": "Area", "active": False, "components": [
        {"type": "BoxCollider2D", "fields": {"isTrigger": True, "size": [2.0, 2.4], "offset": [0, 1.2]}}]}]},
     ROOT + "/templates/PictureTrigger.json")
# The found picture, large, with a word of thanks; pressing it keeps it for the picture book (the
# level binds its ActivatePictureN and adds the "Not now" button that names its book).
dump({"id": "pictureUI", "name": "PictureUI", "active": False, "components": [
        rect([0.5, 0.5], [0, -10], [462, 294]), image("picture_mem_1"), {"type": "Button"}],
      "children": [
        {"name": "Found", "components": [rect([0.5, 0.5], [0, -195], [760, 50]),
                                         text("A memory! Press the picture to keep it.", 30, "middleCenter", "#f8f0d8", SHADOW)]}]},
     ROOT + "/templates/PicturePanel.json")

# Things the player's catcher (layer 21, which meets only 21 and 22: see content/physics.json) takes by
# their tag. Puffle's soap bubbles (tag "Bubbles"), popped, float where they are placed.
dump({"id": "root", "name": "Bubble", "tag": "Bubbles", "layer": 21, "components": [
        {"type": "CircleCollider2D", "fields": {"isTrigger": True, "radius": 0.3}},
        sprite("prop_bubble", 4)]}, ROOT + "/templates/Bubble.json")
# The caves' glow stones (tag "Coins", the second coin tally) drop from the roof and settle on the
# ground: a body of their own on layer 22, which the ground stops and the player walks through.
dump({"id": "root", "name": "GlowStone", "tag": "Coins", "layer": 22, "components": [
        {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic"}},
        {"type": "BoxCollider2D", "fields": {"size": [0.4, 0.4]}},
        {"type": "CircleCollider2D", "fields": {"isTrigger": True, "radius": 0.4}},
        {"type": "PhysicsObject"},
        sprite("prop_glow_stone", 4)]}, ROOT + "/templates/GlowStone.json")

# An unseen solid wall: levels extend their side walls upwards and close the sky with it, so that
# no jump or flight leaves the level.
dump({"id": "wall", "name": "InvisibleWall", "components": [{"type": "BoxCollider2D", "fields": {"size": [2, 400]}}]},
     ROOT + "/templates/InvisibleWall.json")

# The cage in front of the fly shrine, which the locked skill's conversation takes away.
dump({"id": "gate", "name": "SkillGate", "components": [sprite("prop_cage_bars", 2)]},
     ROOT + "/templates/SkillGate.json")
