#include "imaging/exifinfo.h"

#include <QTransform>
#include <cstring>
#include <libexif/exif-data.h>
#include <memory>

namespace orvella {

namespace {

struct ExifDataUnref {
    void operator()(ExifData* data) const { exif_data_unref(data); }
};
using ExifDataPtr = std::unique_ptr<ExifData, ExifDataUnref>;

constexpr char kExifHeader[] = "Exif\0\0";
constexpr unsigned int kExifHeaderBytes = sizeof(kExifHeader) - 1;

int orientationOf(ExifData& exif) {
    ExifEntry* entry = exif_content_get_entry(exif.ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
    if (!entry || entry->format != EXIF_FORMAT_SHORT || entry->components < 1 || entry->size < 2)
        return 1;
    const int value = exif_get_short(entry->data, exif_data_get_byte_order(&exif));
    return value >= 1 && value <= 8 ? value : 1;
}

} // namespace

ExifInfo readExif(const unsigned char* data, unsigned int size) {
    // libexif also looks for the block inside whole JPEG files; only a real APP1 payload is given
    // to it here.
    if (size <= kExifHeaderBytes || std::memcmp(data, kExifHeader, kExifHeaderBytes) != 0)
        return {};
    const ExifDataPtr exif(exif_data_new());
    if (!exif)
        return {};
    // Reading only: the library is not to add the tags the standard requires, nor to keep tags
    // it does not know.
    exif_data_unset_option(exif.get(), EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    exif_data_set_option(exif.get(), EXIF_DATA_OPTION_IGNORE_UNKNOWN_TAGS);
    exif_data_load_data(exif.get(), data, size);
    ExifInfo info;
    info.orientation = orientationOf(*exif);
    if (exif->data && exif->size > 0)
        info.thumbnail =
            QByteArray(reinterpret_cast<const char*>(exif->data), qsizetype(exif->size));
    return info;
}

bool swapsSides(int orientation) {
    return orientation >= 5 && orientation <= 8;
}

QImage orientPicture(const QImage& stored, int orientation) {
    switch (orientation) {
    case 2:
        return stored.mirrored(true, false);
    case 3:
        return stored.mirrored(true, true);
    case 4:
        return stored.mirrored(false, true);
    case 5:
        return stored.mirrored(false, true).transformed(QTransform().rotate(90));
    case 6:
        return stored.transformed(QTransform().rotate(90));
    case 7:
        return stored.mirrored(true, false).transformed(QTransform().rotate(90));
    case 8:
        return stored.transformed(QTransform().rotate(270));
    default:
        return stored;
    }
}

} // namespace orvella
