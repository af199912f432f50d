# The Windows test programs under Wine, in a prefix of the build's own that the
# wine_prefix fixture makes once and whose server wine_end waits out.
set(TORO_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine)
# No debug chatter, and no offer to install Wine's .NET or browser engine.
set(TORO_WINE_QUIET WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=)
set(TORO_WINE_ENVIRONMENT WINEPREFIX=${TORO_WINE_PREFIX} ${TORO_WINE_QUIET})
find_path(TORO_LIBERATION LiberationSans-Regular.ttf PATHS /usr/share/fonts/truetype/liberation2
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)

find_program(WINEBOOT wineboot REQUIRED)
find_program(WINESERVER wineserver REQUIRED)
add_test(NAME wine_prefix COMMAND ${WINEBOOT} --init)
add_test(NAME wine_end COMMAND ${WINESERVER} --wait)
set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine ENVIRONMENT "${TORO_WINE_ENVIRONMENT}" TIMEOUT 300)
set_tests_properties(wine_end PROPERTIES FIXTURES_CLEANUP wine ENVIRONMENT "${TORO_WINE_ENVIRONMENT}" TIMEOUT 60)

# A widget test as on Linux: Qt's headless platform imported, since static Qt
# links only the windows one by itself, and drawing text with FreeType from
# Qt's font folder, given Debian's Liberation faces as fontconfig gives them on
# Linux. Wine keeps QT_ variables from Windows programs but for WINEQT_ ones;
# a path from the root is one on the current drive, Z:, Wine's Unix root. With
# no console, the results go to the output as on Linux, not to the debugger.
# A widget test program under Wine takes at most 90 MB, beside the prefix's
# server and services, which the tests share.
set(TORO_TEST_MEMORY 150)
function(toro_under_wine test)
  qt_import_plugins(${test} INCLUDE Qt6::QOffscreenIntegrationPlugin)
  get_test_property(${test} ENVIRONMENT environment)
  list(TRANSFORM environment REPLACE "^QT_" "WINEQT_")
  list(APPEND environment ${TORO_WINE_ENVIRONMENT} WINEQT_QPA_FONTDIR=Z:${TORO_LIBERATION}
                          WINEQT_FORCE_STDERR_LOGGING=1)
  set_tests_properties(${test} PROPERTIES ENVIRONMENT "${environment}" FIXTURES_REQUIRED wine)
endfunction()
