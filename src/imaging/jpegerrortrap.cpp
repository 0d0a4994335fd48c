#include "imaging/jpegerrortrap.h"

#include <type_traits>

namespace orvella {

// The library's pointer to the manager is turned back into a pointer to the trap.
static_assert(std::is_standard_layout_v<JpegErrorTrap>);

JpegErrorTrap::JpegErrorTrap() {
    jpeg_std_error(&m_manager);
    m_manager.error_exit = errorExit;
    m_manager.output_message = outputMessage;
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
    auto* trap = reinterpret_cast<JpegErrorTrap*>(info->err);
    info->err->format_message(info, trap->m_message);
    std::longjmp(trap->m_jump, 1);
}

void JpegErrorTrap::outputMessage(j_common_ptr) {}

} // namespace orvella
