#pragma once

#include <QTabWidget>

namespace orvella {

// A page control whose tab captions may hold line breaks: each tab is as high as its lines, so
// long captions wrap instead of pushing the last tabs behind scroll arrows.
class MultiLineTabs final : public QTabWidget {
    Q_OBJECT
public:
    explicit MultiLineTabs(QWidget* parent = nullptr);
};

} // namespace orvella
