# The browser build (emscripten): the game as gatehold.js, gatehold.wasm and gatehold.data (the
# assets and the interface font in the virtual file system) beside our own index.html, all in
# GATEHOLD_WEB_SITE. The libraries come from scripts/web/build-deps.sh.
set(GATEHOLD_WEB_SITE "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Folder of the web site")
set(GATEHOLD_WEB_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" CACHE FILEPATH
    "The interface font, packed where the font lookup searches")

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
  "SHELL:--preload-file ${GATEHOLD_WEB_FONT}@${GATEHOLD_WEB_FONT}"
  "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/assets/tools"
  "SHELL:--exclude-file *.md")
set_property(TARGET gatehold APPEND PROPERTY LINK_DEPENDS "${web_dir}/pre.js;${web_dir}/library.js")
set_target_properties(gatehold PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${GATEHOLD_WEB_SITE})
add_custom_command(TARGET gatehold POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${web_dir}/index.html ${GATEHOLD_WEB_SITE}/index.html)
