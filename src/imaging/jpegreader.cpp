#include "imaging/jpegreader.h"

#include "imaging/exifinfo.h"
#include "imaging/jpegerrortrap.h"
#include "imaging/pixellimit.h"

#include <QBuffer>
#include <QSysInfo>
#include <algorithm>
#include <jerror.h>
#include <vector>

namespace orvella {

namespace {

// libjpeg's order of the bytes of a QImage::Format_RGB32 pixel on this machine.
constexpr J_COLOR_SPACE kRgb32Space =
    QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRX : JCS_EXT_XRGB;

constexpr qint64 kInputChunk = 64 * 1024;

// Real progressive files have a dozen scans; a small hostile file can repeat scans of a large
// picture thousands of times and keep the decoder busy for minutes.
constexpr int kMaxScans = 500;

// A decompressor reading from a QIODevice, destroyed with its libjpeg state.
class Decompressor {
public:
    explicit Decompressor(QIODevice& device) : m_device(device), m_buffer(kInputChunk) {
        info.err = trap.manager();
        info.client_data = this;
        m_progress.progress_monitor = limitScans;
    }
    ~Decompressor() { jpeg_destroy_decompress(&info); }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    // Creates the libjpeg state and reads the header.
    bool readHeader() {
        return trap.run([this] {
            jpeg_create_decompress(&info);
            // Beyond this, libjpeg asks for a temporary file for its whole-picture buffers, which
            // it has none of here, and stops with an error.
            info.mem->max_memory_to_use = kMaxDecoderBytes;
            m_source.init_source = [](j_decompress_ptr) {};
            m_source.fill_input_buffer = fillInput;
            m_source.skip_input_data = skipInput;
            m_source.resync_to_restart = jpeg_resync_to_restart;
            m_source.term_source = [](j_decompress_ptr) {};
            info.src = &m_source;
            info.progress = &m_progress;
            // EXIF blocks are kept for the orientation and the embedded preview picture.
            jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
            jpeg_read_header(&info, TRUE);
        });
    }

    jpeg_decompress_struct info{};
    JpegErrorTrap trap;

private:
    static Decompressor& of(j_decompress_ptr info) {
        return *static_cast<Decompressor*>(info->client_data);
    }

    static boolean fillInput(j_decompress_ptr info) {
        Decompressor& self = of(info);
        const qint64 read =
            self.m_device.read(reinterpret_cast<char*>(self.m_buffer.data()), kInputChunk);
        // A truncated file is an error here, not a picture padded with grey.
        if (read <= 0) {
            info->err->msg_code = JERR_INPUT_EOF;
            info->err->error_exit(reinterpret_cast<j_common_ptr>(info));
        }
        self.m_source.next_input_byte = self.m_buffer.data();
        self.m_source.bytes_in_buffer = size_t(read);
        return TRUE;
    }

    static void skipInput(j_decompress_ptr info, long count) {
        Decompressor& self = of(info);
        if (count <= 0)
            return;
        const auto wanted = size_t(count);
        if (wanted <= self.m_source.bytes_in_buffer) {
            self.m_source.next_input_byte += wanted;
            self.m_source.bytes_in_buffer -= wanted;
            return;
        }
        // A short skip leaves the device at its end, which the next fill reports.
        self.m_device.skip(qint64(wanted - self.m_source.bytes_in_buffer));
        self.m_source.bytes_in_buffer = 0;
    }

    static void limitScans(j_common_ptr common) {
        const auto* info = reinterpret_cast<j_decompress_ptr>(common);
        if (info->input_scan_number > kMaxScans)
            JpegErrorTrap::fail(common,
                                "The file has more than %d scans, more than any real picture needs",
                                kMaxScans);
    }

    QIODevice& m_device;
    std::vector<JOCTET> m_buffer;
    jpeg_source_mgr m_source{};
    jpeg_progress_mgr m_progress{};
};

bool isCmyk(const jpeg_decompress_struct& info) {
    return info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
}

// The largest denominator among 8, 4, 2 whose scaled picture still covers the box, else 1.
void chooseScale(jpeg_decompress_struct& info, QSize box) {
    info.scale_num = 1;
    for (const unsigned denominator : {8U, 4U, 2U}) {
        info.scale_denom = denominator;
        jpeg_calc_output_dimensions(&info);
        if (info.output_width >= unsigned(box.width()) &&
            info.output_height >= unsigned(box.height()))
            return;
    }
    info.scale_denom = 1;
    jpeg_calc_output_dimensions(&info);
}

// CMYK rows come as four bytes a pixel, in place of the RGB32 pixel they become. Adobe's
// programs write the inks inverted, and mark their files.
void cmykToRgb(QImage& image, bool inverted) {
    for (int y = 0; y < image.height(); ++y) {
        auto* pixel = reinterpret_cast<QRgb*>(image.scanLine(y));
        const uchar* ink = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x, ink += 4) {
            int c = ink[0], m = ink[1], ye = ink[2], k = ink[3];
            if (!inverted) {
                c = 255 - c;
                m = 255 - m;
                ye = 255 - ye;
                k = 255 - k;
            }
            pixel[x] = qRgb(c * k / 255, m * k / 255, ye * k / 255);
        }
    }
}

// The EXIF block among the APP1 segments the header brought, if any.
ExifInfo exifOf(const jpeg_decompress_struct& info) {
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker; marker = marker->next) {
        if (marker->marker != JPEG_APP0 + 1)
            continue;
        ExifInfo exif = readExif(marker->data, marker->data_length);
        if (exif.orientation != 1 || !exif.thumbnail.isEmpty())
            return exif;
    }
    return {};
}

