#include "snapshot/hotkeyedit.h"

#include "base/shortcuttext.h"

#include <QKeyEvent>

namespace orvella {

HotKeyEdit::HotKeyEdit(QWidget* parent) : QLineEdit(parent) {
    // The text only shows the combination; typing never edits it.
    setReadOnly(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    setHotKey(std::nullopt);
}

void HotKeyEdit::setHotKey(std::optional<QKeyCombination> hotKey) {
    const QString text = shortcutText(hotKey);
    m_hotKey = text.isEmpty() ? std::nullopt : hotKey;
    setText(text.isEmpty() ? QStringLiteral("None") : text);
}

void HotKeyEdit::keyPressEvent(QKeyEvent* event) {
    // Escape alone stays the dialog's Cancel key, and the Windows key cannot be part of a hot key.
    if ((event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) ||
        event->modifiers().testFlag(Qt::MetaModifier)) {
        event->ignore();
        return;
    }
    const Qt::KeyboardModifiers taken =
        Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::KeypadModifier;
    const QKeyCombination pressed(event->modifiers() & taken, Qt::Key(event->key()));
    if (pressed == QKeyCombination(Qt::Key_Backspace) ||
        pressed == QKeyCombination(Qt::Key_Delete)) {
        setHotKey(std::nullopt);
    } else if (!shortcutText(pressed).isEmpty()) {
        setHotKey(pressed);
    }
    // Modifier keys alone, and keys without a name, leave the field as it is.
    event->accept();
}

} // namespace orvella
