#pragma once

#include <QKeyCombination>
#include <QLineEdit>
#include <optional>

namespace orvella {

// A field that takes one key combination by pressing it: one key with any of Shift, Ctrl and
// Alt. It shows the combination's shortcut text, or "None". Backspace or Delete alone empties it;
// Escape alone is left to the dialog.
class HotKeyEdit final : public QLineEdit {
    Q_OBJECT
public:
    explicit HotKeyEdit(QWidget* parent = nullptr);

    std::optional<QKeyCombination> hotKey() const { return m_hotKey; }
    // Only combinations with a shortcut text are taken; any other empties the field.
    void setHotKey(std::optional<QKeyCombination> hotKey);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::optional<QKeyCombination> m_hotKey;
};

} // namespace orvella
