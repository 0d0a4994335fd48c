/*
 * Classifies a slide path by its extension alone, without reading the file. FileKind finds the
 * last dot and rejects it when a folder separator comes after it. It then compares the rest of the
 * path, dot included, against a fixed table, folding only ASCII letters.
 */
#include "slides/filekind.h"

#include <QLatin1StringView>
#include <algorithm>

namespace orvella {

namespace {

// Only ASCII letters fold, as the extension rule says; other characters must match exactly.
bool equalsAsciiNoCase(QStringView text, const char* lowerAscii) {
    const QLatin1StringView other(lowerAscii);
    // Different lengths can never match, so this also keeps the loop from indexing past the
    // shorter string.
    if (text.size() != other.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t c = text[i].unicode();
        if (c >= u'A' && c <= u'Z')
            c = c - u'A' + u'a';
        if (c != char16_t(other[i].unicode()))
            return false;
    }
    return true;
}

} // namespace

SlideKind FileKind(QStringView path) {
    const qsizetype dot = path.lastIndexOf(u'.');
    qsizetype folderEnd = -1;
    for (char16_t separator : {u'\\', u':', u'/'})
        folderEnd = std::max(folderEnd, path.lastIndexOf(QChar(separator)));
    // For "C:\show.d\slide" the dot at 7 comes before the backslash at 9, so there is no
    // extension; a path with no dot at all also ends here.
    if (dot < 0 || dot < folderEnd)
        return SlideKind::Other;
    // The extension keeps its dot, as the table entries do, so "photo.JPG" gives ".JPG", which
    // folds to ".jpg".
    const QStringView extension = path.mid(dot);
    const struct {
        const char* extension;
        SlideKind kind;
    } kinds[] = {{".txt", SlideKind::Text},   {".jpg", SlideKind::Jpeg},
                 {".jpeg", SlideKind::Jpeg},  {".png", SlideKind::Png},
                 {".bmp", SlideKind::Bitmap}, {".rtf", SlideKind::RichText}};
    for (const auto& k : kinds)
        if (equalsAsciiNoCase(extension, k.extension))
            return k.kind;
    return SlideKind::Other;
}

} // namespace orvella
