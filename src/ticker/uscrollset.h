#pragma once

#include <QWidget>

namespace orvella {

class Tfscrolset final : public QWidget {
    Q_OBJECT
public:
    Tfscrolset();
};

} // namespace orvella
