#pragma once

#include <QWidget>

namespace orvella {

class TFgrab final : public QWidget {
    Q_OBJECT
public:
    TFgrab();
};

} // namespace orvella
