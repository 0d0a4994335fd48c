#pragma once

#include "imaging/imagecodec.h"

#include <QString>
#include <optional>

namespace orvella {

// The file a hot-key press writes.
struct CaptureFile {
    QString path;
    ImageFormat format;
};

// Folder, name and counter as typed, then the extension of the type at typeIndex in the capture
// window's list (0 JPG, 1 PNG, 2 BMP). No separator is put between folder and name. Nothing for
// an index outside the list.
std::optional<CaptureFile> captureFile(const QString& folder, const QString& name, int counter,
                                       int typeIndex);

// A folder as the destination field takes it: with the separator appended, unless the folder is
// a file-system root, which already ends with one.
QString destinationFolder(const QString& folder);

} // namespace orvella
