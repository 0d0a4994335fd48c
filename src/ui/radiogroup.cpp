#include "ui/radiogroup.h"

#include <QButtonGroup>
#include <QRadioButton>

#include <algorithm>

namespace orvella {

namespace {

// Room for the caption above the items and a margin below them.
constexpr int kCaptionHeight = 16;
constexpr int kBottomMargin = 4;
constexpr int kLeftMargin = 8;

} // namespace

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), m_group(new QButtonGroup(this)) {
    for (qsizetype i = 0; i < items.size(); ++i) {
        auto* item = new QRadioButton(items[i], this);
        m_items.push_back(item);
        m_group->addButton(item, int(i));
    }
    connect(m_group, &QButtonGroup::idClicked, this, &RadioGroup::setItemIndex);
    layoutItems();
}

void RadioGroup::setItemIndex(int index) {
    index = std::min(index, count() - 1);
    if (index < 0)
        index = -1;
    if (index == m_itemIndex) {
        // A click on the selected item changes nothing.
        return;
    }
    m_itemIndex = index;
    if (index < 0) {
        // An exclusive group never lets its last checked button go.
        m_group->setExclusive(false);
        for (QAbstractButton* item : m_items)
            item->setChecked(false);
        m_group->setExclusive(true);
    } else {
        m_items[index]->setChecked(true);
    }
    Q_EMIT clicked();
}

void RadioGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    layoutItems();
}

// The items share the height below the caption evenly, as the rows of a radio group do.
void RadioGroup::layoutItems() {
    if (m_items.isEmpty())
        return;
    const int rowHeight = (height() - kCaptionHeight - kBottomMargin) / count();
    for (int i = 0; i < count(); ++i) {
        m_items[i]->setGeometry(kLeftMargin, kCaptionHeight + i * rowHeight,
                                width() - 2 * kLeftMargin, rowHeight);
    }
}

} // namespace orvella
