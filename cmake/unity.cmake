# Unity builds: each source folder of a target compiles as a few translation units (at most
# BRINDLEMOOR_UNITY_SIZE files each, split evenly) instead of one per file, which parses and
# instantiates the shared headers (nlohmann::json, gtest, the engine's) once per unit instead of
# once per file: under the sanitizers the build takes well under half the CPU time.
#
# Every source a target globs is in a unit, new files too. Names that two files of one folder
# both define for themselves (a helper in an anonymous namespace, a file-local constant) then
# meet in one unit and stop the build with a redefinition error naming both files. Either file
# can be kept out of the units with
#   set_source_files_properties(FILE PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# in the CMakeLists.txt beside its target, with a line saying which name clashes.
# A file-local helper that an overload of the same name in the other file silently replaces would
# then go unused; -Werror=unused-function turns that into an error too.
option(BRINDLEMOOR_UNITY "Compile each source folder as a few translation units" ON)
set(BRINDLEMOOR_UNITY_SIZE 16 CACHE STRING "Most files in one unity translation unit")

function(unity_by_folder target)
  if(NOT BRINDLEMOOR_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  target_compile_options(${target} PRIVATE -Werror=unused-function)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  # First the folders and how many files each has, then each file's share of its folder.
  set(folders)
  foreach(source ${sources})
    get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${source_dir}")
    get_source_file_property(skip "${path}" SKIP_UNITY_BUILD_INCLUSION)
    if(skip OR NOT path MATCHES "\\.(cpp|cc|cxx)$")
      continue()
    endif()
    get_filename_component(folder "${path}" DIRECTORY)
    file(RELATIVE_PATH folder "${CMAKE_SOURCE_DIR}" "${folder}")
    string(MAKE_C_IDENTIFIER "${folder}" key)
    if(NOT DEFINED count_${key})
      set(count_${key} 0)
      list(APPEND folders ${key})
    endif()
    math(EXPR count_${key} "${count_${key}} + 1")
    list(APPEND files_${key} "${path}")
  endforeach()
  foreach(key ${folders})
    math(EXPR units "(${count_${key}} + ${BRINDLEMOOR_UNITY_SIZE} - 1) / ${BRINDLEMOOR_UNITY_SIZE}")
    set(index 0)
    foreach(path ${files_${key}})
      math(EXPR unit "${index} * ${units} / ${count_${key}}")
      set_source_files_properties("${path}" PROPERTIES UNITY_GROUP "${key}_${unit}")
      math(EXPR index "${index} + 1")
    endforeach()
  endforeach()
endfunction()
