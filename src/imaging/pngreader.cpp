#include "imaging/pngreader.h"

#include "imaging/pixellimit.h"
#include "imaging/pngerrortrap.h"

#include <QSysInfo>
#include <vector>

namespace orvella {

namespace {

// A libpng reader on a QIODevice, destroyed with its libpng state.
class Reader {
public:
    explicit Reader(QIODevice& device) : m_device(device) {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &trap, PngErrorTrap::onError,
                                     PngErrorTrap::onWarning);
        if (png)
            info = png_create_info_struct(png);
    }
    ~Reader() { png_destroy_read_struct(&png, &info, nullptr); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Reads the chunks up to the picture data.
    bool readInfo() {
        if (!png || !info)
            return false;
        return PngErrorTrap::run(png, [this] {
            png_set_read_fn(png, this, readInput);
            skipUnusedChunks();
            png_read_info(png, info);
        });
    }

    // The picture needs only its own chunks and the transparency one. Every other chunk is skipped
    // as it is read, never held in memory: libpng would otherwise take (and clear) as much memory
    // as a chunk claims, a gigabyte for a few bytes of a hostile file.
    void skipUnusedChunks() {
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
        static const png_byte unused[] = "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0"
                                         "pHYs\0sBIT\0sCAL\0sPLT\0sRGB\0tEXt\0tIME\0zTXt";
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, unused, 17);
    }

    QString reason() const {
        if (!png || !info)
            return QStringLiteral("Not enough memory to read the picture.");
        return trap.reason();
    }

    QSize size() const {
        return {int(png_get_image_width(png, info)), int(png_get_image_height(png, info))};
    }

    png_structp png = nullptr;
    png_infop info = nullptr;
    PngErrorTrap trap;

private:
    static void readInput(png_structp png, png_bytep data, size_t length) {
        auto* self = static_cast<Reader*>(png_get_io_ptr(png));
        if (self->m_device.read(reinterpret_cast<char*>(data), qint64(length)) != qint64(length))
            png_error(png, "Premature end of file");
    }

    QIODevice& m_device;
};

// Asks libpng for 8-bit pixels in the byte order of Format_ARGB32 or Format_RGB32; returns
// whether the picture keeps an alpha channel.
bool requestRgb32(png_structp png, png_infop info) {
    const int colorType = png_get_color_type(png, info);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    const bool transparent = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (transparent)
        png_set_tRNS_to_alpha(png);
    png_set_scale_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    const bool alpha = transparent || (colorType & PNG_COLOR_MASK_ALPHA) != 0;
    if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        png_set_bgr(png);
        if (!alpha)
            png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    } else {
        if (alpha)
            png_set_swap_alpha(png);
        else
            png_set_filler(png, 0xff, PNG_FILLER_BEFORE);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return alpha;
}

} // namespace

Result<QImage> decodePng(QIODevice& device) {
    Reader reader(device);
    if (!reader.readInfo())
        return Failure{reader.reason()};
    const QSize size = reader.size();
    if (QString reason = pixelLimitReason(size.width(), size.height()); !reason.isEmpty())
        return Failure{reason};
    bool alpha = false;
    if (!PngErrorTrap::run(reader.png, [&] { alpha = requestRgb32(reader.png, reader.info); }))
        return Failure{reader.reason()};
    Result<QImage> result = allocateImage(size.width(), size.height(),
                                          alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (!result.ok())
        return result;
    std::vector<png_bytep> rows(size_t(size.height()));
    for (int y = 0; y < size.height(); ++y)
        rows[size_t(y)] = result.value().scanLine(y);
    // The chunks after the picture data are not read: a file cut after its last row still
    // gives its whole picture.
    if (!PngErrorTrap::run(reader.png, [&] { png_read_image(reader.png, rows.data()); }))
        return Failure{reader.reason()};
    return result;
}

Result<QSize> readPngSize(QIODevice& device) {
    Reader reader(device);
    if (!reader.readInfo())
        return Failure{reader.reason()};
    return reader.size();
}

} // namespace orvella
