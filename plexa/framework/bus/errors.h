/*
 * Defines the kinds of bus error. Their texts begin the messages, and callers can match a kind
 * with `is` even when details were added.
 */
#pragma once

#include "base/error.h"

namespace plexa::bus {

inline constexpr base::ErrorKind ErrNoMainOutputBus{
    "configuration must have at least one main output bus (audio or event)"};
inline constexpr base::ErrorKind ErrInvalidChannelCount{"invalid channel count"};
inline constexpr base::ErrorKind ErrChannelCountTooHigh{"channel count exceeds maximum"};
inline constexpr base::ErrorKind ErrBusNotFound{"bus not found"};

}  // namespace plexa::bus
