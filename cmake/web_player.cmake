# The web player: the program's screens over the web back end, as hanashi.js and hanashi.wasm.
# Emscripten's asyncify lets the frame loop wait for the browser's next animation frame as it
# waits for a vertical blank, so the loop runs as it does everywhere else.
hanashi_module(hanashi_web platform/web)
target_link_libraries(hanashi_web PUBLIC hanashi_kit PRIVATE PkgConfig::PIXMAN)

add_executable(hanashi_web_player app/web_main.cpp app/program_screens.cpp app/novel_file_stamps.cpp)
set_target_properties(hanashi_web_player PROPERTIES OUTPUT_NAME hanashi SUFFIX .js)
target_include_directories(hanashi_web_player PRIVATE ${HANASHI_HEADERS}/hanashi_app_web)
hanashi_headers(hanashi_web_player app/program_screens.h app/novel_file_stamps.h)
target_link_libraries(hanashi_web_player PRIVATE hanashi_library hanashi_player hanashi_web)
target_link_options(hanashi_web_player PRIVATE
    -sASYNCIFY -sALLOW_MEMORY_GROWTH -sINITIAL_MEMORY=33554432 -sENVIRONMENT=web
    -sEXPORTED_RUNTIME_METHODS=FS -sEXIT_RUNTIME=0
    --pre-js ${CMAKE_SOURCE_DIR}/platform/web/page_input.js)
set_property(TARGET hanashi_web_player APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/page_input.js)
