# Installation: the client, its desktop entry and its icon, all under the one
# name "voreravu" (the entry's file name, its Icon= and the icon files), which
# is also the desktop file name the client gives Qt.
include(GNUInstallDirs)

set(VORERAVU_DESKTOP_ID voreravu)
set(VORERAVU_ICON_SIZES 16 24 32 48 64 128 256)

install(TARGETS voreravu RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${VORERAVU_DESKTOP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The icon is drawn by contentgen at build time, one PNG per size of the
# hicolor theme; contentgen fails when a size asked for here is not drawn.
set(icon_dir ${CMAKE_BINARY_DIR}/icons)
set(icon_names)
set(icon_files)
foreach(size ${VORERAVU_ICON_SIZES})
    set(name hicolor/${size}x${size}/apps/${VORERAVU_DESKTOP_ID}.png)
    list(APPEND icon_names ${name})
    list(APPEND icon_files ${icon_dir}/${name})
    install(FILES ${icon_dir}/${name} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_command(
    OUTPUT ${icon_files}
    COMMAND contentgen --icons ${icon_dir} ${icon_names}
    DEPENDS contentgen
    COMMENT "Drawing the program icon")
add_custom_target(voreravu_icons ALL DEPENDS ${icon_files})
