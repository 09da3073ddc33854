# The committed copies of generated files, kept so that readers and the
# installed header set see them without configuring:
#   include/gamekernels/entry_table.h  whole file, from ${GK_GENERATED_DIR}/entry_table.h
#   include/gamekernels/entries.h   whole file, from ${GK_GENERATED_DIR}/entries.h
#   include/gamekernels/version.h   whole file, from ${GK_GENERATED_DIR}/version.h (the project version)
#   README.md                       the lines between the entries-table markers,
#                                   from ${GK_GENERATED_DIR}/entries_table.md
# Configuring never writes them. Run as a script:
#   cmake -DGK_MODE=check|refresh -DGK_SOURCE_DIR=... -DGK_GENERATED_DIR=... -P generated_copies.cmake
# check fails naming every copy that differs from what the table generates;
# refresh rewrites those copies (the refresh_generated target).

set(GK_README_TABLE_BEGIN "<!-- entries table: generated from src/entries.inc -->")
set(GK_README_TABLE_END "<!-- end of entries table -->")

# Sets out_var to what the committed file at `path` should hold.
function(gk_expected_copy source_dir generated_dir path out_var)
  if(path MATCHES "^include/gamekernels/(entry_table|entries|version)\\.h$")
    file(READ "${generated_dir}/${CMAKE_MATCH_1}.h" expected)
  elseif(path STREQUAL "README.md")
    file(READ "${source_dir}/README.md" readme)
    file(READ "${generated_dir}/entries_table.md" table)
    string(FIND "${readme}" "${GK_README_TABLE_BEGIN}\n" begin_at)
    string(FIND "${readme}" "${GK_README_TABLE_END}" end_at)
    if(begin_at EQUAL -1 OR NOT end_at GREATER begin_at)
      message(FATAL_ERROR "README.md: the entries-table marker lines are missing")
    endif()
    string(LENGTH "${GK_README_TABLE_BEGIN}\n" begin_length)
    math(EXPR head_length "${begin_at} + ${begin_length}")
    string(SUBSTRING "${readme}" 0 ${head_length} head)
    string(SUBSTRING "${readme}" ${end_at} -1 tail)
    set(expected "${head}${table}${tail}")
  else()
    message(FATAL_ERROR "generated_copies: no rule for ${path}")
  endif()
  set(${out_var} "${expected}" PARENT_SCOPE)
endfunction()

# Sets out_var to the committed copies that differ from what the table
# generates; with `refresh`, rewrites them first.
function(gk_generated_copies mode source_dir generated_dir out_var)
  set(stale "")
  foreach(path IN ITEMS "include/gamekernels/entry_table.h" "include/gamekernels/entries.h"
                        "include/gamekernels/version.h" "README.md")
    gk_expected_copy("${source_dir}" "${generated_dir}" "${path}" expected)
    set(actual "")
    if(EXISTS "${source_dir}/${path}")
      file(READ "${source_dir}/${path}" actual)
    endif()
    if(NOT actual STREQUAL expected)
      list(APPEND stale "${path}")
      if(mode STREQUAL "refresh")
        file(WRITE "${source_dir}/${path}" "${expected}")
      endif()
    endif()
  endforeach()
  set(${out_var} "${stale}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  gk_generated_copies("${GK_MODE}" "${GK_SOURCE_DIR}" "${GK_GENERATED_DIR}" stale)
  if(GK_MODE STREQUAL "refresh")
    if(stale)
      string(REPLACE ";" ", " stale_text "${stale}")
      message(STATUS "refreshed from src/entries.inc and the project version: ${stale_text}")
    else()
      message(STATUS "generated copies already up to date")
    endif()
  elseif(GK_MODE STREQUAL "check")
    if(stale)
      string(REPLACE ";" ", " stale_text "${stale}")
      message(FATAL_ERROR "differs from what src/entries.inc and the project version generate: ${stale_text}\n"
        "Build the refresh_generated target (cmake --build --preset dev --target refresh_generated) and commit the result.")
    endif()
    message(STATUS "generated copies match src/entries.inc and the project version")
  else()
    message(FATAL_ERROR "generated_copies: GK_MODE must be check or refresh")
  endif()
endif()
