# The test programs built for the web run under Node on Qt's headless platform
# (toro_runs_under_node), since Qt 6.4's wasm test support runs a QTest program
# to its end there; they read Debian's Liberation faces through Node's file
# system, as fontconfig gives them on Linux.
find_path(TORO_LIBERATION LiberationSans-Regular.ttf PATHS /usr/share/fonts/truetype/liberation2
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)

# A test program under Node takes at most 190 MB; the runner fails one that
# passes but takes more than this.
set(TORO_TEST_MEMORY 300)

function(toro_under_node test)
  # Linked without asyncify, which the page needs only for a message box's
  # nested event loop: the tests collect their messages instead, and a menu's
  # loop (test_shell opens one) finds its events already queued. With it, at
  # -O1, binaryen left asyncify's output as it came, thousands of locals in
  # Qt's largest functions, which Node's baseline compiler took up to 480 MB
  # each to compile (2.2 GB for a test program in all, 3.9 GB under Debian 12's
  # Node 18); asyncify's own clean-up would have mended that for a link four
  # times as long. Optimised for size as the page is, a link would take five
  # times as long.
  toro_runs_under_node(${test} -O1 "SHELL:-s ASYNCIFY=0")
  get_test_property(${test} ENVIRONMENT environment)
  list(APPEND environment QT_QPA_FONTDIR=${TORO_LIBERATION} TORO_MEMORY_MB=${TORO_TEST_MEMORY})
  set_tests_properties(${test} PROPERTIES ENVIRONMENT "${environment}")
endfunction()
