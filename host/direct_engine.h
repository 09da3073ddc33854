// Programs built with the library's sources that call group routines
// directly, without loading the library (white-box tests, benchmarks), need
// the host's services in the library's table and the static constants
// stored, as kernels.initialize would leave them.
#pragma once

#include "frame/constants.h"
#include "frame/services.h"
#include "host/services.h"

namespace host {

inline void UseHostEngine() {
  gk::g_services = ServiceTable();
  gk::StoreStaticConstants();
}

}  // namespace host
