#pragma once

#include "display/displayoptions.h"

#include <QDialog>

class QToolButton;

namespace orvella {

// The options window: where and how large the display window is and how it scales pictures.
class Tfoptions final : public QDialog {
    Q_OBJECT
public:
    Tfoptions();

    DisplayOptions& options() { return m_options; }
    const DisplayOptions& options() const { return m_options; }

    // The toggle "Show on second display".
    QToolButton* sb5() const { return m_sb5; }

private:
    DisplayOptions m_options;
    QToolButton* m_sb5;
};

} // namespace orvella
