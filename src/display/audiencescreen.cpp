#include "display/audiencescreen.h"

#include <QGuiApplication>
#include <QScreen>

namespace orvella {

QScreen* screenNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

QScreen* pickAudienceScreen(const QString& name) {
    if (QScreen* named = name.isEmpty() ? nullptr : screenNamed(name))
        return named;
    QScreen* primary = QGuiApplication::primaryScreen();
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != primary)
            return screen;
    return nullptr;
}

QString screenListText() {
    const auto orDash = [](const QString& text) {
        return text.isEmpty() ? QStringLiteral("-") : text;
    };
    QString text;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect place = screen->geometry();
        text += QStringLiteral("%1\t%2\t%3\t%4x%5\t%6,%7")
                    .arg(orDash(screen->name()), orDash(screen->manufacturer()),
                         orDash(screen->model()))
                    .arg(place.width())
                    .arg(place.height())
                    .arg(place.x())
                    .arg(place.y());
        if (screen == QGuiApplication::primaryScreen())
            text += QStringLiteral("\tprimary");
        text += u'\n';
    }
    return text;
}

} // namespace orvella
