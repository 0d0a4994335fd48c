/*
 * Checks ScreenIdentity, the record of name, manufacturer, model and serial number kept for a
 * screen. The first test turns each identity into text and back and expects it unchanged, even
 * with '|' or '%' in a field, non-Latin letters or empty fields. It also expects a text of just
 * "RIGHT" to be read as the name alone. The second test states which present screen matches()
 * accepts for a stored one.
 */
#include "display/audiencescreen.h"

#include <gtest/gtest.h>

namespace orvella {
namespace {

TEST(ScreenIdentity, TextKeepsEveryFieldWhateverItHolds) {
    const ScreenIdentity cases[] = {
        {},
        {QStringLiteral("HDMI-1"), QStringLiteral("Maker"), QStringLiteral("Model 27"),
         QStringLiteral("SN 123")},
        {QStringLiteral("a|b"), QStringLiteral("100%"), QStringLiteral("é 中"), QString()},
        {QString(), QString(), QString(), QStringLiteral("|||")},
    };
    for (const ScreenIdentity& id : cases) {
        SCOPED_TRACE(id.toText().toStdString());
        // Every field must survive the round trip, including the all-empty identity and a serial
        // number made only of '|' characters.
        EXPECT_EQ(ScreenIdentity::fromText(id.toText()), id);
    }
    EXPECT_EQ(ScreenIdentity::fromText(QStringLiteral("RIGHT")).name, QStringLiteral("RIGHT"))
        << "a hand-written name alone";
}

TEST(ScreenIdentity, WhichScreenIsTheStoredOne) {
    const ScreenIdentity projector{QStringLiteral("HDMI-1"), QStringLiteral("Maker"),
                                   QStringLiteral("P1"), QStringLiteral("42")};
    const ScreenIdentity bare{QStringLiteral("RIGHT"), {}, {}, {}};
    struct Case {
        ScreenIdentity stored;
        ScreenIdentity present;
        bool matches;
    };
    // A full identity still matches when only the connector name changes, but not with another
    // serial or with the name alone. A bare stored name matches the same name even when
    // manufacturer and model are added. A stored manufacturer must agree with the present one.
    const Case cases[] = {
        {projector, projector, true},
        {projector,
         {QStringLiteral("DP-2"), projector.manufacturer, projector.model, projector.serialNumber},
         true},
        {projector,
         {projector.name, projector.manufacturer, projector.model, QStringLiteral("43")},
         false},
        {projector, {projector.name, {}, {}, {}}, false},
        {bare, bare, true},
        {bare, {QStringLiteral("LEFT"), {}, {}, {}}, false},
        {bare, {QStringLiteral("RIGHT"), QStringLiteral("Maker"), QStringLiteral("P1"), {}}, true},
        {{QStringLiteral("RIGHT"), QStringLiteral("Maker"), {}, {}},
         {QStringLiteral("RIGHT"), QStringLiteral("Other"), QStringLiteral("P1"), {}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toText().toStdString() + " ~ " + c.present.toText().toStdString());
        EXPECT_EQ(c.stored.matches(c.present), c.matches);
    }
}

} // namespace
} // namespace orvella
