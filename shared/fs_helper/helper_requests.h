#pragma once

#include <functional>

#include "helper_protocol.h"

// The helper's side of the protocol: each request carried out with system
// calls and our own plain C++, its replies handed to `send` as they come.

namespace suite::fs {

/// Carries out `request`; `send` returns false once nobody listens, and a
/// folder's list then stops.
void Serve(const Request& request, const std::function<bool(const Reply&)>& send);

}  // namespace suite::fs
