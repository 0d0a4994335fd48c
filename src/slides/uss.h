#pragma once

#include <QWidget>

namespace orvella {

class Tfss final : public QWidget {
    Q_OBJECT
public:
    Tfss();
};

} // namespace orvella
