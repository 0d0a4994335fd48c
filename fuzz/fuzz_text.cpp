// Text decoding (UTF-8, else Windows-1252) and shortcut text: the text a shortcut is written as
// names that same shortcut again.
#include "base/shortcuttext.h"
#include "base/textdecode.h"
#include "fuzztarget.h"

using namespace orvella;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = decodeText(fuzz::bytesOf(data, size));
    const std::optional<QKeyCombination> shortcut = parseShortcutText(text);
    const QString written = shortcutText(shortcut);
    if (!written.isEmpty() && parseShortcutText(written) != shortcut)
        fuzz::fail("a shortcut's text names another shortcut");
    return 0;
}
