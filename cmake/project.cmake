# Shared helpers for the project's own targets.

set(PROJECT_CONTENT_DIR "${PROJECT_SOURCE_DIR}/content")

# Our own code builds with warnings as errors; third-party headers come in as system headers.
function(project_target_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  target_compile_definitions(${target} PRIVATE PROJECT_CONTENT_DIR="${PROJECT_CONTENT_DIR}")
endfunction()

# A shared library from every .cpp below `dir`. Shared, so that every component registration
# line runs at load time without any consumer having to reference it.
function(project_library target dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  list(FILTER sources EXCLUDE REGEX "${ARGN}")
  if(NOT sources)
    set(stub "${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp")
    file(WRITE "${stub}" "// no sources yet\n")
    set(sources "${stub}")
  endif()
  add_library(${target} SHARED ${sources})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
  project_target_options(${target})
  project_precompiled_headers(${target})
endfunction()

# Precompiled standard headers: every source of ours includes most of these, and parsing them was
# about a third of a typical compile. Only standard and test-framework headers go in, so a missing
# include of our own headers still fails the build.
set(PROJECT_STD_PCH <algorithm> <array> <cmath> <cstddef> <cstdint> <functional> <map> <memory>
    <optional> <span> <string> <string_view> <unordered_map> <utility> <variant> <vector>)
function(project_precompiled_headers target)
  target_precompile_headers(${target} PRIVATE ${PROJECT_STD_PCH} ${ARGN})
endfunction()
