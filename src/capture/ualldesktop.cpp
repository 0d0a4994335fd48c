#include "capture/ualldesktop.h"

namespace orvella {

TfAlldesktop::TfAlldesktop() {
    setObjectName(QStringLiteral("fAlldesktop"));
    setWindowTitle(QStringLiteral("Orvella"));
    setAttribute(Qt::WA_QuitOnClose, false);
}

} // namespace orvella
