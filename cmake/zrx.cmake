# Shared helpers of the build.

# TinyXML: compiled from the patched Debian sources, for the cross target
# and natively alike, so that the native builds under the sanitizers see
# the parser's own reads too.
function(zrx_add_tinyxml)
  if(NOT EXISTS ${TINYXML_DIR}/tinyxml.h)
    message(FATAL_ERROR "TinyXML sources not found in ${TINYXML_DIR}; run scripts/setup.sh")
  endif()
  add_library(tinyxml STATIC
    ${TINYXML_DIR}/tinyxml.cpp ${TINYXML_DIR}/tinyxmlerror.cpp
    ${TINYXML_DIR}/tinyxmlparser.cpp ${TINYXML_DIR}/tinystr.cpp)
  target_include_directories(tinyxml SYSTEM PUBLIC ${TINYXML_DIR})
  target_compile_definitions(tinyxml PUBLIC TIXML_USE_STL)
  target_compile_options(tinyxml PRIVATE -w)
  # Under the sanitizers but without the fuzzer's coverage: the fuzzer
  # steers by the project's own code, and the parser runs faster.
  if(ZRX_FUZZ)
    target_compile_options(tinyxml PRIVATE -fno-sanitize=fuzzer-no-link)
  endif()
endfunction()

# GoogleTest, built from the sources Debian ships.
function(zrx_add_gtest)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  add_subdirectory(${GTEST_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endfunction()

# zrx_add_test(NAME sources... LIBS libs...): one GoogleTest executable, one
# ctest entry (run under the emulator in the cross build).
function(zrx_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "LIBS" ${ARGN})
  add_executable(${name} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/common)
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "ZRX_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data")
  # Tests with the host stand-in share the host's registry key (the Wine
  # prefix has one HKEY_CURRENT_USER): they run one at a time.
  if("zrx_host" IN_LIST T_LIBS)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK host_registry)
  endif()
endfunction()
