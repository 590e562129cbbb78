# Helpers shared by every library folder.
#
# sundrift_library(<target> [DEPS <targets>...])
#   A static library from the .cpp files of the calling folder (tests excluded).
#   The target is remembered under the library named by SUNDRIFT_LIBRARY so that
#   sundrift_tests() can link every target of one library into its test binary.
#
# sundrift_tests(<binary> [DEPS <targets>...])
#   One test binary from every *_test.cpp below the calling folder.

function(sundrift_add_existing_subdirectories)
  foreach(dir IN LISTS ARGN)
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

function(sundrift_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  list(FILTER sources EXCLUDE REGEX "_test\\.cpp$")
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  if(NOT SUNDRIFT_LIBRARY)
    message(FATAL_ERROR "sundrift_library(${target}) outside a library folder")
  endif()
  set_property(GLOBAL APPEND PROPERTY "SUNDRIFT_TARGETS_${SUNDRIFT_LIBRARY}" ${target})
  set_property(GLOBAL APPEND PROPERTY SUNDRIFT_ALL_TARGETS ${target})
endfunction()

function(sundrift_tests binary)
  if(NOT SUNDRIFT_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp")
  if(NOT sources)
    return()
  endif()
  get_property(targets GLOBAL PROPERTY "SUNDRIFT_TARGETS_${SUNDRIFT_LIBRARY}")
  add_executable(${binary} ${sources})
  target_link_libraries(${binary} PRIVATE ${targets} ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${binary} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
endfunction()
