# The program as a web page: toro.js and toro.wasm with Qt's loader and a page
# of its own, the faces the screens are designed in and Qt's Italian texts
# inside; `package_web` writes the folder and its zip into the build folder,
# from where scripts/web copies them to dist/.
include(packaging/QtTranslations.cmake)

# A browser has no faces of the system's that Qt can read: the metric-compatible
# Liberation faces (SIL Open Font License, which allows embedding them) come
# with the program, each style the screens and documents use.
find_path(TORO_LIBERATION LiberationSans-Regular.ttf PATHS /usr/share/fonts/truetype/liberation2
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
qt_add_resources(toro_startup fonts PREFIX /fonts BASE ${TORO_LIBERATION} FILES
  ${TORO_LIBERATION}/LiberationSans-Regular.ttf ${TORO_LIBERATION}/LiberationSans-Bold.ttf
  ${TORO_LIBERATION}/LiberationMono-Regular.ttf ${TORO_LIBERATION}/LiberationMono-Bold.ttf
  ${TORO_LIBERATION}/LiberationSerif-Regular.ttf ${TORO_LIBERATION}/LiberationSerif-Italic.ttf)

# A start-up memory the plot screen's work fits in without growing (Qt's
# finalisation of an executable sets it from QT_WASM_INITIAL_MEMORY). A message
# box waits for its OK inside the handler that showed it: a nested event loop,
# which a page runs only through asyncify. -Oz keeps the page small.
set(TORO_WEB_LINK_OPTIONS "SHELL:-s ASYNCIFY" -Oz)
set_target_properties(toro PROPERTIES QT_WASM_INITIAL_MEMORY 64MB)
target_link_options(toro PRIVATE ${TORO_WEB_LINK_OPTIONS})
# Qt's platform plugin brings faces of its own (DejaVu), a megabyte the page
# need not carry once the Liberation faces are there. Qt 6.4 offers no public
# way to leave them out: the plugin adds them unconditionally, as an object
# library of its own that every program linking the plugin takes, with no
# feature or variable to turn it off. Its imported target is emptied instead;
# should a later Qt name it otherwise, the configure stops here.
set_target_properties(Qt6::QWasmIntegrationPlugin_resources_1 PROPERTIES IMPORTED_OBJECTS_RELEASE "")

set(TORO_WEB_NAME toro-${PROJECT_VERSION}-web)
set(TORO_WEB_DIR ${CMAKE_CURRENT_BINARY_DIR}/${TORO_WEB_NAME})
set(TORO_WEB_ZIP ${CMAKE_CURRENT_BINARY_DIR}/${TORO_WEB_NAME}.zip)
set(TORO_TITLE "${PROJECT_DESCRIPTION}")
configure_file(packaging/web/index.html.in index.html @ONLY)
find_file(TORO_QTLOADER qtloader.js PATHS ${QT6_INSTALL_PREFIX}/plugins/platforms NO_DEFAULT_PATH REQUIRED)
set(web_files index.html toro.js toro.wasm qtloader.js toro.png)
add_custom_command(OUTPUT ${TORO_WEB_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${TORO_WEB_DIR} ${TORO_WEB_ZIP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TORO_WEB_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_BINARY_DIR}/index.html $<TARGET_FILE_DIR:toro>/toro.js
          $<TARGET_FILE_DIR:toro>/toro.wasm ${TORO_QTLOADER} ${TORO_WEB_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/app/startup/icons/toro-64.png ${TORO_WEB_DIR}/toro.png
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE ${TORO_WEB_DIR}/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E tar cf ${TORO_WEB_ZIP} --format=zip ${TORO_WEB_NAME}
  DEPENDS toro ${CMAKE_CURRENT_BINARY_DIR}/index.html app/startup/icons/toro-64.png LICENSE
  COMMENT "The page's folder and its zip")
add_custom_target(package_web DEPENDS ${TORO_WEB_ZIP})

# A program that runs under Node (Debian's nodejs) rather than in a page: the
# test programs and the benchmarks, on Qt's headless platform, since the page's
# own platform needs a browser's canvas. Ending main ends the program with its
# status; its files are the machine's; the runner sets its environment. Further
# link options (an optimisation level, no asyncify) follow the page's own, and
# so prevail.
find_program(NODE node REQUIRED)
function(toro_runs_under_node target)
  qt_import_plugins(${target} INCLUDE Qt6::QOffscreenIntegrationPlugin)
  target_link_options(${target} PRIVATE ${TORO_WEB_LINK_OPTIONS} ${ARGN} "SHELL:-s EXIT_RUNTIME=1" "SHELL:-s NODERAWFS=1")
  # The runner sets the program's environment through ENV.
  set_target_properties(${target} PROPERTIES QT_WASM_INITIAL_MEMORY 64MB QT_WASM_EXTRA_EXPORTED_METHODS ENV)
  # Node compiles only the functions that run, and one at a time: Node 18
  # would compile them all first, 55 MB more for a test program, and several
  # at once took 10 MB more.
  set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR
                        "${NODE};--wasm-lazy-compilation;--wasm-num-compilation-tasks=1;${PROJECT_SOURCE_DIR}/packaging/web/run-under-node.js")
endfunction()
