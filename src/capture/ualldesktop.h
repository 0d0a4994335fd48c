#pragma once

#include <QDialog>

namespace orvella {

class TfAlldesktop final : public QDialog {
    Q_OBJECT
public:
    TfAlldesktop();
};

} // namespace orvella
