#include "imaging/jpegerrortrap.h"

#include <jerror.h>
#include <type_traits>

namespace orvella {

// The library's pointer to the manager is turned back into a pointer to the trap.
static_assert(std::is_standard_layout_v<JpegErrorTrap>);

JpegErrorTrap::JpegErrorTrap() {
    jpeg_std_error(&m_manager);
    m_manager.error_exit = errorExit;
    m_manager.output_message = outputMessage;
    m_manager.emit_message = emitMessage;
}

QString JpegErrorTrap::reason() const {
    return QString::fromLocal8Bit(m_message) + QLatin1Char('.');
}

void JpegErrorTrap::fail(j_common_ptr info, const char* format, int value) {
    auto* trap = reinterpret_cast<JpegErrorTrap*>(info->err);
    std::snprintf(trap->m_message, sizeof trap->m_message, format, value);
    std::longjmp(trap->m_jump, 1);
}

void JpegErrorTrap::errorExit(j_common_ptr info) {
    // The library asks for a temporary file when its memory limit is reached.
    if (info->err->msg_code == JERR_NO_BACKING_STORE)
        fail(info, "Decoding the picture would take more than %d MB of memory",
             int(info->mem->max_memory_to_use >> 20));
    auto* trap = reinterpret_cast<JpegErrorTrap*>(info->err);
    info->err->format_message(info, trap->m_message);
    std::longjmp(trap->m_jump, 1);
}

void JpegErrorTrap::outputMessage(j_common_ptr) {}

void JpegErrorTrap::emitMessage(j_common_ptr info, int level) {
    constexpr int kWarning = -1;
    if (level == kWarning && info->err->msg_code == JWRN_HIT_MARKER)
        errorExit(info);
    if (level == kWarning)
        ++info->err->num_warnings;
}

} // namespace orvella
