#pragma once

#include <QDialog>

namespace orvella {

class TFsave final : public QDialog {
    Q_OBJECT
public:
    TFsave();
};

} // namespace orvella
