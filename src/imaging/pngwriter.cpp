#include "imaging/pngwriter.h"

#include "imaging/pngerrortrap.h"

#include <QSysInfo>

namespace orvella {

namespace {

// A libpng writer appending to a QByteArray, destroyed with its libpng state.
class Writer {
public:
    explicit Writer(QByteArray& bytes) : m_bytes(bytes) {
        png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &trap, PngErrorTrap::onError,
                                      PngErrorTrap::onWarning);
        if (png)
            info = png_create_info_struct(png);
    }
    ~Writer() { png_destroy_write_struct(&png, &info); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    bool created() const { return png && info; }

    // Sends the output to the byte array; the step runs under the trap.
    void attachOutput() { png_set_write_fn(png, this, appendOutput, nullptr); }

    png_structp png = nullptr;
    png_infop info = nullptr;
    PngErrorTrap trap;

private:
    static void appendOutput(png_structp png, png_bytep data, size_t length) {
        auto* self = static_cast<Writer*>(png_get_io_ptr(png));
        self->m_bytes.append(reinterpret_cast<const char*>(data), qsizetype(length));
    }

    QByteArray& m_bytes;
};

// Tells libpng how the rows of a Format_ARGB32 or Format_RGB32 picture are laid out in memory.
void describeRgb32Rows(png_structp png, bool alpha) {
    if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        png_set_bgr(png);
        if (!alpha)
            png_set_filler(png, 0, PNG_FILLER_AFTER);
    } else {
        if (alpha)
            png_set_swap_alpha(png);
        else
            png_set_filler(png, 0, PNG_FILLER_BEFORE);
    }
}

} // namespace

Result<void> encodePng(const QImage& image, QByteArray& bytes) {
    const bool alpha = image.hasAlphaChannel();
    const QImage::Format format = alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    const QImage source = image.format() == format ? image : image.convertToFormat(format);
    Writer writer(bytes);
    if (!writer.created())
        return Failure{QStringLiteral("Not enough memory to write the picture.")};
    const bool encoded = PngErrorTrap::run(writer.png, [&] {
        writer.attachOutput();
        png_set_IHDR(writer.png, writer.info, png_uint_32(source.width()),
                     png_uint_32(source.height()), 8,
                     alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        // Frames are saved while presenting, so speed matters more than the last percent of
        // size: the fastest zlib level with the Sub filter alone is several times quicker than
        // the default adaptive filtering and writes files only a few percent larger.
        png_set_compression_level(writer.png, 1);
        png_set_filter(writer.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
        png_write_info(writer.png, writer.info);
        describeRgb32Rows(writer.png, alpha);
        for (int y = 0; y < source.height(); ++y)
            png_write_row(writer.png, source.constScanLine(y));
        png_write_end(writer.png, nullptr);
    });
    if (!encoded) {
        bytes.clear();
        return Failure{writer.trap.reason()};
    }
    return {};
}

} // namespace orvella
