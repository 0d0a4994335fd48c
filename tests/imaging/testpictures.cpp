/*
 * Builds test pictures and encoded files, compares pictures and reads and writes files for the
 * imaging tests. patternPicture gives the source pictures, and meanDifference and
 * largestDifference judge decoded results against them. adobeCmykJpeg and interlacedPng drive
 * libjpeg and libpng directly to produce files that Qt's writers do not make.
 */
#include "testpictures.h"

#include <QFile>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace orvella::test {

QImage patternPicture(QSize size, QImage::Format format) {
    // Drawn in RGB32 and converted at the end, so every format gets the same pixels as far as it
    // can hold them.
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            row[x] = qRgb(x * 255 / size.width(), y * 255 / size.height(), (x + y) % 256);
    }
    QPainter painter(&image);
    // The white corner with dark text adds the sharp edges that lossy codecs blur.
    painter.fillRect(QRect(QPoint(0, 0), size / 4), Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(QRect(QPoint(0, 0), size / 4), Qt::AlignCenter, QStringLiteral("Orvella"));
    painter.end();
    return image.convertToFormat(format);
}

double meanDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return 255;
    // Compared as RGB32, so different formats can match; alpha is not counted.
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int y = 0; y < left.height(); ++y) {
        const auto* l = reinterpret_cast<const QRgb*>(left.constScanLine(y));
        const auto* r = reinterpret_cast<const QRgb*>(right.constScanLine(y));
        for (int x = 0; x < left.width(); ++x)
            sum += std::abs(qRed(l[x]) - qRed(r[x])) + std::abs(qGreen(l[x]) - qGreen(r[x])) +
                   std::abs(qBlue(l[x]) - qBlue(r[x]));
    }
    // Averaged over three channels per pixel: a 2 x 1 pair differing by 6 in one red value gives 6
    // / 6 = 1.0.
    return sum / (3.0 * left.width() * left.height());
}

int largestDifference(const QImage& a, const QImage& b) {
    int most = 0;
    // Only a's size bounds the loops, so b must be at least as large in both directions.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            for (int shift = 0; shift < 24; shift += 8)
                most = std::max(most, std::abs(int(a.pixel(x, y) >> shift & 0xff) -
                                               int(b.pixel(x, y) >> shift & 0xff)));
    return most;
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A short write aborts too, since a test cannot go on from a partly written file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::abort();
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QByteArray adobeCmykJpeg(QSize size, QRgb colour) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    // libjpeg allocates the output buffer and sets its length at jpeg_finish_compress; it is freed
    // once copied.
    jpeg_mem_dest(&info, &buffer, &length);
    info.image_width = JDIMENSION(size.width());
    info.image_height = JDIMENSION(size.height());
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    // Called after the input colour space is set, as libjpeg requires; for CMYK input its defaults
    // write CMYK with the Adobe marker.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    // Adobe stores 255 - ink: with k = 1 - max(r, g, b), c = 1 - r - k, and so on.
    const int key = std::max({qRed(colour), qGreen(colour), qBlue(colour)});
    const auto inverted = [key](int channel) {
        // Black makes key 0; each ink channel then stores 255 and K stores 0, without dividing by
        // zero.
        return key == 0 ? 255 : 255 - (key - channel) * 255 / key;
    };
    const JSAMPLE pixel[4] = {JSAMPLE(inverted(qRed(colour))), JSAMPLE(inverted(qGreen(colour))),
                              JSAMPLE(inverted(qBlue(colour))), JSAMPLE(key)};
    std::vector<JSAMPLE> row(size_t(size.width()) * 4);
    for (size_t i = 0; i < row.size(); ++i)
        row[i] = pixel[i % 4];
    JSAMPROW rows[1] = {row.data()};
    // One row serves every scanline, since the picture is one colour.
    while (info.next_scanline < info.image_height)
        jpeg_write_scanlines(&info, rows, 1);
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray bytes(reinterpret_cast<const char*>(buffer), qsizetype(length));
    std::free(buffer);
    return bytes;
}

QByteArray interlacedPng(const QImage& picture) {
    QByteArray bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Every chunk libpng writes is appended to bytes through the io pointer.
    png_set_write_fn(
        png, &bytes,
        [](png_structp p, png_bytep data, size_t length) {
            static_cast<QByteArray*>(png_get_io_ptr(p))
                ->append(reinterpret_cast<const char*>(data), qsizetype(length));
        },
        nullptr);
    png_set_IHDR(png, info, png_uint_32(picture.width()), png_uint_32(picture.height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // An RGB32 row in memory on a little-endian machine is blue, green, red, then a fourth byte;
    // these two calls let libpng read that layout and drop the fourth byte.
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    std::vector<png_bytep> rows;
    for (int y = 0; y < picture.height(); ++y)
        rows.push_back(const_cast<png_bytep>(picture.constScanLine(y)));
    // Given all rows at once, png_write_image runs the seven Adam7 passes itself.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

} // namespace orvella::test
