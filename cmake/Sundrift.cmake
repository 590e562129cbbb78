# Helpers shared by every library folder.
#
# sundrift_library(<target> [DEPS <targets>...] [TEST_DEPS <targets>...])
#   A static library from the .cpp files of the calling folder (an interface
#   library when it has headers only), and, when the
#   folder has *_test.cpp files, a test binary <target>_tests from them,
#   registered with CTest under the label "unit". Tests of concurrent use go in
#   *_race_test.cpp files: their binary <target>_race_tests carries the label
#   "race" instead, which the ThreadSanitizer build runs (every build runs all).

# sundrift_add_subdirectories(<folders>...)
#   add_subdirectory for each folder in turn. A listed folder without a
#   CMakeLists.txt stops the configure step, naming it: a library that is
#   listed but missing must not leave the build quietly without it.
function(sundrift_add_subdirectories)
  foreach(dir IN LISTS ARGN)
    if(NOT EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
      message(FATAL_ERROR "listed folder ${CMAKE_CURRENT_SOURCE_DIR}/${dir} has no CMakeLists.txt")
    endif()
    add_subdirectory(${dir})
  endforeach()
endfunction()

function(sundrift_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  list(FILTER sources EXCLUDE REGEX "_(test|bench)\\.cpp$")
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    # A folder of headers only.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY SUNDRIFT_ALL_TARGETS ${target})

  if(NOT SUNDRIFT_BUILD_TESTS)
    return()
  endif()
  file(GLOB tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp")
  set(race_tests ${tests})
  list(FILTER tests EXCLUDE REGEX "_race_test\\.cpp$")
  list(FILTER race_tests INCLUDE REGEX "_race_test\\.cpp$")
  if(tests)
    sundrift_test_binary(${target}_tests "unit" ${target} "${ARG_TEST_DEPS}" ${tests})
  endif()
  if(race_tests)
    sundrift_test_binary(${target}_race_tests "race" ${target} "${ARG_TEST_DEPS}" ${race_tests})
  endif()
endfunction()

function(sundrift_test_binary binary label target deps)
  add_executable(${binary} ${ARGN})
  target_link_libraries(${binary} PRIVATE ${target} ${deps} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${binary} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${label})
endfunction()
