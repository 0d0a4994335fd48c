// The about window: its links, sharing by e-mail and the details for a bug report.
#include "app/uabout.h"
#include "platform/platform.h"
#include "scriptedprompts.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace orvella::test {
namespace {

// Takes the addresses that the desktop would open, in place of the browser and mail program.
class OpenedUrls final : public QObject {
    Q_OBJECT
public:
    // Registers this object for https and mailto, so QDesktopServices::openUrl calls the open slot
    // instead of starting a program. The slot is named by string, so open must stay a slot.
    OpenedUrls() {
        for (const char* scheme : {"https", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    // Removes both handlers so later openUrl calls no longer reach a destroyed object.
    ~OpenedUrls() override {
        for (const char* scheme : {"https", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    OpenedUrls(const OpenedUrls&) = delete;
    OpenedUrls& operator=(const OpenedUrls&) = delete;

    QList<QUrl> urls;

public Q_SLOTS:
    void open(const QUrl& url) { urls << url; }
};

// Sample addresses. The tests only compare what the window hands on against these, so any
// well-formed values would do.
const AboutAddresses everyAddress{QStringLiteral("https://orvella.example/"),
                                  QStringLiteral("maker@orvella.example"),
                                  QStringLiteral("https://share.example/?u=orvella")};

class AboutTest : public ::testing::Test {
protected:
    // Each test gets a fresh platform back end and an empty record of prompts.
    std::unique_ptr<Platform> platform = createPlatform();
    ScriptedPrompts prompts;
};

TEST_F(AboutTest, LinksLeadToTheirAddressesAndEmptyOnesAreHidden) {
    struct Case {
        const char* name;
        AboutAddresses addresses;
    };
    // With every address empty, all links must hide. The single-address cases check that each link
    // depends only on its own field.
    const Case cases[] = {
        {"none", {}},
        {"all", everyAddress},
        {"web site only", {everyAddress.website, {}, {}}},
        {"e-mail only", {{}, everyAddress.contactEmail, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tfabout about(*platform, prompts, c.addresses);
        about.show();
        // Pairs each label with the address its activation must open. The contact link is expected
        // to add the mailto: prefix, and an empty e-mail expects a hidden link.
        const std::pair<QLabel*, QString> links[] = {
            {about.websiteLink(), c.addresses.website},
            {about.contactLink(), c.addresses.contactEmail.isEmpty()
                                      ? QString()
                                      : QStringLiteral("mailto:") + c.addresses.contactEmail},
            {about.shareLink(), c.addresses.shareUrl},
        };
        for (const auto& [label, address] : links) {
            SCOPED_TRACE(label->objectName().toStdString());
            EXPECT_EQ(label->isVisible(), !address.isEmpty());
            if (address.isEmpty())
                continue;
            // A fresh recorder for each link, so the count of 1 covers only this activation.
            OpenedUrls opened;
            Q_EMIT label->linkActivated(label->text().section(u'"', 1, 1));
            ASSERT_EQ(opened.urls.size(), 1);
            EXPECT_EQ(opened.urls[0], QUrl(address));
        }
        // The share-by-mail button shows in every case, including "none".
        EXPECT_TRUE(about.shareByMail()->isVisible()) << "needs no address";
    }
    // Checked after all cases: no link activation may raise a prompt while a handler takes the
    // address.
    EXPECT_TRUE(prompts.asked().empty());
}

TEST_F(AboutTest, ShareByMailHandsAFixedMailToTheDesktop) {
    OpenedUrls opened;
    Tfabout about(*platform, prompts, everyAddress);
    about.shareByMail()->click();
    ASSERT_EQ(opened.urls.size(), 1);
    const QUrl mail = opened.urls[0];
    EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
    // No addressee in the mailto path, only subject and body in the query.
    EXPECT_TRUE(mail.path().isEmpty()) << "the operator chooses the addressee";
    const QUrlQuery query(mail);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QStringLiteral("Orvella"));
    const QString body = query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded);
    EXPECT_TRUE(body.startsWith(QStringLiteral("I present with Orvella"))) << body.toStdString();
    // The body ends with the web site address, so the mail carries it even without the share link.
    EXPECT_TRUE(body.endsWith(everyAddress.website)) << body.toStdString();
    EXPECT_TRUE(prompts.asked().empty());
}

// Qt's offscreen platform has no desktop to hand a mail to, as a system without a mail program.
TEST_F(AboutTest, AMailTheDesktopCannotTakeIsReported) {
    if (QGuiApplication::platformName() != QStringLiteral("offscreen"))
        GTEST_SKIP() << "the desktop here may have a mail program";
    Tfabout about(*platform, prompts, everyAddress);
    about.shareByMail()->click();
    // The contact link must fail the same way as sharing, giving the second of the two messages.
    Q_EMIT about.contactLink()->linkActivated(QStringLiteral("mailto:maker@orvella.example"));
    ASSERT_EQ(prompts.asked().size(), 2u);
    for (const ScriptedPrompts::Asked& asked : prompts.asked()) {
        EXPECT_EQ(asked.kind, QStringLiteral("message"));
        EXPECT_EQ(asked.text, QStringLiteral("Error while trying to send email"));
    }
}

TEST_F(AboutTest, CopyDetailsPutsWhatABugReportNeedsOnTheClipboard) {
    Tfabout about(*platform, prompts, {});
    // The window is expected to name Qt's platform plugin and the program's own back end together.
    const QString system =
        QGuiApplication::platformName() + QStringLiteral(", back end ") + platform->name();
    about.copyDetails()->click();
    const QStringList lines = QGuiApplication::clipboard()->text().split(u'\n');
    // Three fixed lines, then one per screen. The two screen lines below assume the test platform
    // offers screens of exactly these sizes and places.
    ASSERT_EQ(lines.size(), 3 + QGuiApplication::screens().size());
    EXPECT_EQ(lines[0], QStringLiteral("Orvella " ORVELLA_VERSION));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Qt %1 ").arg(QString::fromLatin1(qVersion()))));
    EXPECT_EQ(lines[2], QStringLiteral("Window system: ") + system);
    EXPECT_EQ(lines[3], QStringLiteral("Screen 1: 1920x1080 at 0,0, primary"));
    EXPECT_EQ(lines[4], QStringLiteral("Screen 2: 1280x720 at 1920,0"));

    // The same system text also appears in the window itself, on the label named "system".
    auto* shown = about.findChild<QLabel*>(QStringLiteral("system"));
    EXPECT_EQ(shown->text(),
              QStringLiteral("Qt %1 on %2").arg(QString::fromLatin1(qVersion()), system));
    EXPECT_TRUE(about.findChild<QLabel*>(QStringLiteral("licence"))
                    ->text()
                    .contains(QStringLiteral("GPL-3.0-or-later")));
}

} // namespace
} // namespace orvella::test

#include "test_about.moc"
