# The browser build's libraries, built from Debian's sources into the web cache
# by scripts/web-deps.sh, as the imported targets the desktop build finds on
# the system (SDL2::SDL2, PkgConfig::SDL2_EXTRA, PkgConfig::PUGIXML,
# nlohmann_json::nlohmann_json), so the layers' CMake files stay the same.
if(NOT TOVRAN_WEB_PREFIX)
    if(DEFINED ENV{TOVRAN_WEB_CACHE})
        set(TOVRAN_WEB_PREFIX "$ENV{TOVRAN_WEB_CACHE}/prefix")
    elseif(DEFINED ENV{XDG_CACHE_HOME} AND IS_ABSOLUTE "$ENV{XDG_CACHE_HOME}")
        set(TOVRAN_WEB_PREFIX "$ENV{XDG_CACHE_HOME}/tovran-web/prefix")
    else()
        set(TOVRAN_WEB_PREFIX "$ENV{HOME}/.cache/tovran-web/prefix")
    endif()
endif()
set(TOVRAN_WEB_PREFIX "${TOVRAN_WEB_PREFIX}" CACHE PATH "The web libraries (scripts/web-deps.sh)")

set(_web_lib "${TOVRAN_WEB_PREFIX}/lib")
set(_web_inc "${TOVRAN_WEB_PREFIX}/include")
foreach(lib SDL2 SDL2_image SDL2_ttf SDL2_mixer freetype harfbuzz pugixml)
    if(NOT EXISTS "${_web_lib}/lib${lib}.a")
        message(FATAL_ERROR "lib${lib}.a is missing from ${_web_lib}: run ./web (or "
                            "source scripts/web-deps.sh; tovran_web_build_deps) first")
    endif()
endforeach()

# An imported target: its include folder and the libraries it links.
function(_tovran_web_target name include)
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    target_include_directories(${name} INTERFACE "${include}")
    foreach(lib ${ARGN})
        target_link_libraries(${name} INTERFACE "${_web_lib}/lib${lib}.a")
    endforeach()
endfunction()

_tovran_web_target(SDL2::SDL2 "${_web_inc}/SDL2" SDL2)
_tovran_web_target(PkgConfig::SDL2_EXTRA "${_web_inc}/SDL2"
                   SDL2_image SDL2_ttf SDL2_mixer harfbuzz freetype SDL2)
_tovran_web_target(PkgConfig::PUGIXML "${_web_inc}" pugixml)
_tovran_web_target(nlohmann_json::nlohmann_json "${_web_inc}")

# Exceptions are part of the code's error handling (parsers, file calls).
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# Standard names the browser toolchain's C++ library lacks (cmake/web-compat).
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/cmake/web-compat")
