// The INI reader, then writing what it read and reading that again. Writing may normalise what
// the reading rules cannot hold (a key that looks like a section, say), but once written, the
// file must read and write back to the same bytes.
#include "base/inifile.h"
#include "fuzztarget.h"

using namespace orvella;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray once = IniFile::fromBytes(fuzz::bytesOf(data, size)).toBytes();
    const QByteArray twice = IniFile::fromBytes(once).toBytes();
    const QByteArray thrice = IniFile::fromBytes(twice).toBytes();
    if (thrice != twice)
        fuzz::fail("a written INI file does not read back to what was written");
    return 0;
}
