# Files that compile on their own instead of in their folder's unity unit (cmake/unity.cmake),
# each because a file-local name of its own is also defined by another file of its folder.
# A new clash goes here the same way: the file, and the name it shares with which file.
set(UNITY_KEPT_APART
  # isFinite(Vec2), also in physics_world.cpp
  src/core/physics/world_shape.cpp
  # toWorld(const std::string&), also in physics_2d.cpp
  src/core/bodies/rigidbody_2d.cpp
  # kMaxFrequency, also in load_clip_file.cpp
  src/core/audio/synth_params.cpp
  # channel, also in frame_renderer.cpp
  src/app/sdl/text_renderer.cpp
  # its own Json (an ordered_json) beside bm::Json, which other files of the folder bring in
  src/dialogue/dialogue_book.cpp
  # canvas(...), also in focus_navigator_test.cpp
  tests/core/ui/ui_system_test.cpp
  # Probe, also in game_object_test.cpp
  tests/core/scene/scene_graph_test.cpp
  # runtimeContent(), also in content_limits_test.cpp
  tests/core/data/scene_loader_test.cpp
  # kPlay, also in game_flow_test.cpp
  tests/scenes/level_allocation_test.cpp
)
list(TRANSFORM UNITY_KEPT_APART PREPEND "${CMAKE_SOURCE_DIR}/")
set_source_files_properties(${UNITY_KEPT_APART} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
