#include "base/fileio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace orvella {

namespace {

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Closes the descriptor unless it was closed on purpose, whose error then counts.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }
    bool close() { return ::close(std::exchange(m_fd, -1)) == 0; }

private:
    int m_fd;
};

bool writeAll(int fd, const QByteArray& bytes) {
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        at += written;
        left -= written;
    }
    return true;
}

} // namespace

// The bytes go to an unnamed file in the file's folder, which is named only for the moment before
// it is renamed over the file. A process killed in that moment leaves that one hidden name, which
// the next save of the file takes over, so temporary files never pile up. Where the folder's
// filesystem has no unnamed files, the hidden name is written directly.
QString replaceFile(const QString& path, const QByteArray& bytes) {
    const QFileInfo link(path);
    const QFileInfo info(link.isSymLink() ? link.symLinkTarget() : path);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    const QByteArray temporary = QFile::encodeName(
        QDir(info.absolutePath())
            .filePath(QLatin1Char('.') + info.fileName() + QLatin1String("~saving")));

    bool named = false;
    int fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR)) {
        named = true;
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    }
    if (fd < 0)
        return systemReason(errno);
    Descriptor file(fd);
    const auto fail = [&](int error) {
        if (named)
            ::unlink(temporary.constData());
        return systemReason(error);
    };
    // The new file keeps the old one's permissions.
    struct stat old {};
    if (::stat(target.constData(), &old) == 0 && ::fchmod(file.get(), old.st_mode & 07777) != 0)
        return fail(errno);
    if (!writeAll(file.get(), bytes) || ::fdatasync(file.get()) != 0)
        return fail(errno);
    if (!named) {
        ::unlink(temporary.constData());
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(file.get());
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, temporary.constData(),
                     AT_SYMLINK_FOLLOW) != 0)
            return systemReason(errno);
        named = true;
    }
    if (!file.close())
        return fail(errno);
    if (::rename(temporary.constData(), target.constData()) != 0)
        return fail(errno);
    return {};
}

} // namespace orvella
