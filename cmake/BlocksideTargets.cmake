# Shared compile settings and small helpers for the project's targets.

function(blockside_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(BLOCKSIDE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# blockside_library(NAME SOURCES ... DEPS ...): one engine or game library.
function(blockside_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  blockside_warnings(${name})
endfunction()

# blockside_test(NAME SOURCES ... DEPS ... [TIMEOUT SECONDS]): a GoogleTest executable registered
# with ctest; each of its tests may run for TIMEOUT seconds (default 300).
function(blockside_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    BLOCKSIDE_CONTENT_DIR="${BLOCKSIDE_CONTENT_DIR}"
    BLOCKSIDE_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
  blockside_warnings(${name})
  if(BLOCKSIDE_WEB)
    target_link_options(${name} PRIVATE ${BLOCKSIDE_WEB_NODE_LINK_OPTIONS})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  set_property(GLOBAL APPEND PROPERTY BLOCKSIDE_TEST_PROGRAMS ${name})
endfunction()

# blockside_bench(NAME SOURCES ... DEPS ...): a Google Benchmark executable.
function(blockside_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE BLOCKSIDE_CONTENT_DIR="${BLOCKSIDE_CONTENT_DIR}")
  blockside_warnings(${name})
endfunction()

# Adds every immediate subfolder of the current folder that has a CMakeLists.txt,
# so that each module owns its own build file.
function(blockside_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# blockside_skipped_test(NAME REASON): a test that this build cannot run, listed by ctest as
# skipped with the reason, so that it is seen missing rather than silently gone.
function(blockside_skipped_test name reason)
  add_test(NAME ${name} COMMAND sh -c "echo \"skipped: $1\"; exit 77" skip "${reason}")
  set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
endfunction()
