#pragma once

// Marks a definition as one of the library's exported names. On Linux the
// version script decides what is exported; on Windows the .def file does.
#if defined(_WIN32)
#define GK_EXPORT
#else
#define GK_EXPORT __attribute__((visibility("default")))
#endif

// The library's own tables are hidden: no other module can reach them. A PE
// image exports only what the .def file names, so there is nothing to hide.
#if defined(_WIN32)
#define GK_HIDDEN
#else
#define GK_HIDDEN __attribute__((visibility("hidden")))
#endif
