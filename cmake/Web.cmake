# The browser build (emscripten): the game as gatehold.js, gatehold.wasm, gatehold.data (the
# menu's pictures and the interface font in the virtual file system), gatehold.battle.data
# (the battle's pictures, fetched after the start) and gatehold.fonts.data (the whole interface
# font, fetched after that), made into the site in
# GATEHOLD_WEB_SITE by scripts/web/site.js: the program's files under hashed names, our own
# index.html, the service worker, the manifest and its icons, and precompressed copies.
# The libraries come from scripts/web/build-deps.sh.
set(GATEHOLD_WEB_SITE "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Folder of the web site")
set(GATEHOLD_WEB_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" CACHE FILEPATH
    "The interface font, packed where the font lookup searches")
# The font of the first download cut down to the characters of the game's own texts (ASCII, the
# Latin-1 letters and signs such as "½", typographic punctuation): the whole font would be most
# of the download. Hinting and kerning stay, so text looks as it does in the whole font. The
# whole font follows in gatehold.fonts.data, beside the cut one as <name>.whole.ttf, for names
# (leaderboard, account) with other characters: the text renderer draws those in it.
set(web_font ${CMAKE_BINARY_DIR}/font/DejaVuSans-Bold.ttf)
set(web_font_characters "U+0020-007E,U+00A0-00FF,U+2013-2014,U+2018-201D,U+2022,U+2026,U+20AC,\
U+2212,U+FFFD")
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
# Compiled for size (after the build type's -O3), so that the program is fetched and compiled
# sooner: the layers that build scenes and run the program with -Oz; the engine and the game's
# rules, which play every frame, with -Os, whose battle frames measured as quick as -O3's (with
# -Oz they took about a third more work).
foreach(layer gatehold_content gatehold_app gatehold)
  target_compile_options(${layer} PRIVATE -Oz)
endforeach()
foreach(layer gatehold_platform gatehold_game)
  target_compile_options(${layer} PRIVATE -Os)
endforeach()

set(web_dir ${CMAKE_SOURCE_DIR}/web)
set(program_dir ${CMAKE_BINARY_DIR}/program)

# The pictures in two packages: the first holds what the menu draws and goes with the program;
# the battle's own (web/battle-pictures.txt) follow in gatehold.battle.data, which the page
# fetches once the menu shows and writes where the first package puts its pictures.
set(assets ${CMAKE_SOURCE_DIR}/assets)
file(GLOB_RECURSE menu_pictures RELATIVE ${assets} CONFIGURE_DEPENDS ${assets}/*)
list(FILTER menu_pictures EXCLUDE REGEX "^tools/|\\.md$")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${web_dir}/battle-pictures.txt)
file(STRINGS ${web_dir}/battle-pictures.txt battle_globs REGEX "^[^#]")
set(battle_pictures "")
foreach(glob ${battle_globs})
  string(REGEX REPLACE "^!" "" pattern "${glob}")
  file(GLOB matched RELATIVE ${assets} ${assets}/${pattern})
  if(NOT matched)
    message(FATAL_ERROR "web/battle-pictures.txt: ${glob} names no picture")
  endif()
  if(glob MATCHES "^!")
    list(REMOVE_ITEM battle_pictures ${matched})
  else()
    list(APPEND battle_pictures ${matched})
  endif()
endforeach()
list(REMOVE_DUPLICATES battle_pictures)
list(REMOVE_ITEM menu_pictures ${battle_pictures})
set(menu_picture_options "")
set(menu_picture_files "")
foreach(picture ${menu_pictures})
  list(APPEND menu_picture_options "SHELL:--preload-file ${assets}/${picture}@/assets/${picture}")
  list(APPEND menu_picture_files ${assets}/${picture})
endforeach()
list(TRANSFORM battle_pictures PREPEND ${assets}/ OUTPUT_VARIABLE battle_picture_files)
string(REPLACE ";" "\n" battle_list "${battle_pictures}")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/battle-pictures.list CONTENT "${battle_list}\n")
find_program(GATEHOLD_NODE NAMES node nodejs REQUIRED)
add_custom_command(OUTPUT ${program_dir}/gatehold.battle.data
  COMMAND ${GATEHOLD_NODE} ${CMAKE_SOURCE_DIR}/scripts/web/pack.js ${program_dir}/gatehold.battle.data
          ${assets} /assets ${CMAKE_BINARY_DIR}/battle-pictures.list
  DEPENDS ${battle_picture_files} ${CMAKE_BINARY_DIR}/battle-pictures.list
          ${CMAKE_SOURCE_DIR}/scripts/web/pack.js
  COMMENT "Packing the battle's pictures")
add_custom_target(gatehold_battle_pictures DEPENDS ${program_dir}/gatehold.battle.data)

get_filename_component(web_font_folder ${GATEHOLD_WEB_FONT} DIRECTORY)
get_filename_component(web_font_stem ${GATEHOLD_WEB_FONT} NAME_WLE)
get_filename_component(web_font_extension ${GATEHOLD_WEB_FONT} LAST_EXT)
set(whole_font_name ${web_font_stem}.whole${web_font_extension})
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/font-whole/fonts.list CONTENT "${whole_font_name}\n")
add_custom_command(OUTPUT ${program_dir}/gatehold.fonts.data
  COMMAND ${CMAKE_COMMAND} -E copy ${GATEHOLD_WEB_FONT}
          ${CMAKE_BINARY_DIR}/font-whole/${whole_font_name}
  COMMAND ${GATEHOLD_NODE} ${CMAKE_SOURCE_DIR}/scripts/web/pack.js ${program_dir}/gatehold.fonts.data
          ${CMAKE_BINARY_DIR}/font-whole ${web_font_folder} ${CMAKE_BINARY_DIR}/font-whole/fonts.list
  DEPENDS ${GATEHOLD_WEB_FONT} ${CMAKE_SOURCE_DIR}/scripts/web/pack.js
  COMMENT "Packing the whole interface font")
add_custom_target(gatehold_whole_font DEPENDS ${program_dir}/gatehold.fonts.data)

target_link_options(gatehold PRIVATE
  -fwasm-exceptions
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=1
  -lidbfs.js
  "SHELL:--js-library ${web_dir}/library.js"
  "SHELL:--pre-js ${web_dir}/pre.js"
  ${menu_picture_options}
  "SHELL:--preload-file ${web_font}@${GATEHOLD_WEB_FONT}")
set_property(TARGET gatehold APPEND PROPERTY LINK_DEPENDS
  "${web_dir}/pre.js;${web_dir}/library.js;${web_font};${menu_picture_files}")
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

set(site_inputs ${web_dir}/index.html ${web_dir}/sw.js ${web_dir}/manifest.webmanifest
    ${CMAKE_SOURCE_DIR}/packaging/gatehold.svg ${CMAKE_SOURCE_DIR}/scripts/web/site.js)
add_custom_command(OUTPUT ${GATEHOLD_WEB_SITE}/version.txt
  COMMAND ${GATEHOLD_NODE} ${CMAKE_SOURCE_DIR}/scripts/web/site.js ${program_dir} ${web_dir}
          ${CMAKE_SOURCE_DIR}/packaging/gatehold.svg ${GATEHOLD_WEB_SITE}
  DEPENDS gatehold gatehold_icon gatehold_battle_pictures ${program_dir}/gatehold.battle.data
          gatehold_whole_font ${program_dir}/gatehold.fonts.data ${site_inputs}
  COMMENT "Making the web site in ${GATEHOLD_WEB_SITE}")
add_custom_target(gatehold_site ALL DEPENDS ${GATEHOLD_WEB_SITE}/version.txt)
