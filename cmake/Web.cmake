# The web build: the same engine, game and app sources as the native build, compiled to
# WebAssembly by emscripten (scripts/web sets it up). The libraries come from
# LANCERS_WEB_PREFIX, built there from Debian's sources; OpenAL, WebGL 2 and IndexedDB are the
# browser's own. The output is build/web/: index.html, lancers.js, lancers.wasm, lancers.data.

set(LANCERS_WEB_PREFIX "" CACHE PATH "Where scripts/web installed the web libraries")
if(NOT EXISTS "${LANCERS_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "LANCERS_WEB_PREFIX (${LANCERS_WEB_PREFIX}) has no web libraries: "
                      "build with scripts/web")
endif()

# emcc's JS optimizer needs acorn, which Debian keeps in its Node module folder.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

option(LANCERS_WERROR "Treat warnings as errors" OFF)
add_compile_options(-Wall -Wextra -fexceptions)
if(LANCERS_WERROR)
  add_compile_options(-Werror)
endif()

# Every folder under src/ but the engine and the app is game code, so a new game folder joins
# here as it does in the native build.
file(GLOB_RECURSE PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp)
file(GLOB_RECURSE ALL_SOURCES CONFIGURE_DEPENDS src/*.cpp)
set(GAME_SOURCES ${ALL_SOURCES})
list(FILTER GAME_SOURCES EXCLUDE REGEX "/src/(platform|app)/")
file(GLOB_RECURSE APP_SOURCES CONFIGURE_DEPENDS src/app/*.cpp)

set(web_lib "${LANCERS_WEB_PREFIX}/lib")
add_library(lancers_platform STATIC ${PLATFORM_SOURCES})
target_include_directories(lancers_platform PUBLIC src)
target_include_directories(lancers_platform SYSTEM PUBLIC "${LANCERS_WEB_PREFIX}/include")
target_include_directories(lancers_platform SYSTEM BEFORE PUBLIC "${CMAKE_SOURCE_DIR}/web/compat")
target_include_directories(lancers_platform PRIVATE "${LANCERS_WEB_PREFIX}/include/SDL2"
                                                    "${LANCERS_WEB_PREFIX}/include/box2d")
target_compile_definitions(lancers_platform PUBLIC
  LANCERS_ASSET_DIR="/assets" GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL FMT_HEADER_ONLY)

add_library(lancers_game STATIC ${GAME_SOURCES})
target_link_libraries(lancers_game PUBLIC lancers_platform)

add_executable(lancers ${APP_SOURCES} web/WebSupport.c)
# stb is third-party code, built as it is.
set_source_files_properties(web/WebSupport.c PROPERTIES COMPILE_OPTIONS "-w")
target_link_libraries(lancers PRIVATE lancers_game lancers_platform
  "${web_lib}/libSDL2_ttf.a" "${web_lib}/libfreetype.a" "${web_lib}/libSDL2.a"
  "${web_lib}/libbox2d.a" "${web_lib}/libsimdjson.a" "${web_lib}/libsqlite3.a"
  "${web_lib}/libsndfile.a")

# The fonts are the ones the native build finds on the machine, packed at the same paths.
set(web_fonts
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
# SHELL: keeps CMake from merging the repeated --preload-file flags.
set(web_pack "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
foreach(font ${web_fonts})
  list(APPEND web_pack "SHELL:--preload-file ${font}@${font}")
endforeach()

target_link_options(lancers PRIVATE
  -fexceptions -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lopenal -lidbfs.js -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=FS,ccall
  -sEXPORTED_FUNCTIONS=_main
  --pre-js "${CMAKE_SOURCE_DIR}/web/pre.js"
  ${web_pack})
# Run-time checks for finding faults: memory access, stack overflow, emscripten's assertions.
option(LANCERS_WEB_CHECKS "Link the web build with emscripten's run-time checks" OFF)
if(LANCERS_WEB_CHECKS)
  target_link_options(lancers PRIVATE -sASSERTIONS=2 -sSAFE_HEAP=1 -sSTACK_OVERFLOW_CHECK=2
                      --profiling-funcs)
endif()
set_target_properties(lancers PROPERTIES SUFFIX ".js"
  LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/pre.js")

# The page is ours rather than emcc's template: it sizes the canvas and shows load problems.
add_custom_command(TARGET lancers POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/web/index.html"
          "$<TARGET_FILE_DIR:lancers>/index.html")
