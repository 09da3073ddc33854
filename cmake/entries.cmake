# Reads src/entries.inc (the one entry table) and the loader's export name
# from include/gamekernels/gamekernels.h, and writes everything that
# enumerates the exports:
#   include/gamekernels/entries.h      public header for game code (source tree)
#   ${GK_GENERATED_DIR}/include/gamekernels/entry_table.h  the C header's entries
#   ${GK_GENERATED_DIR}/exports.map    ELF version script: the 306 names, nothing else
#   ${GK_GENERATED_DIR}/exports.def    PE module definition with the DLL's name
#   ${GK_GENERATED_DIR}/export_names.txt  the 306 names, one per line, for tests
# GK_DLL_BASENAME is set to the 32 lower-case hex digits that name the DLL:
# the MD5 of export_names.txt, so the name changes only with the export surface.

function(gk_write_if_changed path content)
  if(EXISTS "${path}")
    file(READ "${path}" old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE "${path}" "${content}")
endfunction()

function(gk_generate_entries source_dir generated_dir)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    "${source_dir}/src/entries.inc" "${source_dir}/include/gamekernels/gamekernels.h")

  file(READ "${source_dir}/include/gamekernels/gamekernels.h" c_header)
  if(NOT c_header MATCHES "#define GK_INITIALIZE_EXPORT \"([^\"]+)\"")
    message(FATAL_ERROR "gamekernels.h: GK_INITIALIZE_EXPORT not found")
  endif()
  set(init "${CMAKE_MATCH_1}")

  file(STRINGS "${source_dir}/src/entries.inc" rows REGEX "^GK_ENTRY\\(")
  set(row_re "^GK_ENTRY\\( *([0-9]+), \"([0-9a-f]+)\", ([A-Za-z0-9]+), (JOB|CALL), (BUILT|PENDING), ([^,]+), (\\(.*\\))\\)$")

  set(names "${init}\n")
  set(externals "")
  set(statics "")
  set(entries "")
  set(ids "")
  set(decls "")
  set(infos "")
  set(c_decls "")
  set(c_list "")
  set(table "| # | Export hash | Name | Kind | Signature |\n|---|---|---|---|---|\n")
  set(count 0)
  foreach(row IN LISTS rows)
    if(NOT row MATCHES "${row_re}")
      message(FATAL_ERROR "entries.inc: cannot read row: ${row}")
    endif()
    set(order "${CMAKE_MATCH_1}")
    set(hash "${CMAKE_MATCH_2}")
    set(name "${CMAKE_MATCH_3}")
    set(kind "${CMAKE_MATCH_4}")
    set(result "${CMAKE_MATCH_6}")
    set(params "${CMAKE_MATCH_7}")
    math(EXPR count "${count} + 1")
    if(NOT order EQUAL count)
      message(FATAL_ERROR "entries.inc: row ${count} carries order ${order}")
    endif()
    string(LENGTH "${hash}" hash_length)
    if(NOT hash_length EQUAL 32)
      message(FATAL_ERROR "entries.inc: hash of ${name} is not 32 digits")
    endif()
    string(APPEND externals "${init}.externals.${hash}_x64_sse2\n${init}.externals.${hash}_avx2\n")
    string(APPEND statics "${init}.statics.${hash}_x64_sse2\n${init}.statics.${hash}_avx2\n")
    string(APPEND entries "${hash}\n")
    string(APPEND ids "  ${name},\n")
    if(kind STREQUAL "JOB")
      set(kind_text "job")
      set(kind_enum "EntryKind::Job")
    else()
      set(kind_text "direct call")
      set(kind_enum "EntryKind::Call")
    endif()
    string(APPEND decls "// ${order}. ${name} (${kind_text})\ninline constexpr char k${name}Hash[] = \"${hash}\";\nusing ${name}Fn = ${result} (*)${params};\n\n")
    string(APPEND infos "    {k${name}Hash, \"${name}\", ${kind_enum}},\n")
    # In C every record type carries the GK_ prefix; the table's type names
    # are the only capitalised words of a signature.
    string(REGEX REPLACE "([(, ])([A-Z][A-Za-z0-9]*)" "\\1GK_\\2" c_params "${params}")
    string(REGEX REPLACE "^([A-Z])" "GK_\\1" c_result "${result}")
    string(APPEND c_decls "// ${order}. ${name} (${kind_text})\n#define GK_HASH_${name} \"${hash}\"\ntypedef ${c_result} (*GK_${name}Fn)${c_params};\n\n")
    string(APPEND c_list " \\\n  X(${name}, GK_HASH_${name}, ${kind})")
    string(APPEND table "| ${order} | `${hash}` | `${name}` | ${kind_text} | `${result} ${name}${params}` |\n")
  endforeach()
  if(NOT count EQUAL 61)
    message(FATAL_ERROR "entries.inc: ${count} rows, expected 61")
  endif()
  string(APPEND names "${externals}${statics}${entries}")

  # ELF version script.
  string(REPLACE "\n" "\";\n    \"" map_body "${names}")
  string(REGEX REPLACE "\n    \"$" "" map_body "    \"${map_body}")
  gk_write_if_changed("${generated_dir}/exports.map" "{\n  global:\n${map_body}\n  local: *;\n};\n")

  # PE module definition.
  string(MD5 dll_hash "${names}")
  set(GK_DLL_BASENAME "${dll_hash}" PARENT_SCOPE)
  string(REPLACE "\n" "\"\n  \"" def_body "${names}")
  string(REGEX REPLACE "\n  \"$" "" def_body "  \"${def_body}")
  gk_write_if_changed("${generated_dir}/exports.def" "LIBRARY \"${dll_hash}.dll\"\nEXPORTS\n${def_body}\n")
  gk_write_if_changed("${generated_dir}/export_names.txt" "${names}")

  # The README's table of entries, between its two marker lines.
  set(readme_path "${source_dir}/README.md")
  if(EXISTS "${readme_path}")
    file(READ "${readme_path}" readme)
    set(begin_mark "<!-- entries table: generated from src/entries.inc -->")
    set(end_mark "<!-- end of entries table -->")
    string(FIND "${readme}" "${begin_mark}" begin_at)
    string(FIND "${readme}" "${end_mark}" end_at)
    if(begin_at GREATER -1 AND end_at GREATER begin_at)
      string(LENGTH "${begin_mark}" begin_length)
      math(EXPR head_length "${begin_at} + ${begin_length}")
      string(SUBSTRING "${readme}" 0 ${head_length} head)
      string(SUBSTRING "${readme}" ${end_at} -1 tail)
      gk_write_if_changed("${readme_path}" "${head}\n${table}${tail}")
    endif()
  endif()

  # The entries of the C header.
  gk_write_if_changed("${generated_dir}/include/gamekernels/entry_table.h"
"// The 61 entries of the gamekernels library for C and C++: the export name
// (hash) of each and the type to call it as. Generated from src/entries.inc
// by cmake/entries.cmake; included by gamekernels/gamekernels.h.
#ifndef GAMEKERNELS_ENTRY_TABLE_H
#define GAMEKERNELS_ENTRY_TABLE_H

#ifdef __cplusplus
extern \"C\" {
#endif

#define GK_ENTRY_COUNT ${count}

${c_decls}// Every entry in load order: X(Name, export hash, JOB or CALL).
#define GK_ENTRIES(X)${c_list}

#ifdef __cplusplus
}  // extern \"C\"
#endif

#endif  // GAMEKERNELS_ENTRY_TABLE_H
")

  # Public header.
  gk_write_if_changed("${source_dir}/include/gamekernels/entries.h"
"// The 61 entries of the gamekernels library: for each, its export hash and
// the exact C signature to call it with. Generated from src/entries.inc by
// cmake/entries.cmake at configure time; edit the table, not this file.
//
// Use: after calling the \"${init}\" export once with a SymbolResolver,
// look up an entry by its hash (GetProcAddress / dlsym) and call it as its
// Fn type. Job entries take the five job arguments (data block, two
// pointer-sized arguments, WorkRanges*, job index); one-byte flags and
// 32-bit flags count only by their lowest bit.
#pragma once

#include \"gamekernels/records.h\"
#include \"gamekernels/types.h\"

namespace gk {

enum class EntryKind : uint8_t { Job, Call };

// Entries in load order; the value is the position in the entry table.
enum class EntryId : uint8_t {
${ids}};

inline constexpr int kEntryCount = ${count};

${decls}struct EntryInfo {
  const char* hash;
  const char* name;
  EntryKind kind;
};

inline constexpr EntryInfo kEntries[kEntryCount] = {
${infos}};

}  // namespace gk
")
endfunction()
