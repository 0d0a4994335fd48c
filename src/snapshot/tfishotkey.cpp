/*
 * Wraps a platform GlobalHotKey, forwarding its presses as OnHotKey and grabbing the combination
 * again whenever the key or the enabled state changes.
 */
#include "snapshot/tfishotkey.h"

#include "platform/globalhotkey.h"
#include "platform/platform.h"

namespace orvella {

TfisHotKey::TfisHotKey(Platform& platform, QObject* parent)
    : QObject(parent), m_hotKey(platform.createGlobalHotKey()) {
    connect(m_hotKey.get(), &GlobalHotKey::pressed, this, &TfisHotKey::OnHotKey);
}

TfisHotKey::~TfisHotKey() {
    // Release the grab so that the combination does not outlive this object.
    m_hotKey->release();
}

void TfisHotKey::setKey(std::optional<QKeyCombination> key) {
    m_key = key;
    if (m_enabled)
        reregister();
}

void TfisHotKey::setEnabled(bool enabled) {
    m_enabled = enabled;
    reregister();
}

QString TfisHotKey::route() const {
    return m_hotKey->route();
}

void TfisHotKey::reregister() {
    m_hotKey->release();
    // Always releases first, so a changed key never keeps the old grab; m_registered is false when
    // disabled, without a key, or when grab() fails.
    m_registered = m_enabled && m_key && m_hotKey->grab(*m_key);
}

} // namespace orvella
