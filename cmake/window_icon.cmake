# hanashi_add_window_icon(TARGET): builds desktop/window-icon.bmp (drawn by tools/make-icons)
# into TARGET as window_icon_bmp (platform/sdl/window_icon_bytes.h), so the window has its
# icon wherever the program runs from.

function(hanashi_add_window_icon target)
    set(icon ${CMAKE_SOURCE_DIR}/desktop/window-icon.bmp)
    set(source ${CMAKE_BINARY_DIR}/generated/window_icon_bytes.cpp)
    add_custom_command(OUTPUT ${source}
        COMMAND ${CMAKE_COMMAND} -DINPUT=${icon} -DOUTPUT=${source} -DNAME=window_icon_bmp
            -DHEADER=platform/sdl/window_icon_bytes.h -P ${CMAKE_SOURCE_DIR}/cmake/embed_bytes.cmake
        DEPENDS ${icon} ${CMAKE_SOURCE_DIR}/cmake/embed_bytes.cmake
        COMMENT "Building the window icon into the program"
        VERBATIM)
    target_sources(${target} PRIVATE ${source})
endfunction()
