# citrus_module(NAME DIR [DEPS ...] [PRIVATE_DEPS ...]): an object library made of every
# .cpp file under DIR. Each module is its own library so one folder's unfinished work never
# blocks another folder's build and tests. Object libraries keep every registered component
# type in the binary; a target that links modules must name each one it needs (their objects
# are not passed on transitively, only their include paths and dependencies).
function(citrus_module name dir)
  cmake_parse_arguments(M "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    set(stub "${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp")
    file(WRITE "${stub}" "// ${name} has no sources yet\n")
    set(sources "${stub}")
  endif()
  add_library(${name} OBJECT ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
endfunction()

# citrus_test(NAME DIR [GAME_BINARY] LIBS...): one GoogleTest executable per test folder, with
# the given modules linked in.
# GAME_BINARY makes the test wait for citrus-brawl and tells it where the binary is.
function(citrus_test name dir)
  cmake_parse_arguments(T "GAME_BINARY" "" "" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    CITRUS_CONTENT_DIR="${CITRUS_CONTENT_DIR}"
    CITRUS_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  if(T_GAME_BINARY)
    add_dependencies(${name} citrus-brawl)
    target_compile_definitions(${name} PRIVATE CITRUS_GAME_BINARY="$<TARGET_FILE:citrus-brawl>")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
