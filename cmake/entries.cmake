# Reads src/entries.inc (the one entry table) and the loader's export name
# from include/gamekernels/gamekernels.h, and writes everything that
# enumerates the exports into the build tree (GK_GENERATED_DIR), never into
# the sources:
#   exports.map         ELF version script: the 306 names, nothing else
#   exports.def         PE module definition with the DLL's name
#   export_names.txt    the 306 names, one per line, for tests
#   entry_table.h       the C header's entries: hashes and function types
#   entries.h           the C++ names of those entries, for game code
#   entries_table.md    the README's table of entries
# The last three have committed copies (include/gamekernels/entry_table.h and
# entries.h, and the table in README.md); cmake/generated_copies.cmake checks
# and refreshes them.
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
  set(row_re "^GK_ENTRY\\( *([0-9]+), \"([0-9a-f]+)\", ([A-Za-z0-9]+), (JOB|CALL), (BUILT|PENDING|SAME_AS\\(([A-Za-z0-9]+)\\)), ([^,]+), (\\(.*\\))\\)$")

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
    set(same_as "${CMAKE_MATCH_6}")
    set(result "${CMAKE_MATCH_7}")
    set(params "${CMAKE_MATCH_8}")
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
    set(note "${kind_text}")
    if(same_as)
      set(note "${kind_text}, the same routine as ${same_as}")
    endif()
    string(APPEND decls "inline constexpr char k${name}Hash[] = GK_HASH_${name};\nusing ${name}Fn = GK_${name}Fn;\n")
    # In C every record type carries the GK_ prefix; the table's type names
    # are the only capitalised words of a signature.
    string(REGEX REPLACE "([(, ])([A-Z][A-Za-z0-9]*)" "\\1GK_\\2" c_params "${params}")
    string(REGEX REPLACE "^([A-Z])" "GK_\\1" c_result "${result}")
    string(APPEND c_decls "// ${order}. ${name} (${note})\n#define GK_HASH_${name} \"${hash}\"\ntypedef ${c_result} (*GK_${name}Fn)${c_params};\n\n")
    string(APPEND c_list " \\\n  X(${name}, GK_HASH_${name}, ${kind})")
    string(APPEND infos "    {k${name}Hash, \"${name}\", ${kind_enum}},\n")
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

  gk_write_if_changed("${generated_dir}/entries_table.md" "${table}")

  # The entries of the C header.
  gk_write_if_changed("${generated_dir}/entry_table.h"
"// The 61 entries of the gamekernels library, for C and C++: for each, its
// export name (hash) and the exact signature to call it with. Generated from
// src/entries.inc by cmake/entries.cmake; edit the table, not this file. The
// refresh_generated target rewrites this copy, and the generated_copies test
// fails while it differs from the table. Included by gamekernels.h.
//
// Use: after calling the \"${init}\" export once with a GK_SymbolResolver,
// look up an entry by its hash (GetProcAddress / dlsym) and call it as its
// GK_<Name>Fn type. Job entries take the five job arguments (data block, two
// pointer-sized arguments, GK_WorkRanges*, job index); one-byte flags and
// 32-bit flags count only by their lowest bit.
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
  gk_write_if_changed("${generated_dir}/entries.h"
"// The 61 entries of the gamekernels library in namespace gk: the hashes
// and function types of gamekernels/entry_table.h under their C++ names,
// and the entries in load order. Generated from src/entries.inc by
// cmake/entries.cmake; edit the table, not this file. The refresh_generated
// target rewrites this copy, and the generated_copies test fails while it
// differs from the table.
#pragma once

#include \"gamekernels/records.h\"
#include \"gamekernels/types.h\"

namespace gk {

enum class EntryKind : uint8_t { Job, Call };

// Entries in load order; the value is the position in the entry table.
enum class EntryId : uint8_t {
${ids}};

inline constexpr int kEntryCount = GK_ENTRY_COUNT;

// k<Name>Hash: the export name; <Name>Fn: the type to call it as.
${decls}
struct EntryInfo {
  const char* hash;
  const char* name;
  EntryKind kind;
};

inline constexpr EntryInfo kEntries[kEntryCount] = {
${infos}};

}  // namespace gk
")
endfunction()
