// Found before the real header by the engine's units alone (CMakeLists.txt).
#error "src/platform speaks no JSON: the format belongs to src/app, behind an interface of the engine's"
