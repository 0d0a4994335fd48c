/*
 * Turns the capture dialog's fields into a file path and image format, and gives a folder a
 * trailing separator so a name can follow it directly.
 */
#include "snapshot/capturefile.h"

#include <QDir>

namespace orvella {

std::optional<CaptureFile> captureFile(const QString& folder, const QString& name, int counter,
                                       int typeIndex) {
    struct Type {
        const char* extension;
        ImageFormat format;
    };
    static constexpr Type types[] = {
        {".jpg", ImageFormat::Jpeg}, {".png", ImageFormat::Png}, {".bmp", ImageFormat::Bmp}};
    // Any index outside the three types, -1 included, gives nothing instead of reading past the
    // table.
    if (typeIndex < 0 || typeIndex >= int(std::size(types)))
        return std::nullopt;
    const Type& type = types[typeIndex];
    // For example, "/home/u/", "image", 7 and index 1 give "/home/u/image7.png".
    return CaptureFile{folder + name + QString::number(counter) + QLatin1String(type.extension),
                       type.format};
}

QString destinationFolder(const QString& folder) {
    const QString native = QDir::toNativeSeparators(folder);
    // An empty folder becomes just the separator.
    if (!native.isEmpty() && QDir(native).isRoot())
        return native;
    return native + QDir::separator();
}

} // namespace orvella
