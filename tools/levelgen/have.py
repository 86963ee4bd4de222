import os
SRC = os.environ.get("LG_SRC", __import__("os").path.join(__import__("os").path.dirname(__import__("os").path.abspath(__file__)), "..", "..", "src"))
CONTENT = os.environ.get("LG_CONTENT", __import__("os").path.join(__import__("os").path.dirname(__import__("os").path.abspath(__file__)), "..", "..", "content"))
def have_class(path):  # e.g. "flow/next_scene_to_load"
    return os.path.exists(os.path.join(SRC, path + ".h"))
def have_template(name):
    return os.path.exists(os.path.join(CONTENT, "templates", name + ".json"))
