# The Windows program: one statically linked toro.exe of the GUI subsystem with
# its icon, version, manifest and Qt's Italian texts inside; `package_windows` writes the
# portable zip and the per-user installer into the build folder, from where
# scripts/windows copies them to dist/.
set_target_properties(toro PROPERTIES WIN32_EXECUTABLE ON)

find_program(MAGICK convert REQUIRED)
set(TORO_ICO ${CMAKE_CURRENT_BINARY_DIR}/toro.ico)
set(icon_sizes 16 24 32 48 64 128 256)
list(TRANSFORM icon_sizes REPLACE "(.+)" "${CMAKE_CURRENT_SOURCE_DIR}/app/startup/icons/toro-\\1.png" OUTPUT_VARIABLE icon_files)
add_custom_command(OUTPUT ${TORO_ICO} COMMAND ${MAGICK} ${icon_files} ${TORO_ICO} DEPENDS ${icon_files})
set(TORO_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/toro.exe.manifest)
configure_file(packaging/windows/toro.exe.manifest.in ${TORO_MANIFEST} @ONLY)
configure_file(packaging/windows/toro.rc.in toro.rc @ONLY)
target_sources(toro PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/toro.rc)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/toro.rc PROPERTIES OBJECT_DEPENDS "${TORO_ICO};${TORO_MANIFEST}")

include(packaging/QtTranslations.cmake)

# The licence with Windows' line ends, which every Notepad shows as lines.
configure_file(LICENSE LICENSE.txt @ONLY NEWLINE_STYLE CRLF)

find_program(MAKENSIS makensis REQUIRED)
set(TORO_ZIP ${CMAKE_CURRENT_BINARY_DIR}/toro-${PROJECT_VERSION}-windows-x86_64.zip)
set(setup_name toro-${PROJECT_VERSION}-setup.exe)
set(TORO_SETUP ${CMAKE_CURRENT_BINARY_DIR}/${setup_name})
add_custom_command(OUTPUT ${TORO_ZIP} ${TORO_SETUP}
  COMMAND ${CMAKE_COMMAND} -E make_directory stage
  COMMAND ${CMAKE_STRIP} -o stage/toro.exe $<TARGET_FILE:toro>
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt stage/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E rm -f ${TORO_ZIP}
  COMMAND ${CMAKE_COMMAND} -E chdir stage ${CMAKE_COMMAND} -E tar cf ${TORO_ZIP} --format=zip toro.exe LICENSE.txt
  COMMAND ${MAKENSIS} -V2 -INPUTCHARSET UTF8 -DVERSION=${PROJECT_VERSION} -DSTAGE=${CMAKE_CURRENT_BINARY_DIR}/stage
          -DICON=${TORO_ICO} -DOUTFILE=${TORO_SETUP} -DOUTNAME=${setup_name}
          ${CMAKE_CURRENT_SOURCE_DIR}/packaging/windows/toro.nsi
  DEPENDS toro ${TORO_ICO} packaging/windows/toro.nsi ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt
  COMMENT "The portable zip and the installer")
add_custom_target(package_windows DEPENDS ${TORO_ZIP} ${TORO_SETUP})
