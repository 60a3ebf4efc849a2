# Formulas must give the server's numbers, so no fused multiply-add.
add_compile_options(-Wall -Wextra -Werror -ffp-contract=off)
# A number from the server may be anything, so signed arithmetic wraps: garbage in is garbage shown, never undefined.
add_compile_options(-fwrapv)
# Aggregates are filled by designated initialisers; GCC 12 raises the other three on sound library code.
add_compile_options(-Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL GNU)
  add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-array-bounds)
else()
  # The checked builds, with GCC, decide what is an error: Clang's warnings of its own are shown and stop nothing.
  # It ignores GCC's hints to its optimiser. A precompiled header without the time of its making can be cached, and
  # the stack traces' reader reads Clang's debugging information only in DWARF 4, and quickly only with its table of
  # addresses.
  add_compile_options(-Wno-error -Wno-unknown-attributes "SHELL:-Xclang -fno-pch-timestamp" -gdwarf-4
                      -gdwarf-aranges)
  # The checked builds check every format string as they compile it; here that took up to a twentieth of a screen.
  add_compile_definitions(FMT_CONSTEVAL=)
endif()
# A player's build must not stop at a guess of the optimiser.
if(TOLERATE_WARNINGS)
  add_compile_options(-Wno-error)
endif()

find_program(MOLD mold)
if(MOLD)
  add_link_options(-fuse-ld=mold)
endif()
# A sanitized program loads at a fixed address: the sanitizers' millions of pointers to their records then need no
# relocating, so its link writes a third less, and each test process starts in half the time and holds a third less.
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
  add_link_options(-no-pie)
endif()
# The network library orders its queue with fences, which the thread sanitizer does not follow, and the compiler warns
# of each: the sanitizer might report a race there, and has reported none.
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=thread")
  add_compile_options(-Wno-tsan)
endif()

# Paths relative to the checkout let one cache serve every checkout. A header that changes while it is being compiled
# must not be cached under its new contents, so the cache keeps its checks of the headers' times.
find_program(CCACHE ccache)
# A precompiled header is known to the cache by the digest beside it, which tools/precompile writes.
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
      CCACHE_SLOPPINESS=pch_defines,time_macros CCACHE_PCH_EXTSUM=1 ${CCACHE})
endif()

# The targets that compile a precompiled header.
function(precompile_headers target)
  target_precompile_headers(${target} PRIVATE ${ARGN})
  if(CCACHE)
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
                          "${CMAKE_SOURCE_DIR}/tools/precompile;${CMAKE_SOURCE_DIR};${CMAKE_CXX_COMPILER_LAUNCHER}")
  endif()
endfunction()

set(STANDARD_HEADERS <algorithm> <array> <cmath> <cstdint> <deque> <filesystem> <functional> <map> <memory> <numeric>
    <optional> <ranges> <set> <span> <stdexcept> <string> <string_view> <unordered_map> <utility> <variant> <vector>
    <fmt/core.h>)
file(CONFIGURE OUTPUT standard_headers.cpp CONTENT "")
add_library(standard_headers OBJECT ${CMAKE_BINARY_DIR}/standard_headers.cpp)
precompile_headers(standard_headers ${STANDARD_HEADERS})
