# verse_style(<style> PROGRAM <name> MAIN <main.cc> SOURCES <files...>
#             [TESTS <files...>] [BENCH <files...>])
#
# Compiles styles/<style>/words.txt into the table <style>::words(), builds
# the style's library <style>_style (SOURCES + the table), the program
# build/bin/<name>, the test binary <style>_tests (GoogleTest; WORDS_TXT and
# PROGRAM_PATH are defined for it) and the benchmark <style>_bench.
function(verse_style style)
  cmake_parse_arguments(V "" "PROGRAM;MAIN" "SOURCES;TESTS;BENCH" ${ARGN})
  set(words ${CMAKE_CURRENT_SOURCE_DIR}/words.txt)
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/${style}_words.cc)
  add_custom_command(
    OUTPUT ${generated}
    COMMAND wordc ${words} ${generated} ${style}
    DEPENDS wordc ${words}
    COMMENT "Compiling the ${style} word table"
    VERBATIM)
  add_library(${style}_style STATIC ${V_SOURCES} ${generated})
  target_link_libraries(${style}_style PUBLIC verse_shell verse_styles_common)
  add_executable(${V_PROGRAM} ${V_MAIN})
  target_link_libraries(${V_PROGRAM} PRIVATE ${style}_style)
  if(VERSE_TESTS AND V_TESTS)
    add_executable(${style}_tests ${V_TESTS})
    target_link_libraries(${style}_tests PRIVATE ${style}_style verse_testing GTest::gtest_main)
    target_compile_definitions(${style}_tests PRIVATE
      WORDS_TXT="${words}" PROGRAM_PATH="$<TARGET_FILE:${V_PROGRAM}>")
    add_dependencies(${style}_tests ${V_PROGRAM})
    gtest_discover_tests(${style}_tests DISCOVERY_MODE PRE_TEST
      PROPERTIES LABELS "${style}")
  endif()
  if(VERSE_BENCH AND V_BENCH)
    add_executable(${style}_bench ${V_BENCH})
    target_link_libraries(${style}_bench PRIVATE ${style}_style verse_testing benchmark::benchmark_main)
  endif()
endfunction()
