#pragma once

#include <QWidget>

namespace orvella {

class Tftext final : public QWidget {
    Q_OBJECT
public:
    Tftext();
};

} // namespace orvella
