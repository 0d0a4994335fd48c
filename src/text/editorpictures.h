#pragma once

#include <QIcon>

namespace orvella {

enum class EditorPicture {
    BlankPage,
    OpenFolder,
    Disk,
    DiskWithGrid,
    Printer,
    Scissors,
    TwoPages,
    Clipboard,
    CurvedArrow,
    SizeUp,
    SizeDown,
    TextColor,
    Bold,
    Italic,
    Underline,
    AlignLeft,
    AlignCenter,
    AlignRight,
    Bullets,
};

// The pictures of the text editor's tool bar, drawn in code so that they scale cleanly.
QIcon editorPicture(EditorPicture picture);

} // namespace orvella
