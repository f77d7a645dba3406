# The browser build (emscripten): the game as gatehold.js, gatehold.wasm and gatehold.data (the
# assets and the interface font in the virtual file system), made into the site in
# GATEHOLD_WEB_SITE by scripts/web/site.js: the program's files under hashed names, our own
# index.html, the service worker, the manifest and its icons, and precompressed copies.
# The libraries come from scripts/web/build-deps.sh.
set(GATEHOLD_WEB_SITE "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Folder of the web site")
set(GATEHOLD_WEB_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" CACHE FILEPATH
    "The interface font, packed where the font lookup searches")
# The font cut down to the scripts a player's name or the game's text may use (Latin, Greek,
# Cyrillic, punctuation and common symbols): the whole font would be most of the download.
set(web_font ${CMAKE_BINARY_DIR}/font/DejaVuSans-Bold.ttf)
set(web_font_characters "U+0020-007E,U+00A0-024F,U+0370-03FF,U+0400-04FF,U+2000-206F,U+20A0-20BF,\
U+2100-214F,U+2190-21FF,U+2200-22FF,U+25A0-25FF,U+2600-26FF,U+FFFD")
find_program(GATEHOLD_PYFTSUBSET pyftsubset REQUIRED)
add_custom_command(OUTPUT ${web_font}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/font
  COMMAND ${GATEHOLD_PYFTSUBSET} ${GATEHOLD_WEB_FONT} --unicodes=${web_font_characters}
          --layout-features=* --output-file=${web_font}
  VERBATIM
  DEPENDS ${GATEHOLD_WEB_FONT}
  COMMENT "Cutting the interface font down to the characters the game may show")
add_custom_target(gatehold_web_font DEPENDS ${web_font})
add_dependencies(gatehold gatehold_web_font)

# Headers that stand in for what the web toolchain's C++ library lacks.
foreach(layer gatehold_platform gatehold_game gatehold_content gatehold_app gatehold)
  target_include_directories(${layer} SYSTEM BEFORE PRIVATE ${CMAKE_SOURCE_DIR}/web/compat)
  target_compile_options(${layer} PRIVATE -Wno-deprecated-experimental-coroutine)
endforeach()

# Native wasm exceptions: the command line and the file system report errors by throwing.
foreach(layer gatehold_platform gatehold_game gatehold_content gatehold_app gatehold)
  target_compile_options(${layer} PRIVATE -fwasm-exceptions)
endforeach()

set(web_dir ${CMAKE_SOURCE_DIR}/web)
target_link_options(gatehold PRIVATE
  -fwasm-exceptions
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=1
  -lidbfs.js
  "SHELL:--js-library ${web_dir}/library.js"
  "SHELL:--pre-js ${web_dir}/pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${web_font}@${GATEHOLD_WEB_FONT}"
  "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/assets/tools"
  "SHELL:--exclude-file *.md")
set_property(TARGET gatehold APPEND PROPERTY LINK_DEPENDS "${web_dir}/pre.js;${web_dir}/library.js;${web_font}")
set(program_dir ${CMAKE_BINARY_DIR}/program)
set_target_properties(gatehold PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${program_dir})

# The icon tool of the desktop's packaging, built for Node.js, draws the manifest's icons with
# the same SVG rasteriser the game uses.
add_executable(gatehold_icon ${CMAKE_SOURCE_DIR}/packaging/make_icon.cpp)
target_link_libraries(gatehold_icon PRIVATE SDL2::SDL2 SDL2_image::SDL2_image)
# Compiled at once: this toolchain would fetch() the .wasm under Node.js, which has no file URLs.
target_link_options(gatehold_icon PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1
  -sWASM_ASYNC_COMPILATION=0)
set_target_properties(gatehold_icon PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${program_dir})

include(${CMAKE_SOURCE_DIR}/cmake/WebNode.cmake)

find_program(GATEHOLD_NODE NAMES node nodejs REQUIRED)
set(site_inputs ${web_dir}/index.html ${web_dir}/sw.js ${web_dir}/manifest.webmanifest
    ${CMAKE_SOURCE_DIR}/packaging/gatehold.svg ${CMAKE_SOURCE_DIR}/scripts/web/site.js)
add_custom_command(OUTPUT ${GATEHOLD_WEB_SITE}/version.txt
  COMMAND ${GATEHOLD_NODE} ${CMAKE_SOURCE_DIR}/scripts/web/site.js ${program_dir} ${web_dir}
          ${CMAKE_SOURCE_DIR}/packaging/gatehold.svg ${GATEHOLD_WEB_SITE}
  DEPENDS gatehold gatehold_icon ${site_inputs}
  COMMENT "Making the web site in ${GATEHOLD_WEB_SITE}")
add_custom_target(gatehold_site ALL DEPENDS ${GATEHOLD_WEB_SITE}/version.txt)
