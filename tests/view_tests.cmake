# `scenc view`: the page's content, run as a user runs it; the page, and
# `scenc serve` with it, in a real browser: headless Chromium driven through
# chromedriver (skipped when the set-up script has not installed them).
add_executable(scen_view_tests scenc_view_test.cc)
target_link_libraries(scen_view_tests PRIVATE scen_core GTest::gtest_main nlohmann_json::nlohmann_json)
scen_test_esegue(scen_view_tests scenc)
gtest_discover_tests(scen_view_tests DISCOVERY_MODE PRE_TEST)

foreach(modo view serve)
  add_test(NAME scenc_${modo}_browser
           COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/view_browser_test.py ${modo} $<TARGET_FILE:scenc>)
  set_tests_properties(scenc_${modo}_browser PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77)
endforeach()
# The server must close cleanly within its half second of grace after
# SIGTERM, which a sanitized build on a machine busy with other tests can
# miss: it runs alone.
set_tests_properties(scenc_serve_browser PROPERTIES RUN_SERIAL TRUE)
if(TARGET scen_make_line)
  add_test(NAME scenc_view_long_line_browser
           COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/view_browser_test.py long $<TARGET_FILE:scenc>
                   $<TARGET_FILE:scen_make_line>)
  set_tests_properties(scenc_view_long_line_browser PROPERTIES TIMEOUT 180 SKIP_RETURN_CODE 77)
endif()

# `scenc serve` and `scenc lsp` against hostile folders and clients. The
# language server's memory bound is not measured under AddressSanitizer,
# whose shadow memory and quarantine of freed blocks add several times the
# program's own.
set(hostile_modes serve lsp)
if(NOT SCEN_SANITIZE)
  list(APPEND hostile_modes lsp-memory)
endif()
foreach(modo IN LISTS hostile_modes)
  add_test(NAME scenc_${modo}_hostile
           COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/hostile_server_test.py ${modo} $<TARGET_FILE:scenc>)
  set_tests_properties(scenc_${modo}_hostile PROPERTIES TIMEOUT 60)
endforeach()

# The server's answers to requests, without sockets.
if(TARGET scen_serve_routes)
  add_executable(scen_serve_routes_tests serve_routes_test.cc)
  target_link_libraries(scen_serve_routes_tests PRIVATE scen_serve_routes GTest::gtest_main)
  gtest_discover_tests(scen_serve_routes_tests DISCOVERY_MODE PRE_TEST)
endif()
