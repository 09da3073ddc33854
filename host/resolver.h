// The engine's name resolver: answers the eleven service names with the
// host's implementations and records every name it is asked for.
#pragma once

#include <string>
#include <vector>

namespace host {

// A gk::SymbolResolver: the address of the host service of that name, or
// null for a name the host does not know (or one a test has overridden).
void* ResolveEngineName(const char* name);

// Names asked for since the last ClearResolverLog(), in order.
std::vector<std::string> ResolverLog();
void ClearResolverLog();

// Makes the resolver answer `address` for `name` (null included) until
// ClearResolverOverrides().
void OverrideResolverAnswer(const std::string& name, void* address);
void ClearResolverOverrides();

}  // namespace host
