#pragma once

#include <QDialog>

namespace orvella {

// The about window: the program's name, version and licence.
class Tfabout final : public QDialog {
    Q_OBJECT
public:
    Tfabout();
};

} // namespace orvella
