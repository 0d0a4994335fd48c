// The slide list file: read from a file's bytes, written and read again to the same lines, with
// the duration in its range.
#include "fuzztarget.h"
#include "slides/playlist.h"

using namespace orvella;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QString path = fuzz::scratchPath(QStringLiteral("show.lst"));
    fuzz::writeScratch(path, fuzz::bytesOf(data, size));
    const Result<PlayList> read = readPlayListFile(path);
    if (!read.ok())
        return 0;
    const std::optional<int> duration = read.value().durationSeconds();
    if (duration && (*duration < 0 || *duration > PlayList::kMaxDuration))
        fuzz::fail("duration outside its range");
    if (!writePlayListFile(path, read.value()).ok())
        fuzz::fail("a slide list that was read cannot be written");
    const Result<PlayList> again = readPlayListFile(path);
    if (!again.ok() || again.value().lines() != read.value().lines())
        fuzz::fail("a written slide list reads back different");
    return 0;
}
