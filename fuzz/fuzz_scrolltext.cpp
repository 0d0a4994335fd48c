// The scroll text file: read, made into the ticker's font, written into the file and read again
// to the same setting.
#include "base/inifile.h"
#include "fuzztarget.h"
#include "ticker/scrolltextfile.h"

#include <QFont>

using namespace orvella;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    IniFile ini = IniFile::fromBytes(fuzz::bytesOf(data, size));
    const ScrollTextSetting setting = readScrollText(ini);
    const QFont font = scrollTextFont(QFont(), setting);
    if (font.pixelSize() > 10000 || font.pointSize() > 10000)
        fuzz::fail("a font beyond any size");
    writeScrollText(ini, setting);
    const ScrollTextSetting again = readScrollText(IniFile::fromBytes(ini.toBytes()));
    if (again.fontSize != setting.fontSize || again.fontHeight != setting.fontHeight ||
        again.interval != setting.interval || again.step != setting.step ||
        again.styles.value_or(0) != setting.styles.value_or(0))
        fuzz::fail("a written scroll text reads back different");
    return 0;
}
