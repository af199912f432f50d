# The page itself, as released (package_web), walked in Chromium and in Firefox
# by a driver built for this machine, with Debian's Qt: one test for each browser.
include(ExternalProject)
ExternalProject_Add(web_drivers
  SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/web/host
  BINARY_DIR ${CMAKE_CURRENT_BINARY_DIR}/drivers
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DTORO_WEB_FOLDER=${TORO_WEB_DIR}
  BUILD_ALWAYS ON
  INSTALL_COMMAND "")
add_dependencies(web_drivers package_web)
foreach(browser chromium firefox)
  add_test(NAME test_walk_web_${browser} COMMAND ${CMAKE_CURRENT_BINARY_DIR}/drivers/test_walk_web)
  set_tests_properties(test_walk_web_${browser} PROPERTIES ENVIRONMENT TORO_BROWSER=${browser} TIMEOUT 1200 RUN_SERIAL ON)
endforeach()
