#include "text/utext.h"

namespace orvella {

Tftext::Tftext() {
    setObjectName(QStringLiteral("ftext"));
    setWindowTitle(QStringLiteral("Orvella - Text Editor"));
    setAttribute(Qt::WA_QuitOnClose, false);
}

} // namespace orvella
