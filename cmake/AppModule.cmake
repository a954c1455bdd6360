# app_module(NAME SOURCES... [PUBLIC deps...] [PRIVATE deps...])
# One folder = one static library; the include root is the source root so that
# headers are reached as "engine/display/node.h", "play/puzzle_scene.h", ...
function(app_module name)
  cmake_parse_arguments(M "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  add_library(${name} STATIC ${M_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${M_PUBLIC} PRIVATE app_warnings ${M_PRIVATE})
  app_fast_build(${name})
endfunction()

# app_test(NAME SOURCES... LIBS...): one gtest executable, tests discovered by CTest.
# Every test program gets tests/support/test_defaults.cpp: headless SDL drivers, the
# generated assets folder in APP_ASSETS, and the leak checker's system-library suppressions.
function(app_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  # Those two files are the same for every program: compiled once.
  if(NOT TARGET app_test_defaults)
    add_library(app_test_defaults OBJECT ${PROJECT_SOURCE_DIR}/tests/support/test_defaults.cpp
      ${PROJECT_SOURCE_DIR}/app/sanitizer_defaults.cpp)
    target_link_libraries(app_test_defaults PRIVATE app_warnings)
    target_compile_definitions(app_test_defaults PRIVATE APP_ASSETS_DIR="${APP_ASSETS_DIR}")
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE app_warnings app_test_defaults ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE APP_ASSETS_DIR="${APP_ASSETS_DIR}")
  # Test code itself needs no optimiser: it compiles faster and the sanitizers see more.
  target_compile_options(${name} PRIVATE -O0)
  app_fast_build(${name} TEST)
  add_dependencies(${name} assets)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60)
endfunction()

# e2e_test(NAME SCRIPT RC [FILES f...] [ERR regex] [OUT regex] [CHECKS c...] [EXTRA args...]):
# runs the tangram binary headless with SCRIPT (relative to the calling folder) in a scratch
# folder and checks its exit status, its stderr/stdout, the files it wrote there and the facts
# its dumps and screenshots show (CHECKS, see tests/e2e/check_run.py).
function(e2e_test name script rc)
  cmake_parse_arguments(E "" "ERR;OUT" "FILES;CHECKS;EXTRA" ${ARGN})
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${name})
  set(args --headless --resources ${CMAKE_BINARY_DIR} --documents ${work}/documents --temp ${work}/temp
      --script ${CMAKE_CURRENT_SOURCE_DIR}/${script} ${E_EXTRA})
  # Lists travel to the runner joined by '|' (a ';' would split the argument).
  string(REPLACE ";" "|" args "${args}")
  string(REPLACE ";" "|" files "${E_FILES}")
  string(REPLACE ";" "|" checks "${E_CHECKS}")
  set(defs -DTANGRAM=$<TARGET_FILE:tangram> -DARGS=${args} -DWORKDIR=${work} -DEXPECT_RC=${rc} -DEXPECT_FILES=${files}
      -DCHECKS=${checks} -DCHECKER=${PROJECT_SOURCE_DIR}/tests/e2e/check_run.py -DASSETS=${PROJECT_SOURCE_DIR}/assets)
  if(E_ERR)
    list(APPEND defs -DEXPECT_ERR=${E_ERR})
  endif()
  if(E_OUT)
    list(APPEND defs -DEXPECT_OUT=${E_OUT})
  endif()
  add_test(NAME e2e.${name} COMMAND ${CMAKE_COMMAND} ${defs} -P ${PROJECT_SOURCE_DIR}/tests/e2e/run_tangram.cmake)
  # The binary carries its own leak-check suppressions; SDL runs on its dummy drivers.
  set_tests_properties(e2e.${name} PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
endfunction()
