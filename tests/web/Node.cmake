# The test programs built for the web run under Node (Debian's nodejs): Qt's
# wasm test support runs a QTest program to its end there, on Qt's headless
# platform, since the page's own platform needs a browser's canvas. They read
# Debian's Liberation faces through Node's file system, as fontconfig gives
# them on Linux.
find_program(NODE node REQUIRED)
find_path(TORO_LIBERATION LiberationSans-Regular.ttf PATHS /usr/share/fonts/truetype/liberation2
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)

function(toro_under_node test)
  qt_import_plugins(${test} INCLUDE Qt6::QOffscreenIntegrationPlugin)
  # Ending main ends the program with its status; the files are the machine's;
  # the runner sets the environment.
  target_link_options(${test} PRIVATE ${TORO_WEB_LINK_OPTIONS} "SHELL:-s EXIT_RUNTIME=1" "SHELL:-s NODERAWFS=1"
                      "SHELL:-s EXPORTED_RUNTIME_METHODS=${TORO_WEB_RUNTIME_METHODS},ENV")
  set_target_properties(${test} PROPERTIES CROSSCOMPILING_EMULATOR "${NODE};${CMAKE_CURRENT_SOURCE_DIR}/web/run-under-node.js")
  get_test_property(${test} ENVIRONMENT environment)
  list(APPEND environment QT_QPA_FONTDIR=${TORO_LIBERATION})
  set_tests_properties(${test} PROPERTIES ENVIRONMENT "${environment}")
endfunction()
