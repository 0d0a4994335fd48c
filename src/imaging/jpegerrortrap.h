#pragma once

#include <QString>
#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

namespace orvella {

// Turns libjpeg's fatal errors into a failed step carrying the library's message, in place of the
// library's default of ending the process. error_exit must not return, so it jumps back to the
// setjmp in run(); a step therefore must not hold objects with destructors, which the jump would
// skip. Warnings are not printed; the one a cut file gives (the data of a scan ends early) stops
// the step, as going on would only fill the rest of the picture with grey, possibly for seconds.
class JpegErrorTrap {
public:
    JpegErrorTrap();
    JpegErrorTrap(const JpegErrorTrap&) = delete;
    JpegErrorTrap& operator=(const JpegErrorTrap&) = delete;

    jpeg_error_mgr* manager() { return &m_manager; }

    // Runs step; false when libjpeg raised an error, which reason() then describes.
    template <typename Step> bool run(Step&& step) {
        if (setjmp(m_jump) != 0)
            return false;
        step();
        return true;
    }

    QString reason() const;

    // Leaves the running step, from a callback that libjpeg calls, with a reason of our own: a
    // printf format with one int. Nothing with a destructor may be alive in the callback.
    [[noreturn]] static void fail(j_common_ptr info, const char* format, int value);

private:
    static void errorExit(j_common_ptr info);
    static void outputMessage(j_common_ptr info);
    static void emitMessage(j_common_ptr info, int level);

    // First member, so that the library's pointer to it is also a pointer to the trap.
    jpeg_error_mgr m_manager{};
    std::jmp_buf m_jump{};
    char m_message[JMSG_LENGTH_MAX]{};
};

} // namespace orvella
