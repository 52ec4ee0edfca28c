# The browser test of the web build (tests/web/browser_test.py). It plays build/web/, which
# scripts/web builds (scripts/test does so on CI), and counts as skipped when that build,
# chromium or selenium is missing. Debian's python has selenium; a python of one's own may not.
find_program(LANCERS_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT LANCERS_SYSTEM_PYTHON)
  find_program(LANCERS_SYSTEM_PYTHON python3)
endif()
if(LANCERS_SYSTEM_PYTHON)
  add_test(NAME WebBrowser.PhoneAndDesktop
           COMMAND ${LANCERS_SYSTEM_PYTHON} ${CMAKE_SOURCE_DIR}/tests/web/browser_test.py
                   --web-dir ${CMAKE_SOURCE_DIR}/build/web
                   --shots ${CMAKE_BINARY_DIR}/web-test)
  # The frame times it prints are for reading, not checked: it may share the cores.
  set_tests_properties(WebBrowser.PhoneAndDesktop PROPERTIES
    SKIP_RETURN_CODE 77 TIMEOUT 600)
endif()
