# Every library comes from Debian 12; nothing is vendored or downloaded.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(Boost 1.74 REQUIRED)
find_package(spdlog REQUIRED)
find_package(fmt REQUIRED)

pkg_check_modules(TINYXML REQUIRED IMPORTED_TARGET tinyxml)
pkg_check_modules(LUA REQUIRED IMPORTED_TARGET lua5.4)

# Loki is used for its header-only singleton holder.
find_path(LOKI_INCLUDE_DIR loki/Singleton.h REQUIRED)
add_library(sc_loki INTERFACE)
target_include_directories(sc_loki SYSTEM INTERFACE "${LOKI_INCLUDE_DIR}")

# glTF models: the engine reads their geometry, also without a window.
find_package(TinyGLTF REQUIRED)

# The window, images and text; drawing through OpenGL 3.3 core.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
find_package(glm REQUIRED)

# Sound: OpenAL Soft mixes, libsndfile decodes. Video: FFmpeg.
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libavutil)
