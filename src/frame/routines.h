// The routines of the variant group being compiled, with their exact
// signatures, and the group's table of them.
#pragma once

#include "frame/routine_address.h"
#include "frame/variant.h"
#include "gamekernels/entries.h"

GK_VARIANT_BEGIN
#include "frame/routine_decls.inc"
GK_VARIANT_END