// Decodes the picture whose header `jpeg` has read, as it is stored; with a non-empty box, at the
// smallest DCT scale whose result still covers the box.
Result<QImage> decodePixels(Decompressor& jpeg, QSize box) {
    jpeg_decompress_struct& info = jpeg.info;
    if (QString reason = pixelLimitReason(info.image_width, info.image_height); !reason.isEmpty())
        return Failure{reason};
    const bool cmyk = isCmyk(info);
    const bool sized = jpeg.trap.run([&] {
        info.out_color_space = cmyk ? JCS_CMYK : kRgb32Space;
        if (box.isEmpty())
            jpeg_calc_output_dimensions(&info);
        else
            chooseScale(info, box);
    });
    if (!sized)
        return Failure{jpeg.trap.reason()};
    Result<QImage> result =
        allocateImage(info.output_width, info.output_height, QImage::Format_RGB32);
    if (!result.ok())
        return result;
    uchar* const bits = result.value().bits();
    const auto stride = size_t(result.value().bytesPerLine());
    const bool decoded = jpeg.trap.run([&] {
        jpeg_start_decompress(&info);
        constexpr unsigned kBatch = 16;
        JSAMPROW rows[kBatch];
        while (info.output_scanline < info.output_height) {
            const unsigned count = std::min(kBatch, info.output_height - info.output_scanline);
            for (unsigned i = 0; i < count; ++i)
                rows[i] = bits + (info.output_scanline + i) * stride;
            jpeg_read_scanlines(&info, rows, count);
        }
    });
    if (!decoded)
        return Failure{jpeg.trap.reason()};
    // jpeg_finish_decompress is left out on purpose: every row is in, and a file cut after its
    // last scan (no end marker) still gives its whole picture.
    if (cmyk)
        cmykToRgb(result.value(), info.saw_Adobe_marker);
    return result;
}

// Whether a picture of size `small` shows the same scene as one of size `large`: cameras that
// keep a 4:3 thumbnail of a 3:2 photograph fill the rest with black bars.
bool sameShape(QSize small, QSize large) {
    const qint64 expectedHeight =
        (qint64(small.width()) * large.height() + large.width() / 2) / large.width();
    return qAbs(expectedHeight - small.height()) <= 1;
}

// The embedded picture when it covers the box (both as stored) and shows the whole scene; a null
// picture otherwise, also when it cannot be decoded.
QImage decodeThumbnail(const QByteArray& thumbnail, QSize storedSize, QSize box) {
    QBuffer buffer;
    buffer.setData(thumbnail);
    buffer.open(QIODevice::ReadOnly);
    Decompressor jpeg(buffer);
    if (!jpeg.readHeader())
        return {};
    const QSize size(int(jpeg.info.image_width), int(jpeg.info.image_height));
    if (size.width() < box.width() || size.height() < box.height() || !sameShape(size, storedSize))
        return {};
    return decodePixels(jpeg, box).value();
}

} // namespace

Result<QImage> decodeJpeg(QIODevice& device, QSize previewBox) {
    Decompressor jpeg(device);
    if (!jpeg.readHeader())
        return Failure{jpeg.trap.reason()};
    const ExifInfo exif = exifOf(jpeg.info);
    // The box is given as the picture is seen; the decoders work on the picture as stored.
    const QSize box = swapsSides(exif.orientation) ? previewBox.transposed() : previewBox;
    const QSize storedSize(int(jpeg.info.image_width), int(jpeg.info.image_height));
    if (!box.isEmpty() && !exif.thumbnail.isEmpty() &&
        pixelLimitReason(storedSize.width(), storedSize.height()).isEmpty()) {
        if (const QImage thumbnail = decodeThumbnail(exif.thumbnail, storedSize, box);
            !thumbnail.isNull())
            return orientPicture(thumbnail, exif.orientation);
    }
    Result<QImage> result = decodePixels(jpeg, box);
    if (result.ok())
        result.value() = orientPicture(result.value(), exif.orientation);
    return result;
}

Result<QSize> readJpegSize(QIODevice& device) {
    Decompressor jpeg(device);
    if (!jpeg.readHeader())
        return Failure{jpeg.trap.reason()};
    const QSize stored(int(jpeg.info.image_width), int(jpeg.info.image_height));
    return swapsSides(exifOf(jpeg.info).orientation) ? stored.transposed() : stored;
}

} // namespace orvella
