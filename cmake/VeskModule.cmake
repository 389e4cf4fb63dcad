# vesk_module(NAME DIR <dir> [DEPS ...] [EXCLUDE <subdir> ...])
#   One static library per source folder; every .cpp below DIR (recursively) belongs to it, so
#   adding a file needs no edit here, except below the EXCLUDE subfolders (libraries of their
#   own). A folder without sources yet is an INTERFACE library.
function(vesk_glob_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
  foreach(sub ${ARGN})
    list(FILTER found EXCLUDE REGEX "^${dir}/${sub}/")
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(vesk_module name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;EXCLUDE" ${ARGN})
  vesk_glob_sources(sources ${ARG_DIR} ${ARG_EXCLUDE})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    target_compile_definitions(${name} PUBLIC VESK_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets")
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    target_compile_definitions(${name} INTERFACE VESK_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets")
  endif()
endfunction()

# vesk_tests(NAME DIR <dir> [LIBS ...] [EXCLUDE <subdir> ...] [SEEDED] [REALTIME <filter>])
#   One GoogleTest binary per test folder; every .cpp below DIR belongs to it but those below
#   the EXCLUDE subfolders. SEEDED: its tests serve the shared seeded data root, so they wait for
#   the fixture that makes it (tests/support/SharedSeed.h). REALTIME: the tests matching the
#   GoogleTest filter play media on the real clock; they hold the lock "realtime_playback", so
#   no two of them share the machine at once.
function(vesk_tests name)
  cmake_parse_arguments(ARG "SEEDED" "DIR;REALTIME" "LIBS;EXCLUDE" ${ARGN})
  vesk_glob_sources(sources ${ARG_DIR} ${ARG_EXCLUDE})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE VESK_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
                                             VESK_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  set(properties TIMEOUT 300)
  if(ARG_SEEDED)
    target_link_libraries(${name} PRIVATE test_support_server)
    list(APPEND properties FIXTURES_REQUIRED seeded_server)
  endif()
  if(ARG_REALTIME)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "-${ARG_REALTIME}"
                         PROPERTIES ${properties})
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "${ARG_REALTIME}"
                         PROPERTIES ${properties} RESOURCE_LOCK realtime_playback)
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
  endif()
endfunction()

# vesk_fuzz_target(NAME SOURCE <file> [LIBS ...])
#   With VESK_FUZZ: a libFuzzer binary. Otherwise: the same entry point linked with a replay
#   driver and a CTest case that runs it over fuzz/corpus/NAME, so CI replays every corpus.
function(vesk_fuzz_target name)
  cmake_parse_arguments(ARG "" "SOURCE" "LIBS" ${ARGN})
  if(VESK_FUZZ)
    add_executable(fuzz_${name} ${ARG_SOURCE})
    target_link_libraries(fuzz_${name} PRIVATE ${ARG_LIBS})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  elseif(VESK_BUILD_TESTS)
    add_executable(replay_${name} ${ARG_SOURCE} ${CMAKE_SOURCE_DIR}/fuzz/replay_main.cpp)
    target_link_libraries(replay_${name} PRIVATE ${ARG_LIBS})
    add_test(NAME fuzz_replay.${name}
             COMMAND replay_${name} ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
  endif()
endfunction()
