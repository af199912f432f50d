# Debian's copy of Qt's Italian texts built into the program, for the targets
# that carry no Qt of the system's (Windows, the web); on Linux the program
# loads the system's.
find_file(QTBASE_IT qtbase_it.qm PATHS /usr/share/qt6/translations NO_CMAKE_FIND_ROOT_PATH REQUIRED)
configure_file(${QTBASE_IT} qtbase_it.qm COPYONLY)
qt_add_resources(toro_startup translations PREFIX /translations BASE ${CMAKE_CURRENT_BINARY_DIR} FILES ${CMAKE_CURRENT_BINARY_DIR}/qtbase_it.qm)
