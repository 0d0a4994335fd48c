// The RTF reader; what it read is written and read again, which must neither fail nor grow.
#include "fuzztarget.h"
#include "text/rtfreader.h"
#include "text/rtfwriter.h"

#include <QTextDocument>

using namespace orvella;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QTextDocument document;
    if (!readRtf(fuzz::bytesOf(data, size), document).ok())
        return 0;
    const QByteArray written = writeRtf(document);
    QTextDocument again;
    if (!readRtf(written, again).ok())
        fuzz::fail("written rich text cannot be read");
    const QByteArray rewritten = writeRtf(again);
    // Writing may spell out what the input said briefly once; after that it must be stable.
    if (rewritten.size() > written.size() + written.size() / 8 + 256)
        fuzz::fail("rich text grows each time it is written and read");
    return 0;
}
