#pragma once

#include <QGroupBox>
#include <QStringList>

class QAbstractButton;
class QButtonGroup;

namespace orvella {

// A framed column of radio buttons with one selected item index, -1 for none. Selecting an item,
// by a click or by setItemIndex, emits clicked once, and only when the selection changes.
class RadioGroup final : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);

    int itemIndex() const { return m_itemIndex; }
    int count() const { return int(m_items.size()); }
    // An index past the last item selects the last one; one below 0 selects none.
    void setItemIndex(int index);

Q_SIGNALS:
    void clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutItems();

    QList<QAbstractButton*> m_items;
    QButtonGroup* m_group;
    int m_itemIndex = -1;
};

} // namespace orvella
