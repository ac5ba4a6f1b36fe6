# quorvel_window_definition(<target> <definition.qvw> <symbol prefix> [DEPENDS files...])
# Compiles a readable window definition into an object library holding its bytes.
function(quorvel_window_definition target definition prefix)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  get_filename_component(name "${definition}" NAME_WE)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${target}_${name}.cpp")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/tools/compile_window_definition.py"
            "${definition}" --cpp "${out}" --prefix "${prefix}"
    DEPENDS "${definition}" "${CMAKE_SOURCE_DIR}/tools/compile_window_definition.py" ${ARG_DEPENDS}
    COMMENT "Compiling window definition ${name}"
    VERBATIM)
  add_library(${target} OBJECT "${out}")
  target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${target} PRIVATE quorvel_platform_api)
endfunction()
