/*
 * Words the operator message that names a file, used by every Result::nameFile and by the file
 * functions that word their own failures.
 */
#include "base/result.h"

#include <QDir>

namespace orvella {

QString fileMessage(QStringView failed, const QString& path, const QString& reason) {
    return QStringLiteral("%1 \"%2\". %3").arg(failed, QDir::toNativeSeparators(path), reason);
}

} // namespace orvella
