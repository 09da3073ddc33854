// White-box tests call the variant routines directly, without loading the
// library: they need the host's services in the library's table and the
// static constants stored, as kernels.initialize would leave them.
#pragma once

#include "frame/constants.h"
#include "frame/services.h"
#include "host/services.h"

namespace gk::test {

inline void UseHostEngine() {
  g_services = host::ServiceTable();
  StoreStaticConstants();
}

}  // namespace gk::test
