#pragma once

#include <QString>

#include <png.h>

namespace orvella {

// Turns libpng's errors into a failed step carrying the library's message. libpng leaves an
// error by longjmp to the setjmp in run(); a step therefore must not hold objects with
// destructors, which the jump would skip. Warnings are dropped.
class PngErrorTrap {
public:
    // Give these, with the trap as the error pointer, to png_create_read_struct or
    // png_create_write_struct.
    static void onError(png_structp png, png_const_charp message);
    static void onWarning(png_structp png, png_const_charp message);

    // Runs step; false when libpng raised an error, which reason() then describes.
    template <typename Step> static bool run(png_structp png, Step&& step) {
        if (setjmp(png_jmpbuf(png)) != 0)
            return false;
        step();
        return true;
    }

    QString reason() const { return m_reason; }

private:
    QString m_reason;
};

} // namespace orvella
