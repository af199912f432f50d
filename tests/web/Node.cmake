# The test programs built for the web run under Node on Qt's headless platform
# (toro_runs_under_node), since Qt 6.4's wasm test support runs a QTest program
# to its end there; they read Debian's Liberation faces through Node's file
# system, as fontconfig gives them on Linux.
find_path(TORO_LIBERATION LiberationSans-Regular.ttf PATHS /usr/share/fonts/truetype/liberation2
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)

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
  get_test_property(${test} ENVIRONMENT environment)
  list(APPEND environment QT_QPA_FONTDIR=${TORO_LIBERATION})
  set_tests_properties(${test} PROPERTIES ENVIRONMENT "${environment}")
endfunction()
