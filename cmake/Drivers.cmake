# toro_driver(NAME SOURCE...): a program that drives the real program from
# outside, built for this machine with Debian's Qt: the walks' shared code
# (the desktop, the walk's steps, the pixel probes) with it, and of the
# program's own headers only the screens' layouts in reach.
include(${TORO_SOURCE_DIR}/cmake/IncludeRoot.cmake)
function(toro_driver name)
  set(shared tests/e2e/Desktop.cpp tests/e2e/DesktopDriver.cpp tests/e2e/WindowManagers.cpp tests/e2e/Walk.cpp
             tests/e2e/WalkDriver.cpp tests/e2e/WalkSteps.cpp tests/support/Pixels.cpp)
  list(TRANSFORM shared PREPEND ${TORO_SOURCE_DIR}/)
  qt_add_executable(${name} ${ARGN} ${shared})
  target_link_libraries(${name} PRIVATE Qt6::Gui Qt6::Test)
  toro_include_root(${name} PRIVATE tests/e2e tests/web tests/support/Pixels.h tests/support/DefaultFigure.h
                    app/intro/Form1Layout.h calibration/Form2Layout.h parameters/Form3Layout.h plot/Form4Layout.h)
endfunction()
