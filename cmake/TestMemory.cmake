# The tests run side by side, as many as ctest is given cores for, but some
# take far more memory than others (a widget test 60 MB natively, 560 MB under
# the sanitizers, 190 MB under Node). Each test that runs beside others says
# how much it takes, as a ctest resource "memory" in MB, and ctest starts no
# more at once than this machine's memory holds. The memory is read when the
# build is configured, into the resource file ctest reads from the build.

include(${CMAKE_CURRENT_LIST_DIR}/AvailableMemory.cmake)
toro_available_memory(TORO_AVAILABLE_MEMORY)
message(STATUS "Memory for the tests: ${TORO_AVAILABLE_MEMORY} MB")
set(CTEST_RESOURCE_SPEC_FILE ${CMAKE_BINARY_DIR}/test-memory.json)
file(WRITE ${CTEST_RESOURCE_SPEC_FILE}
  "{\"version\": {\"major\": 1, \"minor\": 0}, \"local\": [{\"memory\": [{\"id\": \"0\", \"slots\": ${TORO_AVAILABLE_MEMORY}}]}]}\n")

# toro_test_memory(TEST MB): TEST takes up to MB of memory. On a machine with
# less, it still runs, alone.
function(toro_test_memory test mb)
  if(mb GREATER TORO_AVAILABLE_MEMORY)
    set(mb ${TORO_AVAILABLE_MEMORY})
  endif()
  set_tests_properties(${test} PROPERTIES RESOURCE_GROUPS memory:${mb})
endfunction()
