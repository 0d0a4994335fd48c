#pragma once

namespace orvella {

// The interval of the live capture timers for a rate in updates per second: 1000 div rate, the
// rate taken within 1 to 1000 (a rate of 0 would divide by zero).
int updateIntervalMs(int rate);

// The interval the capture timers have at start and while the program closes.
constexpr int kStartIntervalMs = 200;
constexpr int kClosingIntervalMs = 1000;

} // namespace orvella
