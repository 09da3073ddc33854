// The gamekernels version this header set belongs to. Generated from the
// project version in CMakeLists.txt by cmake/version.cmake; the
// refresh_generated target rewrites this copy, and the generated_copies test
// fails while it differs.
#ifndef GAMEKERNELS_VERSION_H
#define GAMEKERNELS_VERSION_H

#define GK_VERSION_MAJOR 1
#define GK_VERSION_MINOR 0
#define GK_VERSION_PATCH 0
#define GK_VERSION_STRING "1.0.0"

#endif
