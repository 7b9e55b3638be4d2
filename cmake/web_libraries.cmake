# The picture decoders, FreeType and pixman of the web player, compiled for WebAssembly by
# tools/build-web into HANASHI_WEB_PREFIX, under the names the native build finds them by.
set(HANASHI_WEB_PREFIX "" CACHE PATH "The folder that tools/build-web installed the web player's libraries into")
if(NOT HANASHI_WEB_PREFIX)
    message(FATAL_ERROR "The web player is built by tools/build-web, which sets HANASHI_WEB_PREFIX")
endif()

# NAME TARGET LIBRARY...: an imported library of the prefix's archives and headers.
function(hanashi_web_library target)
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    list(TRANSFORM ARGN PREPEND ${HANASHI_WEB_PREFIX}/lib/)
    target_link_libraries(${target} INTERFACE ${ARGN})
    target_include_directories(${target} INTERFACE ${HANASHI_WEB_PREFIX}/include)
endfunction()

hanashi_web_library(ZLIB::ZLIB libz.a)
hanashi_web_library(PNG::PNG libpng16.a libz.a)
hanashi_web_library(JPEG::JPEG libjpeg.a)
hanashi_web_library(GIF::GIF libgif.a)
hanashi_web_library(Freetype::Freetype libfreetype.a libz.a)
target_include_directories(Freetype::Freetype INTERFACE ${HANASHI_WEB_PREFIX}/include/freetype2)
hanashi_web_library(PkgConfig::PIXMAN libpixman-1.a)
target_include_directories(PkgConfig::PIXMAN INTERFACE ${HANASHI_WEB_PREFIX}/include/pixman-1)
