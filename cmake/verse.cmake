# verse_style(<style> PROGRAM <name> MAIN <main.cc> SOURCES <files...>
#             [LIBS <libraries...>] [TESTS <files...>] [SMOKE <script>])
#
# Compiles styles/<style>/words.txt into the table <style>::words(), builds
# the style's library <style>_style (SOURCES + the table, over the shell and
# LIBS), the program bin/<name> (installed into bin/), the test binary
# <style>_tests (GoogleTest; WORDS_TXT names the table's source for it) and
# the smoke test <style>_smoke: `bash <script> <program>` on a real
# terminal, which skips with status 77 where its tools are missing.
function(verse_style style)
  cmake_parse_arguments(V "" "PROGRAM;MAIN;SMOKE" "SOURCES;LIBS;TESTS" ${ARGN})
  set(words ${CMAKE_CURRENT_SOURCE_DIR}/words.txt)
  if(NOT EXISTS ${words})
    message(FATAL_ERROR "The ${style} style has no word table: ${words} is missing")
  endif()
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/${style}_words.cc)
  add_custom_command(
    OUTPUT ${generated}
    COMMAND wordc ${words} ${generated} ${style}
    DEPENDS wordc ${words}
    COMMENT "Compiling the ${style} word table"
    VERBATIM)
  add_library(${style}_style STATIC ${V_SOURCES} ${generated})
  target_link_libraries(${style}_style PUBLIC verse_shell ${V_LIBS})
  add_executable(${V_PROGRAM} ${V_MAIN})
  target_link_libraries(${V_PROGRAM} PRIVATE ${style}_style)
  install(TARGETS ${V_PROGRAM} RUNTIME DESTINATION bin)
  if(VERSE_TESTS AND V_TESTS)
    add_executable(${style}_tests ${V_TESTS})
    target_link_libraries(${style}_tests PRIVATE ${style}_style verse_testing GTest::gtest_main)
    target_compile_definitions(${style}_tests PRIVATE WORDS_TXT="${words}")
    gtest_discover_tests(${style}_tests DISCOVERY_MODE PRE_TEST PROPERTIES LABELS "${style}")
  endif()
  if(VERSE_TESTS AND V_SMOKE)
    add_test(NAME ${style}_smoke
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/${V_SMOKE} $<TARGET_FILE:${V_PROGRAM}>)
    set_tests_properties(${style}_smoke PROPERTIES LABELS "${style};e2e" SKIP_RETURN_CODE 77 TIMEOUT 120)
  endif()
endfunction()
