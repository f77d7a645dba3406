# The game built for Node.js, to replay recordings with the browser's code outside a browser:
# the same libraries and objects as the page, the host's files seen directly (NODERAWFS), and the
# program's exit status passed on as the process's. Built on demand (scripts/web/replay-test.sh).
add_executable(gatehold_node EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
target_link_libraries(gatehold_node PRIVATE gatehold_app)
target_include_directories(gatehold_node SYSTEM BEFORE PRIVATE ${CMAKE_SOURCE_DIR}/web/compat)
target_compile_options(gatehold_node PRIVATE -fwasm-exceptions -Wno-deprecated-experimental-coroutine)
# Compiled at once: this toolchain would fetch() the .wasm under Node.js, which has no file URLs.
target_link_options(gatehold_node PRIVATE -fwasm-exceptions -sNODERAWFS=1 -sENVIRONMENT=node
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1
  -lidbfs.js "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/library.js")
set_target_properties(gatehold_node PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/node)
