#pragma once

#include <QKeyCombination>
#include <QObject>
#include <memory>
#include <optional>

namespace orvella {

class GlobalHotKey;
class Platform;

// One system-wide hot key. While enabled it holds `Key` on the desktop and raises OnHotKey for
// each press, also while another program has the focus. A combination the system refuses (for
// example because another program holds it) is not reported: no events come then.
class TfisHotKey final : public QObject {
    Q_OBJECT
public:
    explicit TfisHotKey(Platform& platform, QObject* parent = nullptr);
    ~TfisHotKey() override;

    std::optional<QKeyCombination> Key() const { return m_key; }
    // Takes the new combination at once while enabled; no combination releases the old one.
    void setKey(std::optional<QKeyCombination> key);
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Whether the system gave the combination, so that presses arrive.
    bool registered() const { return m_registered; }
    // How presses reach the program on this desktop, said for the operator.
    QString route() const;

Q_SIGNALS:
    void OnHotKey();

private:
    void reregister();

    std::unique_ptr<GlobalHotKey> m_hotKey;
    std::optional<QKeyCombination> m_key;
    bool m_enabled = false;
    bool m_registered = false;
};

} // namespace orvella
