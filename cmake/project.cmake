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
endfunction()
