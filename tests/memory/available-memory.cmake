# The memory the tests may take, read from made-up /proc and /sys trees under
# WORK: the machine's available memory, or a control group's room where that
# is less. cmake -DTORO_SOURCE_DIR=... -DWORK=... -P available-memory.cmake
include(${TORO_SOURCE_DIR}/cmake/AvailableMemory.cmake)

set(GiB 1073741824)
math(EXPR two_gib "2 * ${GiB}")
math(EXPR four_gib "4 * ${GiB}")
set(failures 0)

# expect(NAME CGROUP-LINE EXPECTED-MB [PATH CONTENT]...): the machine has
# 6,000,000 kB available (5859 MB); /proc/self/cgroup holds CGROUP-LINE, and
# each PATH under sys/fs/cgroup its CONTENT.
function(expect name line expected)
  set(root ${WORK}/${name})
  file(REMOVE_RECURSE ${root})
  file(WRITE ${root}/proc/meminfo "MemTotal:        8000000 kB\nMemFree:          500000 kB\nMemAvailable:    6000000 kB\n")
  file(WRITE ${root}/proc/self/cgroup "${line}\n")
  set(files ${ARGN})
  while(files)
    list(POP_FRONT files path content)
    file(WRITE ${root}/sys/fs/cgroup/${path} "${content}\n")
  endwhile()
  toro_available_memory(mb ${root})
  if(NOT mb EQUAL expected)
    message(SEND_ERROR "${name}: ${mb} MB, not ${expected}")
    math(EXPR failures "${failures} + 1")
    set(failures ${failures} PARENT_SCOPE)
  endif()
endfunction()

expect(no-group-limit "0::/" 5859)
expect(unified-group-without-limit "0::/user.slice/job" 5859
       user.slice/job/memory.max max user.slice/job/memory.current ${GiB})
# A parent's 4 GiB, 2 GiB of it used, 1 GiB of that old file cache.
expect(unified-parent-limit "0::/user.slice/job" 3072
       user.slice/job/memory.max max user.slice/job/memory.current ${GiB}
       user.slice/memory.max ${four_gib} user.slice/memory.current ${two_gib}
       user.slice/memory.stat "anon 1\ninactive_file ${GiB}")
expect(unified-own-limit "0::/job" 768
       job/memory.max ${GiB} job/memory.current 268435456 job/memory.stat "inactive_file 0")
# The memory controller alone, or with others; its statistics give the limit in force above.
expect(memory-controller-hierarchical-limit "4:memory:/a/b" 1648
       memory/a/b/memory.limit_in_bytes 9223372036854771712 memory/a/b/memory.usage_in_bytes 524288000
       memory/a/b/memory.stat "cache 1\nhierarchical_memory_limit ${two_gib}\ntotal_inactive_file 104857600")
expect(memory-controller-with-others "7:blkio,memory:/x" 1024
       memory/x/memory.limit_in_bytes ${GiB} memory/x/memory.usage_in_bytes 0)
expect(memory-controller-unlimited "4:memory:/" 5859
       memory/memory.limit_in_bytes 9223372036854771712 memory/memory.usage_in_bytes ${GiB}
       memory/memory.stat "hierarchical_memory_limit 9223372036854771712\ntotal_inactive_file 0")

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} of the cases read the wrong memory")
endif()
message(STATUS "every case read the memory it should")
