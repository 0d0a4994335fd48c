/*
 * Routes libpng's errors into the trap's reason and drops its warnings.
 */
#include "imaging/pngerrortrap.h"

namespace orvella {

void PngErrorTrap::onError(png_structp png, png_const_charp message) {
    static_cast<PngErrorTrap*>(png_get_error_ptr(png))->m_reason =
        QString::fromLocal8Bit(message) + QLatin1Char('.');
    // Jumps back to run()'s setjmp, which then returns false.
    png_longjmp(png, 1);
}

void PngErrorTrap::onWarning(png_structp, png_const_charp) {}

} // namespace orvella
