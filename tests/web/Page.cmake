# The page itself, as released (package_web), walked in headless Chromium by a driver
# built for this machine, with Debian's Qt.
include(ExternalProject)
ExternalProject_Add(web_drivers
  SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/web/host
  BINARY_DIR ${CMAKE_CURRENT_BINARY_DIR}/drivers
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DTORO_WEB_FOLDER=${TORO_WEB_DIR}
  BUILD_ALWAYS ON
  INSTALL_COMMAND "")
add_dependencies(web_drivers package_web)
add_test(NAME test_walk_web COMMAND ${CMAKE_CURRENT_BINARY_DIR}/drivers/test_walk_web)
set_tests_properties(test_walk_web PROPERTIES TIMEOUT 600 RUN_SERIAL ON)
