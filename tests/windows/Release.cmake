# The Windows release itself: the program's file, its installer, and the
# program walked under Wine as a person would.
# The stripped program the zip holds, and the installer.
set(TORO_STAGED ${CMAKE_BINARY_DIR}/stage/toro.exe)
toro_skipped_without(windows_program wrestool)
if(NOT TORO_SKIPPED)
  add_test(NAME windows_program COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/check-program ${CMAKE_OBJDUMP}
                                        ${PROJECT_VERSION} ${TORO_STAGED} ${TORO_SETUP})
  set_tests_properties(windows_program PROPERTIES TIMEOUT 60)
endif()

# The drivers, built for this machine. They walk the very toro.exe that the zip
# and the installer hold.
include(ExternalProject)
ExternalProject_Add(windows_drivers
  SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/windows/host
  BINARY_DIR ${CMAKE_CURRENT_BINARY_DIR}/drivers
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DTORO_WINDOWS_PROGRAM=${TORO_STAGED} -DTORO_WINDOWS_SETUP=${TORO_SETUP}
  BUILD_ALWAYS ON
  INSTALL_COMMAND "")
add_dependencies(windows_drivers package_windows)
foreach(test test_walk_windows test_installer)
  add_test(NAME ${test} COMMAND ${CMAKE_CURRENT_BINARY_DIR}/drivers/${test})
  # Each makes Wine prefixes of its own.
  set_tests_properties(${test} PROPERTIES TIMEOUT 600 RUN_SERIAL ON ENVIRONMENT "${TORO_WINE_QUIET}")
endforeach()
# The walk draws the Linux program's faces itself, off any screen (Wine passes
# no QT_ variable to the Windows program).
set_tests_properties(test_walk_windows PROPERTIES ENVIRONMENT "${TORO_WINE_QUIET};QT_QPA_PLATFORM=offscreen")
