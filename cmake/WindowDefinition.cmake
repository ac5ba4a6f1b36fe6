# quorvel_window_definition_source(<out-var> <definition.qvw> <symbol prefix>
#                                  [IDS headers...] [DEPENDS files...])
# Adds the command that compiles a readable window definition into a C++ source with its bytes,
# and sets <out-var> to that source. The compiler takes kind codes and event numbers from the
# platform's header and refuses a definition whose ids differ from those of the IDS headers.
function(quorvel_window_definition_source outvar definition prefix)
  cmake_parse_arguments(ARG "" "" "IDS;DEPENDS" ${ARGN})
  get_filename_component(name "${definition}" NAME_WE)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${prefix}_${name}.cpp")
  set(id_args "")
  foreach(header IN LISTS ARG_IDS)
    list(APPEND id_args --ids "${header}")
  endforeach()
  add_custom_command(
    OUTPUT "${out}"
    COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/tools/compile_window_definition.py"
            "${definition}" --cpp "${out}" --prefix "${prefix}" ${id_args}
    DEPENDS "${definition}" ${QUORVEL_WINDOW_COMPILER_FILES} ${ARG_IDS} ${ARG_DEPENDS}
    COMMENT "Compiling window definition ${name}"
    VERBATIM)
  set(${outvar} "${out}" PARENT_SCOPE)
endfunction()

# What every compile of a window definition reads besides the definition itself.
set(QUORVEL_WINDOW_COMPILER_FILES
  "${CMAKE_SOURCE_DIR}/tools/compile_window_definition.py"
  "${CMAKE_SOURCE_DIR}/tools/window_settings_schema.py"
  "${CMAKE_SOURCE_DIR}/platform/include/quorvel/platform.h")

# quorvel_window_definition(<target> <definition.qvw> <symbol prefix> [DEPENDS files...])
# The same as an object library, for test definitions.
function(quorvel_window_definition target definition prefix)
  quorvel_window_definition_source(out "${definition}" "${prefix}" ${ARGN})
  add_library(${target} OBJECT "${out}")
  target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${target} PRIVATE quorvel_platform_api)
endfunction()
