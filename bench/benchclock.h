#pragma once

// Timing helpers shared by the benchmarks.

#include <QElapsedTimer>
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <sys/resource.h>
#include <vector>

namespace orvella::bench {

// Runs `step` for about `seconds` of the clock that `clock` started and returns how many times
// it ran.
template <typename Step> long runFor(const QElapsedTimer& clock, double seconds, Step step) {
    long count = 0;
    while (clock.nsecsElapsed() < static_cast<qint64>(seconds * 1e9)) {
        step();
        ++count;
    }
    return count;
}

// Runs `step` for about `seconds` and returns how many times a second it ran.
template <typename Step> double perSecond(double seconds, Step step) {
    QElapsedTimer clock;
    clock.start();
    const long count = runFor(clock, seconds, step);
    return static_cast<double>(count) / (static_cast<double>(clock.nsecsElapsed()) * 1e-9);
}

// How many times a second a frame of that many bytes can be copied in memory: the bound for
// any way of taking a frame of that size.
inline double memcpyPerSecond(double seconds, std::size_t bytes) {
    std::vector<unsigned char> from(bytes, 1), to(bytes);
    return perSecond(seconds, [&] {
        std::memcpy(to.data(), from.data(), from.size());
        from[0] = to[1]; // keeps the copies from being optimised away
    });
}

// The processor time this process has used so far, user and system, in seconds.
inline double ownCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// Runs `step` for about `seconds` and returns how many times it ran per second of processor
// time of this process (all its threads): what the step costs, whatever the load of others.
template <typename Step> double perCpuSecond(double seconds, Step step) {
    const double start = ownCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    const long count = runFor(clock, seconds, step);
    return static_cast<double>(count) / std::max(ownCpuSeconds() - start, 1e-6);
}

} // namespace orvella::bench
