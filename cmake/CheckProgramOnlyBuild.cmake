# cmake -DSOURCE_DIR=<root> -DBUILD_DIR=<dir> -DDEPS_DIR=<deps> -P CheckProgramOnlyBuild.cmake:
# configures a fresh build of the program alone (BUILD_TESTING=OFF), with GoogleTest and host
# clang pointed at paths that do not exist, and builds Quorvel.exe in it.
file(REMOVE_RECURSE "${BUILD_DIR}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${BUILD_DIR}" -G Ninja
          "-DCMAKE_TOOLCHAIN_FILE=${SOURCE_DIR}/cmake/mingw-i686.cmake" "-DQUORVEL_DEPS_DIR=${DEPS_DIR}"
          -DBUILD_TESTING=OFF -DQUORVEL_GOOGLETEST_DIR=/nonexistent/googletest
          -DHOST_CLANGXX=/nonexistent/clang++
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "the program alone does not configure without the test toolchain")
endif()
file(READ "${BUILD_DIR}/build.ninja" rules)
if(rules MATCHES "googletest|gtest|native_checks")
  message(FATAL_ERROR "the program's build still refers to the test toolchain")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BUILD_DIR}" --target Quorvel
  RESULT_VARIABLE failed)
if(failed OR NOT EXISTS "${BUILD_DIR}/Quorvel.exe")
  message(FATAL_ERROR "Quorvel.exe does not build without the test toolchain")
endif()
file(REMOVE_RECURSE "${BUILD_DIR}")
