// The kill test's helper: writes one kind of file (argument 1) at a path (argument 2), the new and
// the old version in turn, until it is killed. It says "writing" once the new version is in
// place, and goes on writing.
#include "killwrites.h"

#include <QFile>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc != 3)
        return 2;
    const QString kind = QString::fromUtf8(argv[1]);
    const QString path = QFile::decodeName(argv[2]);
    for (int round = 0;; ++round) {
        if (!orvella::test::writeVersion(kind, path, 1 - round % 2))
            return 1;
        if (round == 0) {
            std::puts("writing");
            std::fflush(stdout);
        }
    }
}
