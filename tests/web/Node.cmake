# The test programs built for the web run under Node on Qt's headless platform
# (toro_runs_under_node), since Qt 6.4's wasm test support runs a QTest program
# to its end there; they read Debian's Liberation faces through Node's file
# system, as fontconfig gives them on Linux.
find_path(TORO_LIBERATION LiberationSans-Regular.ttf PATHS /usr/share/fonts/truetype/liberation2
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)

# A test program under Node takes at most 250 MB; the runner fails one that
# passes but takes more than this.
set(TORO_TEST_MEMORY 300)
# Linking one takes up to 1 GB (wasm-ld, then binaryen): no more links at once
# than the memory holds.
math(EXPR links "${TORO_AVAILABLE_MEMORY} / 1000")
if(links LESS 1)
  set(links 1)
endif()
set_property(GLOBAL APPEND PROPERTY JOB_POOLS toro_web_link=${links})

function(toro_under_node test)
  # Optimised for size as the page is, a test program would take five times
  # as long to link. At -O1 alone, binaryen leaves asyncify's output as it
  # comes, thousands of locals in Qt's largest functions, which Node's baseline
  # compiler took up to 480 MB each to compile (2.2 GB for a test program in
  # all, 3.9 GB under Debian 12's Node 18). Asyncify's own clean-up (an
  # optimisation level for binaryen alone) halves the module and brings a
  # test program under 250 MB, for a link twice as long on many cores, four
  # times on two.
  toro_runs_under_node(${test} -O1 "SHELL:-s BINARYEN_EXTRA_PASSES=--optimize-level=1")
  set_property(TARGET ${test} PROPERTY JOB_POOL_LINK toro_web_link)
  get_test_property(${test} ENVIRONMENT environment)
  list(APPEND environment QT_QPA_FONTDIR=${TORO_LIBERATION} TORO_MEMORY_MB=${TORO_TEST_MEMORY})
  set_tests_properties(${test} PROPERTIES ENVIRONMENT "${environment}")
endfunction()
