#include "imaging/jpegerrortrap.h"

#include <type_traits>

namespace orvella {

static_assert(std::is_standard_layout_v<JpegErrorTrap>);

JpegErrorTrap::JpegErrorTrap() {
    jpeg_std_error(&m_manager);
    m_manager.error_exit = errorExit;
    m_manager.output_message = outputMessage;
}

QString JpegErrorTrap::reason() const {
    return QString::fromLocal8Bit(m_message) + QLatin1Char('.');
}

void JpegErrorTrap::errorExit(j_common_ptr info) {
    auto* trap = reinterpret_cast<JpegErrorTrap*>(info->err);
    info->err->format_message(info, trap->m_message);
    std::longjmp(trap->m_jump, 1);
}

void JpegErrorTrap::outputMessage(j_common_ptr) {}

} // namespace orvella
