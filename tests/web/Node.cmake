# The test programs built for the web run under Node on Qt's headless platform
# (toro_runs_under_node), since Qt 6.4's wasm test support runs a QTest program
# to its end there; they read Debian's Liberation faces through Node's file
# system, as fontconfig gives them on Linux.
find_path(TORO_LIBERATION LiberationSans-Regular.ttf PATHS /usr/share/fonts/truetype/liberation2
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)

function(toro_under_node test)
  # Optimised for size as the page is, a test program takes seven times as
  # long to link; its code is the same either way.
  toro_runs_under_node(${test} -O1)
  get_test_property(${test} ENVIRONMENT environment)
  list(APPEND environment QT_QPA_FONTDIR=${TORO_LIBERATION})
  set_tests_properties(${test} PROPERTIES ENVIRONMENT "${environment}")
endfunction()
