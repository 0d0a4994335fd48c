/*
 * Builds the about dialog: the program's name, version and licence, the Qt version and window
 * system, and links whose targets come from an AboutAddresses copy. Link labels and the
 * share-by-mail button all end in open, which hands the URL to the desktop and warns through
 * Prompts only when a mailto URL could not be handed over. The copy-details button puts the text
 * of details on the clipboard. The platform and prompts are held by reference, so both must
 * outlive the dialog.
 */
#include "app/uabout.h"

#include "platform/platform.h"
#include "ui/prompts.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace orvella {

namespace {

const QString licence = QStringLiteral("GPL-3.0-or-later");

QString windowSystem(const Platform& platform) {
    // Qt's platform plugin name next to the Platform's own name; the system line and details both
    // use it, so the dialog and a bug report read the same.
    return QStringLiteral("%1, back end %2").arg(QGuiApplication::platformName(), platform.name());
}

// The e-mail that shares the program: a fixed subject and text, the addressee left to the
// operator.
QUrl shareMail(const AboutAddresses& addresses) {
    QString body = QStringLiteral("I present with Orvella: the desktop, one window, pictures, "
                                  "slides and text on a second display, with a scrolling ticker.");
    // The web site goes after a blank line only when one is configured, so an empty address leaves
    // no stray text.
    if (!addresses.website.isEmpty())
        body += QStringLiteral("\n\n") + addresses.website;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), QStringLiteral("Orvella"));
    query.addQueryItem(QStringLiteral("body"), body);
    // A mailto URL with a query but no path names no addressee, so the mail program opens with
    // subject and body filled and the recipient left blank.
    QUrl mail;
    mail.setScheme(QStringLiteral("mailto"));
    mail.setQuery(query);
    return mail;
}

} // namespace

// The addresses are fixed when the program is built; an empty macro gives an empty address, and
// that hides its link.
AboutAddresses AboutAddresses::ofBuild() {
    return {QStringLiteral(ORVELLA_WEBSITE_URL), QStringLiteral(ORVELLA_CONTACT_EMAIL),
            QStringLiteral(ORVELLA_SHARE_URL)};
}

Tfabout::Tfabout(const Platform& platform, Prompts& prompts, const AboutAddresses& addresses)
    : m_platform(platform), m_prompts(prompts), m_addresses(addresses) {
    setObjectName(QStringLiteral("fabout"));
    setWindowTitle(QStringLiteral("About"));
    // Without this, closing the about window while it is the last visible window could end the
    // whole application.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto* name = new QLabel(QStringLiteral("Orvella"), this);
    QFont font = name->font();
    // A fixed pixel size keeps the name large whatever the system font size is.
    font.setPixelSize(22);
    font.setBold(true);
    name->setFont(font);
    auto* version =
        new QLabel(QStringLiteral("Version %1").arg(QStringLiteral(ORVELLA_VERSION)), this);
    // Object names let these labels be found with findChild.
    version->setObjectName(QStringLiteral("version"));
    auto* text = new QLabel(QStringLiteral("A presenter for a PC with two displays."), this);
    auto* system = new QLabel(
        QStringLiteral("Qt %1 on %2").arg(QString::fromLatin1(qVersion()), windowSystem(platform)),
        this);
    system->setObjectName(QStringLiteral("system"));
    auto* licenceLine = new QLabel(QStringLiteral("Free software, licence %1").arg(licence), this);
    licenceLine->setObjectName(QStringLiteral("licence"));

    m_website = link(QStringLiteral("Orvella on the web"), addresses.website, "website");
    m_contact =
        link(QStringLiteral("Write to the maker"),
             addresses.contactEmail.isEmpty() ? QString()
                                              : QStringLiteral("mailto:") + addresses.contactEmail,
             "contact");
    m_share = link(QStringLiteral("Share Orvella"), addresses.shareUrl, "share");

    m_shareByMail = new QPushButton(QStringLiteral("Share by e-mail"), this);
    m_shareByMail->setObjectName(QStringLiteral("shareByMail"));
    connect(m_shareByMail, &QPushButton::clicked, this, &Tfabout::shareByMailClick);
    m_copyDetails = new QPushButton(QStringLiteral("Copy details"), this);
    m_copyDetails->setObjectName(QStringLiteral("copyDetails"));
    m_copyDetails->setToolTip(
        QStringLiteral("Copies the version, the Qt version, the window system and the screens, "
                       "for a bug report"));
    connect(m_copyDetails, &QPushButton::clicked, this, &Tfabout::copyDetailsClick);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    // As the default button, OK is what Enter presses, which accepts and closes the dialog.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    // Hidden links take no room in the layout, so an unconfigured address leaves no gap.
    for (QWidget* line : std::initializer_list<QWidget*>{name, version, text, system, licenceLine,
                                                         m_website, m_contact, m_share})
        layout->addWidget(line);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_shareByMail);
    buttons->addWidget(m_copyDetails);
    // The stretch pushes OK to the right edge, apart from the two action buttons.
    buttons->addStretch();
    buttons->addWidget(ok);
    layout->addLayout(buttons);
}

// Caption and address are HTML-escaped so that characters such as & or quotes cannot break the
// anchor markup. External links are not opened by the label itself: activation emits
// linkActivated, which goes to open like the share button does. A link with an empty address is
// hidden.
QLabel* Tfabout::link(const QString& caption, const QString& address, const char* name) {
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    label->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                       .arg(address.toHtmlEscaped(), caption.toHtmlEscaped()));
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    label->setToolTip(address);
    label->setVisible(!address.isEmpty());
    connect(label, &QLabel::linkActivated, this, &Tfabout::linkActivated);
    return label;
}

// Builds the bug-report text: version lines first, then one line per screen. With two screens side
// by side the last lines might read "Screen 1: 1920x1080 at 0,0, primary" and "Screen 2: 1280x1024
// at 1920,0".
QString Tfabout::details() const {
    QStringList lines{
        QStringLiteral("Orvella %1").arg(QStringLiteral(ORVELLA_VERSION)),
        QStringLiteral("Qt %1 (built with %2)")
            .arg(QString::fromLatin1(qVersion()), QStringLiteral(QT_VERSION_STR)),
        QStringLiteral("Window system: %1").arg(windowSystem(m_platform)),
    };
    const QScreen* primary = QGuiApplication::primaryScreen();
    // Screens are numbered from 1 in the order Qt lists them; the primary one is marked, so the
    // numbering need not match the system's own.
    int n = 1;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect r = screen->geometry();
        lines << QStringLiteral("Screen %1: %2x%3 at %4,%5%6")
                     .arg(n++)
                     .arg(r.width())
                     .arg(r.height())
                     .arg(r.x())
                     .arg(r.y())
                     .arg(screen == primary ? QStringLiteral(", primary") : QString());
    }
    return lines.join(u'\n');
}

void Tfabout::linkActivated(const QString& link) {
    // Every label link, web page or mailto, takes the same path as the share button.
    open(QUrl(link));
}

void Tfabout::shareByMailClick() {
    open(shareMail(m_addresses));
}

void Tfabout::copyDetailsClick() {
    QGuiApplication::clipboard()->setText(details());
}

void Tfabout::open(const QUrl& url) {
    // A failed web link passes silently; only a mail that no program accepted gets the error
    // message.
    if (!QDesktopServices::openUrl(url) && url.scheme() == QLatin1String("mailto"))
        m_prompts.message(QStringLiteral("Orvella"),
                          QStringLiteral("Error while trying to send email"), PromptIcon::Critical);
}

} // namespace orvella
