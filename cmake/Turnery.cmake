# turnery_library(NAME DIR [DEPS ...]): a static library of every .cpp under DIR.
function(turnery_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    # Headers only (so far): an empty unit keeps it an ordinary library.
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    if(NOT EXISTS ${stub})
      file(WRITE ${stub} "// no sources yet\n")
    endif()
    set(srcs ${stub})
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC turnery_flags ${ARG_DEPS})
endfunction()

# turnery_test(NAME [SOURCES ...] [DEPS ...]): a GoogleTest program registered with ctest.
# Without SOURCES it takes every .cpp in the calling folder. Every test links the shared fixtures
# (tests/support: temporary folders, program runs, the captured log, fixed-clock frames).
function(turnery_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT ARG_SOURCES)
    return()  # a test folder with nothing in it yet
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE turnery_flags ${ARG_DEPS} turnery_test_support GTest::gmock GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    TURNERY_SOURCE_DIR="${PROJECT_SOURCE_DIR}" TURNERY_BINARY_DIR="${CMAKE_BINARY_DIR}")
  include(GoogleTest)
  # Interface files are checked strictly in every test (and in every game a test starts): a fault in a
  # layout or the style sheet stops the run with exit code 1.
  set(props ENVIRONMENT "ALSOFT_DRIVERS=null" ENVIRONMENT_MODIFICATION "TURNERY_STRICT_UI=set:1")
  if(ARG_LABELS)
    list(APPEND props LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ${props})
endfunction()

# turnery_bench(NAME SOURCES ... DEPS ...): a Google Benchmark program under build/<preset>/bench.
function(turnery_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/bench)
  target_link_libraries(${name} PRIVATE turnery_flags ${ARG_DEPS} benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_compile_definitions(${name} PRIVATE
    TURNERY_SOURCE_DIR="${PROJECT_SOURCE_DIR}" TURNERY_BINARY_DIR="${CMAKE_BINARY_DIR}")
endfunction()
