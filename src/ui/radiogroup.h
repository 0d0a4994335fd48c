#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace orvella {

// A captioned group of radio buttons, one per item, stacked from the top, with the index of the
// chosen item: -1 when none is chosen.
class RadioGroup final : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);

    int itemIndex() const;
    // -1 or an index out of range leaves no item chosen.
    void setItemIndex(int index);
    QRadioButton* button(int index) const;

Q_SIGNALS:
    // The operator chose an item.
    void clicked(int index);

private:
    QButtonGroup* m_group;
};

} // namespace orvella
