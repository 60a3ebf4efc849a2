# All headers are in the system's include folder (<SDL2/SDL.h>), so only linking needs to be told.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
pkg_check_modules(LIBS REQUIRED cairo xcb xcb-shm xkbcommon fmt pugixml libzip libdw libcrypto libzstd)
# Opened when the game first draws a text, reads a picture file, plays a sound or makes a transfer, rather than at its
# start: see base/shared_library.h.
pkg_check_modules(OPENED_WHEN_USED REQUIRED sdl2 SDL2_ttf SDL2_image SDL2_mixer libcurl)

add_library(third_party INTERFACE)
target_link_libraries(third_party INTERFACE ${LIBS_LINK_LIBRARIES} simdjson Threads::Threads)
target_link_options(third_party INTERFACE -Wl,--as-needed)
