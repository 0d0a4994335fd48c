#include "ticker/uscrollset.h"

namespace orvella {

Tfscrolset::Tfscrolset() {
    setObjectName(QStringLiteral("fscrolset"));
    setWindowTitle(QStringLiteral("Orvella - Scrolling text"));
    setAttribute(Qt::WA_QuitOnClose, false);
}

} // namespace orvella
