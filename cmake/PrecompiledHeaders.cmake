# Nearly every unit includes the standard library's widest headers, and parsing them was about
# half of what a unit cost to compile: they are parsed once per build into a precompiled header
# that every target shares. Only headers from outside the project go in, so touching one of our
# own headers never rebuilds it, and each unit still includes what it uses (a build with
# -DGATEHOLD_PCH=OFF checks that).
if(EMSCRIPTEN)
  set(pch_default OFF)  # the browser build is made rarely and from scratch
else()
  set(pch_default ON)
endif()
option(GATEHOLD_PCH "Precompile the standard headers that nearly every unit includes" ${pch_default})

set(GATEHOLD_PCH_HEADERS
  <algorithm> <array> <atomic> <chrono> <cmath> <coroutine> <filesystem> <functional> <map>
  <memory> <mutex> <optional> <random> <set> <sstream> <string> <string_view> <unordered_map>
  <utility> <variant> <vector> <fmt/core.h>)

if(GATEHOLD_PCH)
  # ccache caches units that use a precompiled header only when told that it may, and with
  # clang only when the header carries no time stamp; without these it compiles every unit.
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
  elseif(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-fpch-preprocess)
  endif()
  foreach(lang C CXX)
    set(launcher "${CMAKE_${lang}_COMPILER_LAUNCHER}")
    list(LENGTH launcher launcher_words)
    if(launcher_words EQUAL 1 AND launcher MATCHES "(^|/)ccache$")
      execute_process(COMMAND ${launcher} --get-config sloppiness
        OUTPUT_VARIABLE sloppiness OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      string(REPLACE "," ";" sloppiness "${sloppiness}")
      list(APPEND sloppiness pch_defines time_macros)
      list(REMOVE_DUPLICATES sloppiness)
      list(REMOVE_ITEM sloppiness "")
      string(REPLACE ";" "," sloppiness "${sloppiness}")
      set(CMAKE_${lang}_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=${sloppiness} CCACHE_INODECACHE=true ${launcher})
    endif()
  endforeach()
endif()

# The program's libraries and programs share one precompiled header, made by a target of its own
# with the flags that the platform passes to every layer above it, so that no layer's own
# definitions go into it.
function(gatehold_share_pch base)
  if(NOT GATEHOLD_PCH)
    return()
  endif()
  set(source ${CMAKE_BINARY_DIR}/gatehold_pch.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// The shared precompiled header's own unit.\n")
  endif()
  add_library(gatehold_pch STATIC ${source})
  target_link_libraries(gatehold_pch PRIVATE ${base})
  target_precompile_headers(gatehold_pch PRIVATE ${GATEHOLD_PCH_HEADERS})
  foreach(target ${base} ${ARGN})
    target_precompile_headers(${target} REUSE_FROM gatehold_pch)
  endforeach()
endfunction()
