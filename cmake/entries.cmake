# Reads src/entries.inc (the one entry table) and the loader's export name
# from include/gamekernels/engine.h, and writes everything that enumerates
# the exports into the build tree (GK_GENERATED_DIR), never into the sources:
#   exports.map         ELF version script: the 306 names, nothing else
#   exports.def         PE module definition with the DLL's name
#   export_names.txt    the 306 names, one per line, for tests
#   entries.h           the public header for game code
#   entries_table.md    the README's table of entries
# The last two have committed copies (include/gamekernels/entries.h and the
# table in README.md); cmake/generated_copies.cmake checks and refreshes them.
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
    "${source_dir}/src/entries.inc" "${source_dir}/include/gamekernels/engine.h")

  file(READ "${source_dir}/include/gamekernels/engine.h" engine_h)
  if(NOT engine_h MATCHES "#define GK_INITIALIZE_EXPORT \"([^\"]+)\"")
    message(FATAL_ERROR "engine.h: GK_INITIALIZE_EXPORT not found")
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
    string(APPEND decls "// ${order}. ${name} (${note})\ninline constexpr char k${name}Hash[] = \"${hash}\";\nusing ${name}Fn = ${result} (*)${params};\n\n")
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

  # Public header.
  gk_write_if_changed("${generated_dir}/entries.h"
"// The 61 entries of the gamekernels library: for each, its export hash and
// the exact C signature to call it with. Generated from src/entries.inc by
// cmake/entries.cmake; edit the table, not this file. The refresh_generated
// target rewrites this copy, and the generated_copies test fails while it
// differs from the table.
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
