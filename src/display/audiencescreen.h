#pragma once

#include <QString>

class QScreen;

namespace orvella {

// The screen called `name` (QScreen::name(), as the screen list prints it), or null.
QScreen* screenNamed(const QString& name);

// The screen the audience sees: the one called `name` while it exists, else the first screen
// that is not the primary one; null with a single screen.
QScreen* pickAudienceScreen(const QString& name);

// One line per screen: name, maker, model, size and position, separated by tabs, and "primary"
// on the primary screen's line; "-" stands for a maker or model the system does not tell.
QString screenListText();

} // namespace orvella
