# The Windows release itself: the program's file, its installer, and the
# program walked under Wine as a person would.
add_test(NAME windows_program COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/check-program ${CMAKE_OBJDUMP}
                                      $<TARGET_FILE:toro>)
set_tests_properties(windows_program PROPERTIES TIMEOUT 60)
