# The tests run side by side, as many as ctest is given cores for, but some
# take far more memory than others (a widget test 60 MB natively, 560 MB under
# the sanitizers, 190 MB under Node). Each test that runs beside others says
# how much it takes, as a ctest resource "memory" in MB, and ctest starts no
# more at once than this machine's memory holds. The memory is read when the
# build is configured, into the resource file ctest reads from the build.

# toro_available_memory(OUT): the memory the tests may take, in MB: what the
# kernel reckons available, or less where the control group the build runs in
# (a container's, a CI runner's, a systemd scope's) leaves less room.
function(toro_available_memory out)
  file(STRINGS /proc/meminfo available REGEX "^MemAvailable:")
  string(REGEX MATCH "[0-9]+" kb "${available}")
  math(EXPR room "${kb} / 1024")
  file(STRINGS /proc/self/cgroup groups)
  foreach(group ${groups})
    set(dirs)
    if(group MATCHES "^0::(/.*)$")
      # The unified hierarchy: each group up to the root may have its own limit.
      set(dir /sys/fs/cgroup${CMAKE_MATCH_1})
      while(dir MATCHES "^/sys/fs/cgroup")
        list(APPEND dirs ${dir})
        get_filename_component(dir ${dir} DIRECTORY)
      endwhile()
      set(limit_file memory.max)
      set(usage_file memory.current)
      set(cache_stat inactive_file)
    elseif(group MATCHES "^[0-9]+:([^:]*,)?memory(,[^:]*)?:(/.*)$")
      # The memory controller's own hierarchy, whose statistics give the
      # limit in force from the groups above.
      set(dirs /sys/fs/cgroup/memory${CMAKE_MATCH_3})
      set(limit_file memory.limit_in_bytes)
      set(usage_file memory.usage_in_bytes)
      set(cache_stat total_inactive_file)
    endif()
    foreach(dir ${dirs})
      if(NOT EXISTS ${dir}/${limit_file} OR NOT EXISTS ${dir}/${usage_file})
        continue()
      endif()
      file(READ ${dir}/${limit_file} limit)
      set(cache 0)
      if(EXISTS ${dir}/memory.stat)
        file(STRINGS ${dir}/memory.stat stat REGEX "^(hierarchical_memory_limit|${cache_stat}) ")
        foreach(line ${stat})
          if(line MATCHES "^hierarchical_memory_limit ([0-9]+)")
            set(limit ${CMAKE_MATCH_1})
          elseif(line MATCHES " ([0-9]+)$")
            set(cache ${CMAKE_MATCH_1})
          endif()
        endforeach()
      endif()
      # No limit here ("max").
      if(NOT limit MATCHES "^([0-9]+)")
        continue()
      endif()
      set(limit ${CMAKE_MATCH_1})
      file(READ ${dir}/${usage_file} usage)
      string(STRIP "${usage}" usage)
      # What the group holds of files read a while ago, the kernel gives back first.
      math(EXPR group_room "${limit} / 1048576 - ${usage} / 1048576 + ${cache} / 1048576")
      if(group_room LESS room)
        set(room ${group_room})
      endif()
    endforeach()
  endforeach()
  set(${out} ${room} PARENT_SCOPE)
endfunction()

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
