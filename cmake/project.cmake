# Shared helpers for the project's own targets.

set(PROJECT_CONTENT_DIR "${PROJECT_SOURCE_DIR}/content")

# Our own code builds with warnings as errors; third-party headers come in as system headers.
function(project_target_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Winvalid-pch)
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
  project_unity_batches(${target} ${PROJECT_LIBRARY_BATCH})
endfunction()

# Precompiled standard headers: every source of ours includes most of these, and parsing them was
# about a third of a typical compile. Only standard and test-framework headers go in, so a missing
# include of our own headers still fails the build.
# The first target to ask for a set of headers builds it and later targets reuse that one: building
# it once per target cost about 200 CPU seconds of the sanitizer build. Targets sharing a set must be
# of one kind (libraries -fPIC, programs -fPIE); -Winvalid-pch fails the build where they differ.
set(PROJECT_STD_PCH <algorithm> <array> <cmath> <cstddef> <cstdint> <functional> <map> <memory>
    <optional> <span> <string> <string_view> <unordered_map> <utility> <variant> <vector>)
function(project_precompiled_headers target)
  # A shared library's <target>_EXPORTS macro would make every other library's use of the header
  # invalid; nothing of ours reads it.
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "SHARED_LIBRARY")
    set_target_properties(${target} PROPERTIES DEFINE_SYMBOL "")
  endif()
  string(SHA1 key "${PROJECT_STD_PCH};${ARGN}")
  get_property(owner GLOBAL PROPERTY "project_pch_${key}")
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${PROJECT_STD_PCH} ${ARGN})
    set_property(GLOBAL PROPERTY "project_pch_${key}" ${target})
  endif()
endfunction()

# Unity batches: a target's sources compile a few at a time as one translation unit, so the headers
# they share are parsed once per batch rather than once per file. In a batch one file's file-local
# helpers are visible to the files after it, where a helper of the same name would clash or, worse,
# silently overload; scripts/unity-groups therefore reads each source's file-local names and puts
# no two files in one batch whose names meet. A file that opens a namespace for the code after it
# can only end a batch, and any file that sets SKIP_UNITY_BUILD_INCLUSION stays alone. The batches are recomputed whenever a source changes. Turn off for
# quicker single-file rebuilds while editing.
option(PROJECT_UNITY "Compile each target's sources in unity batches" ON)
# The libraries' batches are larger: their files share more headers than the tests' do, and their
# compiles take far less memory (at 16 a library batch peaks below 1 GB, a test batch of 8 at 1.3 GB).
set(PROJECT_LIBRARY_BATCH 16 CACHE STRING "Sources per unity batch of the engine and game libraries")
set(PROJECT_TEST_BATCH 8 CACHE STRING "Sources per unity batch of the test programs")
find_package(Python3 REQUIRED COMPONENTS Interpreter)
# Targets only ask here; one run of the script at the end of the configure batches them all, as
# starting the interpreter once per target made each configure many seconds slower.
function(project_unity_batches target size)
  if(NOT PROJECT_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP PROJECT_UNITY_SIZE ${size})
  set_property(GLOBAL APPEND PROPERTY project_unity_targets ${target})
  get_property(deferred GLOBAL PROPERTY project_unity_deferred)
  if(NOT deferred)
    set_property(GLOBAL PROPERTY project_unity_deferred ON)
    cmake_language(DEFER DIRECTORY "${PROJECT_SOURCE_DIR}" CALL project_unity_assign)
  endif()
endfunction()

function(project_unity_assign)
  get_property(targets GLOBAL PROPERTY project_unity_targets)
  set(manifest "")
  set(all_sources "")
  foreach(target IN LISTS targets)
    get_target_property(unity ${target} UNITY_BUILD)
    if(NOT unity)
      continue()
    endif()
    get_target_property(size ${target} PROJECT_UNITY_SIZE)
    get_target_property(target_sources ${target} SOURCES)
    get_target_property(target_dir ${target} SOURCE_DIR)
    foreach(src IN LISTS target_sources)
      cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY "${target_dir}" NORMALIZE OUTPUT_VARIABLE path)
      get_source_file_property(skip "${path}" DIRECTORY "${target_dir}" SKIP_UNITY_BUILD_INCLUSION)
      if(path MATCHES "\\.cpp$" AND NOT skip)
        string(APPEND manifest "${target} ${size} ${path}\n")
        list(APPEND all_sources "${path}")
      endif()
    endforeach()
  endforeach()
  set(manifest_file "${CMAKE_BINARY_DIR}/unity-groups/manifest.txt")
  file(WRITE "${manifest_file}" "${manifest}")
  execute_process(
    COMMAND "${Python3_EXECUTABLE}" "${PROJECT_SOURCE_DIR}/scripts/unity-groups"
            --cache "${CMAKE_BINARY_DIR}/unity-groups/scan.json" --manifest "${manifest_file}"
    OUTPUT_VARIABLE assignment RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "scripts/unity-groups failed")
  endif()
  string(REGEX REPLACE "\n$" "" assignment "${assignment}")
  string(REPLACE "\n" ";" assignment "${assignment}")
  foreach(line IN LISTS assignment)
    string(REGEX MATCH "^([^ ]+) ([-0-9]+) (.*)$" _ "${line}")
    set(target "${CMAKE_MATCH_1}")
    set(batch "${CMAKE_MATCH_2}")
    set(path "${CMAKE_MATCH_3}")
    get_target_property(target_dir ${target} SOURCE_DIR)
    if(batch STREQUAL "-")
      set_source_files_properties("${path}" DIRECTORY "${target_dir}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    else()
      set_source_files_properties("${path}" DIRECTORY "${target_dir}" PROPERTIES UNITY_GROUP "${target}_${batch}")
    endif()
  endforeach()
  # A name added to a source may part it from its batch, so any edit to a source reconfigures.
  set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${all_sources})
endfunction()
