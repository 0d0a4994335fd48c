#include "ui/multilinetabs.h"

#include <QTabBar>

namespace orvella {

namespace {

// Qt's tab bar measures a caption's width over all its lines but gives it the height of one.
class MultiLineTabBar final : public QTabBar {
public:
    QSize tabSizeHint(int index) const override {
        QSize size = QTabBar::tabSizeHint(index);
        const auto breaks = tabText(index).count(u'\n');
        size.setHeight(size.height() + int(breaks) * fontMetrics().lineSpacing());
        return size;
    }
};

} // namespace

MultiLineTabs::MultiLineTabs(QWidget* parent) : QTabWidget(parent) {
    setTabBar(new MultiLineTabBar);
}

} // namespace orvella
