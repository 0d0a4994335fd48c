#pragma once

#include <QStringView>

namespace orvella {

// The kind of a slide file by its extension.
enum class SlideKind { Text = 0, Jpeg = 1, Png = 2, Bitmap = 3, RichText = 4, Other = 5 };

// The kind of `path` by its extension, the part of the file name from its last "." on; a "."
// before the last "\", ":" or "/" of the path belongs to a folder and gives no extension.
// Letters compare without regard to ASCII case. The disk is never touched.
SlideKind FileKind(QStringView path);

inline bool isImageKind(SlideKind kind) {
    return kind == SlideKind::Jpeg || kind == SlideKind::Png || kind == SlideKind::Bitmap;
}
inline bool isTextKind(SlideKind kind) {
    return kind == SlideKind::Text || kind == SlideKind::RichText;
}

} // namespace orvella
