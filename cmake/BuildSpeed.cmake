# How the tree builds fast: one precompiled header of the heavy outside
# headers for the client and one for the tests, each compiled once and
# reused by every target of its kind; the tests compiled for building speed;
# lld and split debug information for the links.

include(CheckLinkerFlag)
include(${CMAKE_CURRENT_LIST_DIR}/AllTargets.cmake)

# Tests are compiled for speed of building; the client as configured. Under
# the sanitizers the tests' own code takes -O0, which halves its compile time
# there (the client's code keeps -O1). At -O1 GCC 12 reports string
# concatenations and copies inside libstdc++ as out of bounds, a false report.
if(QZV_SANITIZE)
  set(QZV_TEST_COMPILE_OPTIONS -O0 -g1)
else()
  set(QZV_TEST_COMPILE_OPTIONS -O1 -g1 -Wno-array-bounds -Wno-stringop-overflow)
endif()

check_linker_flag(CXX -fuse-ld=lld QZV_HAVE_LLD)
if(QZV_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()
# Debug information stays in .dwo files beside the objects: the archives and
# the links carry none of it.
add_compile_options(-gsplit-dwarf)

set(QZV_CLIENT_PCH_HEADERS
  <algorithm> <any> <array> <atomic> <chrono> <condition_variable> <cstdint> <deque> <filesystem>
  <fstream> <functional> <iomanip> <iostream> <map> <memory> <mutex> <optional> <ranges> <regex>
  <set> <sstream> <string> <string_view> <thread> <tuple> <unordered_map> <unordered_set>
  <utility> <variant> <vector> <nlohmann/json.hpp>)
set(QZV_TEST_PCH_HEADERS ${QZV_CLIENT_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)

file(WRITE ${CMAKE_BINARY_DIR}/qzv_pch_anchor.cpp "// Compiles the precompiled header once.\n")

# qzv_add_pch(NAME HEADERS... [LIBS...]): the target that owns a precompiled
# header, compiled with the flags of the targets reusing it.
function(qzv_add_pch name)
  cmake_parse_arguments(P "" "" "HEADERS;LIBS" ${ARGN})
  add_library(${name} OBJECT ${CMAKE_BINARY_DIR}/qzv_pch_anchor.cpp)
  target_precompile_headers(${name} PRIVATE ${P_HEADERS})
  target_link_libraries(${name} PRIVATE ${P_LIBS})
endfunction()

# Gives every C++ target below the root the precompiled header of its kind:
# the tests' for targets under tests/, the client's for the rest. Called at
# the end of the root CMakeLists, once every target is defined.
function(qzv_reuse_precompiled_headers)
  qzv_all_targets(${CMAKE_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    if(target MATCHES "^qzv_(test_)?pch$")
      continue()
    endif()
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    if(NOT sources)
      continue()
    endif()
    get_target_property(source_dir ${target} SOURCE_DIR)
    if(source_dir MATCHES "^${CMAKE_SOURCE_DIR}/tests(/|$)")
      target_precompile_headers(${target} REUSE_FROM qzv_test_pch)
    else()
      target_precompile_headers(${target} REUSE_FROM qzv_pch)
    endif()
  endforeach()
endfunction()
