# The Windows test programs under Wine: a prefix of the build's own, made once
# by the wine_prefix fixture, whose server wine_end waits out; Qt's headless
# platform imported, since static Qt links only the windows one by itself.
set(TORO_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine)
# Wine's drive for the Unix root, for paths a Windows program is given.
set(TORO_TEST_ROOT Z:)
set(TORO_WINE_ENVIRONMENT "WINEPREFIX=${TORO_WINE_PREFIX};WINEDEBUG=-all;WINEDLLOVERRIDES=mscoree,mshtml=")
find_path(TORO_LIBERATION LiberationSans-Regular.ttf PATHS /usr/share/fonts/truetype/liberation2
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(TORO_TEST_ENVIRONMENT ";${TORO_WINE_ENVIRONMENT};QT_QPA_FONTDIR=Z:${TORO_LIBERATION}")

find_program(WINEBOOT wineboot REQUIRED)
find_program(WINESERVER wineserver REQUIRED)
add_test(NAME wine_prefix COMMAND ${WINEBOOT} --init)
add_test(NAME wine_end COMMAND ${WINESERVER} --wait)
set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine ENVIRONMENT "${TORO_WINE_ENVIRONMENT}" TIMEOUT 300)
set_tests_properties(wine_end PROPERTIES FIXTURES_CLEANUP wine ENVIRONMENT "${TORO_WINE_ENVIRONMENT}" TIMEOUT 60)

function(toro_under_wine test)
  qt_import_plugins(${test} INCLUDE Qt6::QOffscreenIntegrationPlugin)
  set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED wine)
endfunction()
