// Reading and writing rich text: time for readRtf and writeRtf on a formatted document of a few
// thousand paragraphs (runs in several fonts, sizes, colours and styles, bullets, text beyond
// ASCII), against Qt's own import and export of the same document as HTML in the same run.
//
// Usage: rtf_bench [paragraphs]   (default 5000; runs under QT_QPA_PLATFORM=offscreen)

#include "text/rtfreader.h"
#include "text/rtfwriter.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

QByteArray sampleRtf(int paragraphs) {
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}"
                     "{\\f1\\fnil\\fcharset2 Symbol;}{\\f2\\fnil\\fcharset0 Times New Roman;}}"
                     "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green102\\blue204;}\n";
    for (int i = 0; i < paragraphs; ++i) {
        if (i % 10 < 3)
            rtf +=
                "\\pard{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}"
                "\\fi-360\\li720 ";
        else
            rtf += i % 7 == 0 ? "\\pard\\qc " : "\\pard ";
        rtf +=
            "\\f0\\fs24 Paragraph " + QByteArray::number(i) +
            " with {\\b bold}, {\\i italic}, {\\ul underlined} and {\\cf1 red} words, "
            "{\\f2\\fs28\\cf2 a larger serif run}, caf\\'e9 \\u8364\\'80 \\u1055?\\u1088?\\u1080? "
            "and some plain text to give the line a usual length.\\par\n";
    }
    return rtf + "}";
}

// The best of several runs, in milliseconds, so that other load on the machine counts least.
double bestMs(const std::function<void()>& work) {
    double best = 1e300;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const int paragraphs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5000;
    const QByteArray rtf = sampleRtf(paragraphs);

    QTextDocument document;
    if (!orvella::readRtf(rtf, document).ok()) {
        std::fprintf(stderr, "the sample did not read\n");
        return 1;
    }
    const QString html = document.toHtml();

    const double readMs = bestMs([&] {
        QTextDocument d;
        static_cast<void>(orvella::readRtf(rtf, d)); // the sample was read once above
    });
    const double htmlReadMs = bestMs([&] {
        QTextDocument d;
        d.setHtml(html);
    });
    QByteArray written;
    const double writeMs = bestMs([&] { written = orvella::writeRtf(document); });
    QString exported;
    const double htmlWriteMs = bestMs([&] { exported = document.toHtml(); });

    std::printf("%d paragraphs, %lld bytes of rich text, %lld characters of HTML\n", paragraphs,
                static_cast<long long>(rtf.size()), static_cast<long long>(html.size()));
    std::printf("read:  readRtf %.1f ms, QTextDocument::setHtml %.1f ms, ratio %.2f\n", readMs,
                htmlReadMs, readMs / htmlReadMs);
    std::printf("write: writeRtf %.1f ms, QTextDocument::toHtml %.1f ms, ratio %.2f\n", writeMs,
                htmlWriteMs, writeMs / htmlWriteMs);
    return 0;
}
