#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QUrl;

namespace orvella {

class Platform;
class Prompts;

// Where the about window's links lead. An empty address hides its link.
struct AboutAddresses {
    QString website;      // the program's web site
    QString contactEmail; // the maker's e-mail address
    QString shareUrl;     // a page that shares the program on a social network

    // The addresses the build was configured with.
    static AboutAddresses ofBuild();
};

// The about window: the program's name, version and licence, the Qt version and the window
// system in use, links to the web site and to the maker, sharing by link and by e-mail, and
// the details a bug report needs, copied to the clipboard.
class Tfabout final : public QDialog {
    Q_OBJECT
public:
    Tfabout(const Platform& platform, Prompts& prompts, const AboutAddresses& addresses);

    // Version, Qt version, window system and the screens, one item a line.
    QString details() const;

    // Handlers.
    void linkActivated(const QString& link);
    void shareByMailClick();
    void copyDetailsClick();

    // Controls, for tests.
    QLabel* websiteLink() const { return m_website; }
    QLabel* contactLink() const { return m_contact; }
    QLabel* shareLink() const { return m_share; }
    QPushButton* shareByMail() const { return m_shareByMail; }
    QPushButton* copyDetails() const { return m_copyDetails; }

private:
    QLabel* link(const QString& caption, const QString& address, const char* name);
    // Hands the address to the desktop; a mail that cannot be handed over is reported.
    void open(const QUrl& url);

    const Platform& m_platform;
    Prompts& m_prompts;
    AboutAddresses m_addresses;
    QLabel* m_website = nullptr;
    QLabel* m_contact = nullptr;
    QLabel* m_share = nullptr;
    QPushButton* m_shareByMail = nullptr;
    QPushButton* m_copyDetails = nullptr;
};

} // namespace orvella
