# How the modules and test programs compile quickly: unity batches and precompiled headers.
#
# Unity batches: a module or test program compiles as a few files that each include up to
# APP_UNITY_BATCH of its sources, so the headers, templates and inline code they share are
# compiled once a batch instead of once a file (a third of the compile time). The sources of
# one target therefore share a namespace scope: names in anonymous namespaces must differ
# between the files of a folder (share a helper through a header instead of copying it), or
# the file is marked SKIP_UNITY_BUILD_INCLUSION. -DAPP_UNITY=OFF compiles file by file.
option(APP_UNITY "Compile modules and test programs in unity batches" ON)
set(APP_UNITY_BATCH 8 CACHE STRING "Sources in one unity batch")

# Precompiled headers: much of a translation unit's compile time here is parsing the
# standard library and nlohmann/json (about 140 000 lines in nearly every file). Three
# carriers precompile them once per build folder, one for the libraries, one (with
# GoogleTest) for the test programs and one for the build-time tools, and every module,
# test program and tool reuses its own.
#
# GCC accepts a precompiled header only where the macros it uses are defined alike and the
# optimisation level matches (a different non-zero -O level can even crash the compiler),
# so a consumer must build with the flags of its carrier: keep per-file -O options out of
# the modules (or mark such files SKIP_PRECOMPILE_HEADERS). A consumer whose flags differ
# gets a -Winvalid-pch warning and parses the headers itself.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT APP_FUZZ)
  set(_app_pch_default ON)
else()
  set(_app_pch_default OFF)
endif()
# The compile options of the build-time tools (app_tool below).
set(APP_TOOL_FLAGS -O2 -fno-sanitize=all)
option(APP_PCH "Precompile the standard, json and test headers shared by every target" ${_app_pch_default})

if(APP_PCH)
  # Threads (-pthread) and SDL (-D_REENTRANT) define _REENTRANT, which the C library's
  # headers read; defined everywhere, every file can take the same precompiled header.
  add_compile_definitions(_REENTRANT)

  set(APP_PCH_HEADERS
    <algorithm> <array> <atomic> <cctype> <cerrno> <chrono> <cmath> <condition_variable>
    <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <ctime> <deque> <filesystem> <fstream>
    <functional> <iterator> <limits> <map> <memory> <mutex> <numbers> <optional> <random>
    <set> <span> <sstream> <stdexcept> <string> <string_view> <system_error> <thread>
    <unordered_map> <utility> <vector> <nlohmann/json.hpp>)

  add_library(app_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/pch_carrier.cpp)
  target_link_libraries(app_pch PRIVATE app_warnings nlohmann_json::nlohmann_json)
  target_precompile_headers(app_pch PRIVATE ${APP_PCH_HEADERS})

  # The build-time tools (artgen and its libraries) are optimised and never sanitized.
  add_library(app_tool_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/pch_carrier.cpp)
  target_link_libraries(app_tool_pch PRIVATE app_warnings nlohmann_json::nlohmann_json)
  target_compile_options(app_tool_pch PRIVATE ${APP_TOOL_FLAGS})
  target_precompile_headers(app_tool_pch PRIVATE ${APP_PCH_HEADERS})

  if(APP_BUILD_TESTS)
    # The test programs build at -O0 (see app_test) and see GoogleTest's configuration.
    add_library(app_test_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/pch_carrier.cpp)
    target_link_libraries(app_test_pch PRIVATE app_warnings nlohmann_json::nlohmann_json GTest::gtest)
    target_compile_options(app_test_pch PRIVATE -O0)
    target_precompile_headers(app_test_pch PRIVATE ${APP_PCH_HEADERS} <gtest/gtest.h>)
  endif()
endif()

# app_tool(TARGET): a build-time tool or its library, optimised and without sanitizers so a
# full generation stays fast, reusing the tools' precompiled headers (no unity batches: the
# generators' files are many and small, and often added).
function(app_tool target)
  target_compile_options(${target} PRIVATE ${APP_TOOL_FLAGS})
  if(TARGET app_tool_pch)
    target_precompile_headers(${target} REUSE_FROM app_tool_pch)
    target_compile_options(${target} PRIVATE -Wno-error=invalid-pch)
  endif()
endfunction()

# app_fast_build(TARGET [TEST]): TARGET compiles in unity batches and reuses the libraries'
# (or with TEST the test programs') precompiled headers, as far as APP_UNITY and APP_PCH say.
function(app_fast_build target)
  if(APP_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${APP_UNITY_BATCH})
  endif()
  if(NOT APP_PCH)
    return()
  endif()
  if("TEST" IN_LIST ARGN)
    target_precompile_headers(${target} REUSE_FROM app_test_pch)
  else()
    target_precompile_headers(${target} REUSE_FROM app_pch)
  endif()
  # A consumer whose flags drift from its carrier's still builds (and says so).
  target_compile_options(${target} PRIVATE -Wno-error=invalid-pch)
endfunction()
