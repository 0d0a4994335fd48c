#pragma once

#include <QStringView>

namespace orvella {

// The kind of a slide file by its extension.
enum SlideKinds {
    KindText = 0,
    KindJpeg = 1,
    KindPng = 2,
    KindBitmap = 3,
    KindRichText = 4,
    KindOther = 5
};

// The kind of `path` by its extension, the part of the file name from its last "." on; a "."
// before the last "\", ":" or "/" of the path belongs to a folder and gives no extension.
// Letters compare without regard to ASCII case. The disk is never touched.
int FileKind(QStringView path);

inline bool isImageKind(int kind) {
    return kind == KindJpeg || kind == KindPng || kind == KindBitmap;
}
inline bool isTextKind(int kind) {
    return kind == KindText || kind == KindRichText;
}

} // namespace orvella
