import sys; sys.path.insert(0, __import__("os").path.dirname(__import__("os").path.abspath(__file__)))
from common import *
T = ROOT + "/templates"

def particles(id_, name, pos, **f):
    base = {"playOnAwake": False, "looping": False, "emissionRate": 0}
    base.update(f)
    return {"id": id_, "name": name, "position": pos, "components": [{"type": "ParticleSystem", "fields": base}]}

player = {
  "id": "player", "name": "Player", "tag": "Player", "layer": 9,
  "components": [
    {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic"}},
    {"type": "BoxCollider2D", "fields": {"size": [0.7, 1.5]}},
    {"type": "AudioSource"},
    {"type": "Animator", "fields": {"controller": "player"}},
    {"type": "RecoveryCounter"},
    {"type": "FlashComfort"},
    {"type": "AnimatorFunctions", "fields": {"audioSource": ref("player"), "particleSystem": ref("jumpPuffs")}},
    {"type": "NewPlayer", "fields": {
      "audioSource": ref("player"), "animator": ref("player"),
      "deathParticles": ref("deathPuffs"), "jumpParticles": ref("jumpPuffs"), "umbrellaParticles": ref("umbrellaPuffs"),
      "flameSoundSource": ref("flame"), "FireSpell": ref("firePoint"), "firePoint": ref("firePoint"),
      "bulletTemplate": "player_spell",
      "hurtLaunchPower": [0, 12], "maxHealth": 4, "maxAmmo": 100, "ammo": 100,
      "deathSound": "death", "equipSound": "equip", "grassSound": "step_grass", "hurtSound": "hurt",
      "hurtSounds": ["hurt_voice_1", "hurt_voice_2", "hurt_voice_3"], "holsterSound": "holster",
      "jumpSound": "jump", "landSound": "land", "poundSound": "pound", "punchSound": "punch",
      "poundActivationSounds": ["pound_activate_1", "pound_activate_2"], "stepSound": "step",
      "spongeJump": "sponge_jump", "UIclose": "ui_close", "UIopen": "ui_open"}},
    # Each punch, pound and flame makes a fresh hit area: an area that hits an enemy goes away on that hit.
    {"type": "AttackSpawner", "fields": {"attack": "punch", "hitArea": "PunchHit", "offset": [0.6, 0.1], "lifetime": 0.15}},
    {"type": "AttackSpawner", "fields": {"attack": "pound", "hitArea": "PoundHit", "offset": [0, -0.7]}},
    {"type": "AttackSpawner", "fields": {"attack": "flame", "hitArea": "FlameHit", "offset": [1.3, 0.1], "lifetime": 0.25}},
    {"type": "LaserDamagerOnPlayer", "fields": {"HurtVoice": ref("laserVoice")}},
    {"type": "PlayerOnPlatform"}],
  "children": [
    {"name": "Graphic", "components": [sprite("player_idle", 5)]},
    particles("jumpPuffs", "JumpPuffs", [0, -0.7], startLifetime=0.4, startSpeed=2, spread=120, startSize=0.15, startColor=[0.9, 0.9, 0.85, 1]),
    particles("deathPuffs", "DeathPuffs", [0, 0], startLifetime=1.0, startSpeed=4, spread=360, startSize=0.15, startColor=[0.6, 0.6, 0.9, 1]),
    particles("umbrellaPuffs", "UmbrellaPuffs", [0.6, 0.1], startLifetime=0.4, startSpeed=5, spread=50, startSize=0.15, burstCount=8,
              duration=0.1, direction=[1, 0], startColor=[0.25, 0.5, 0.75, 1]),
    {"id": "flame", "name": "Flame", "position": [0.6, 0], "components": [{"type": "AudioSource", "fields": {"clip": "flame_loop", "loop": True, "volume": 0.6}}]},
    {"id": "firePoint", "name": "FirePoint", "position": [0.6, 0.2], "components": [{"type": "AudioSource", "fields": {"clip": "fire_spell"}}]},
    {"id": "laserVoice", "name": "LaserVoice", "components": [{"type": "AudioSource", "fields": {"clip": "combat_laser_voice"}}]},
  ]}
dump(player, T + "/LevelPlayer.json")

camera = {"id": "cam", "name": "CameraRig", "tag": "MainCamera", "position": [0, 2],
  "components": [
    {"type": "Camera", "fields": {"orthographicSize": 6, "backgroundColor": [0.55, 0.78, 0.95, 1]}},
    {"type": "CameraFollowRig", "fields": {"offset": [0, 1.5], "damping": [0.25, 0.35], "deadzone": [1, 1.5],
                                             "noise": {"amplitude": 0.05, "frequency": 1}}},
    {"type": "CameraEffects"}]}
dump(camera, T + "/LevelCamera.json")

gm = {"id": "gameManager", "name": "GameManager", "components": [{"type": "AudioSource"}, {"type": "GameManager"}]}
dump(gm, T + "/LevelGameManager.json")

def heart(i):
    return {"id": "heart%d" % i, "name": "Heart%d" % i,
            "components": [rect([0, 0], [20 + 42 * i, 16], [36, 32], [0, 0]), image("hud_heart")]}

hud = {"id": "hud", "name": "HUD",
  "components": [
    {"type": "Canvas", "fields": {"sortingOrder": 10}},
    {"type": "Animator", "fields": {"controller": "hud"}},
    {"type": "HUD", "fields": {"animator": ref("hud"), "ammoBar": ref("ammoBar"), "coinsMesh": ref("coinLabel"),
                               "inventoryItemGraphic": ref("itemSlot"), "hearts": [ref("heart%d" % i) for i in range(4)]}},
    {"type": "AnimatorFunctions"},
    # The cover clip's ReturnToCheckpoint; a level refers it to its flag.
    {"type": "CheckpointReturn"}],
  "children": [
    {"name": "Hearts", "components": [rect([0, 0], [20, 16], [170, 32], [0, 0])], "children": [heart(i) for i in range(4)]},
    {"name": "Coins", "components": [rect([0, 0], [20, 58], [150, 32], [0, 0])], "children": [
      {"name": "CoinIcon", "components": [rect([0, 0], [20, 58], [32, 32], [0, 0]), image("hud_coin")]},
      {"id": "coinLabel", "name": "CoinLabel", "components": [rect([0, 0], [60, 58], [110, 32], [0, 0]), text("0", 28, "middleLeft", shadow=SHADOW)]}]},
    {"name": "AmmoBack", "components": [rect([0, 0], [20, 100], [200, 14], [0, 0]), image(color=[0, 0, 0, 0.5])]},
    {"id": "ammoBar", "name": "AmmoBar", "components": [rect([0, 0], [20, 100], [200, 14], [0, 0]), image("hud_bar")]},
    {"id": "itemSlot", "name": "ItemSlot", "components": [rect([1, 0], [-20, 16], [64, 64], [1, 0]), image("hud_slot_blank")]},
    {"name": "Cover", "components": [rect([0.5, 0.5], [0, 0], [1200, 575]), image("hud_cover", color=[0, 0, 0, 0], raycast=False)]},
  ]}
dump(hud, T + "/LevelHud.json")

# The panel is its own close button: a press anywhere on it calls the operation bound by the level.
def panel_button(name, msg, label, size, offset=[0, 0], anchor=[0.5, 0.5], pivot=[0.5, 0.5], active=False, sprite="hud_panel"):
    o = {"id": "root", "name": name, "components": [rect(anchor, offset, size, pivot), image(sprite), {"type": "Button"}], "children": []}
    if not active: o["active"] = False
    if msg: o["children"].append({"name": "Message", "components": [rect(anchor, [offset[0], offset[1] - 30], [size[0] - 40, 80], pivot), text(msg, 24)]})
    if label:
        # Centred on the button, whatever corner the button is pinned by.
        lx = offset[0] - 20 * (pivot[0] - 0.5)
        ly = offset[1] + (50 if msg else 0) - (size[1] - 40) * (pivot[1] - 0.5)
        o["children"].append({"name": "Label", "components": [rect(anchor, [round(lx), round(ly)], [size[0] - 20, 40], pivot), text(label, 24)]})
    return o

dump(panel_button("FlyPanel", "The wind lifts you now: press Fly to jump from the air.", "OK", [560, 220]), T + "/FlyPanel.json")
# Under the item slot, clear of the dialogue box and of the touch buttons along the bottom.
dump(panel_button("FlyButton", None, "Fly", [120, 64], offset=[-20, 96], anchor=[1, 0], pivot=[1, 0], sprite="hud_button"), T + "/FlyButton.json")
print("templates ok")
