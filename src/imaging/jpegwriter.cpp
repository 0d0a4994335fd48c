/*
 * Encodes a QImage as a JPEG held in memory. Compressor owns the libjpeg state and a destination
 * manager that writes straight into the caller's QByteArray, doubling it as it fills and trimming
 * it at the end. encodeJpeg runs every libjpeg call, creation included, inside the error trap, and
 * clears the bytes when any call fails.
 */
#include "imaging/jpegwriter.h"

#include "imaging/jpegerrortrap.h"

#include <QSysInfo>

namespace orvella {

namespace {

// Format_RGB32 keeps each pixel as the 32-bit value 0xffRRGGBB, so its bytes in memory are B G R X
// on little-endian machines and X R G B on big-endian ones.
constexpr J_COLOR_SPACE kRgb32Space =
    QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRX : JCS_EXT_XRGB;
constexpr int kQuality = 90;
constexpr qsizetype kFirstOutputChunk = 256 * 1024;

// A compressor writing into a QByteArray, destroyed with its libjpeg state.
class Compressor {
public:
    explicit Compressor(QByteArray& bytes) : m_bytes(bytes) {
        // The error manager is set before jpeg_create_compress, which may already report errors
        // through it.
        info.err = trap.manager();
        // The static destination callbacks find their Compressor through client_data.
        info.client_data = this;
    }
    ~Compressor() { jpeg_destroy_compress(&info); }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    // Creates the libjpeg state; the step runs under the trap.
    void create() {
        jpeg_create_compress(&info);
        m_destination.init_destination = initOutput;
        m_destination.empty_output_buffer = growOutput;
        m_destination.term_destination = endOutput;
        info.dest = &m_destination;
    }

    jpeg_compress_struct info{};
    JpegErrorTrap trap;

private:
    static Compressor& of(j_compress_ptr info) {
        return *static_cast<Compressor*>(info->client_data);
    }

    static void initOutput(j_compress_ptr info) {
        Compressor& self = of(info);
        // libjpeg calls this first, so the whole starting 256 KiB chunk is free output space.
        self.m_bytes.resize(kFirstOutputChunk);
        self.m_destination.next_output_byte = reinterpret_cast<JOCTET*>(self.m_bytes.data());
        self.m_destination.free_in_buffer = size_t(self.m_bytes.size());
    }

    // libjpeg has filled the whole buffer; it doubles.
    static boolean growOutput(j_compress_ptr info) {
        Compressor& self = of(info);
        const qsizetype used = self.m_bytes.size();
        // libjpeg counts the whole buffer as written here, so the space used is the full size. For
        // example, 256 KiB grows to 512 KiB, and writing resumes at offset 256 KiB with 256 KiB
        // free.
        self.m_bytes.resize(used * 2);
        self.m_destination.next_output_byte = reinterpret_cast<JOCTET*>(self.m_bytes.data()) + used;
        self.m_destination.free_in_buffer = size_t(used);
        return TRUE;
    }

    static void endOutput(j_compress_ptr info) {
        Compressor& self = of(info);
        // Trims the unwritten tail, so bytes ends exactly at the last JPEG byte.
        self.m_bytes.resize(self.m_bytes.size() - qsizetype(self.m_destination.free_in_buffer));
    }

    QByteArray& m_bytes;
    jpeg_destination_mgr m_destination{};
};

} // namespace

Result<void> encodeJpeg(const QImage& image, QByteArray& bytes) {
    // RGB32 and ARGB32 share their byte layout; other formats are converted once.
    const bool direct =
        image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
    // An ARGB32 picture is passed as it is; libjpeg reads its alpha byte as the ignored X byte.
    const QImage source = direct ? image : image.convertToFormat(QImage::Format_RGB32);
    Compressor jpeg(bytes);
    jpeg_compress_struct& info = jpeg.info;
    const bool encoded = jpeg.trap.run([&] {
        jpeg.create();
        info.image_width = JDIMENSION(source.width());
        info.image_height = JDIMENSION(source.height());
        // Four input bytes per pixel match the 32-bit rows that libjpeg reads directly.
        info.input_components = 4;
        info.in_color_space = kRgb32Space;
        jpeg_set_defaults(&info);
        // TRUE limits the quantisation tables to baseline values.
        jpeg_set_quality(&info, kQuality, TRUE);
        jpeg_start_compress(&info, TRUE);
        while (info.next_scanline < info.image_height) {
            // libjpeg only reads the rows, but its interface is not const.
            JSAMPROW row = const_cast<uchar*>(source.constScanLine(int(info.next_scanline)));
            jpeg_write_scanlines(&info, &row, 1);
        }
        jpeg_finish_compress(&info);
    });
    // Any partial output is dropped, so bytes is empty whenever a failure is returned.
    if (!encoded) {
        bytes.clear();
        return Failure{jpeg.trap.reason()};
    }
    return {};
}

} // namespace orvella
